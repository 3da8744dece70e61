// Previews of labels: rendered when asked for or when the document is saved, dropped when the
// design or the paper changes, read back from files without loading them.

#include "label_documents.h"
#include "test_objects.h"

#include "document/container/doc_name_list.h"
#include "document/container/doc_storage.h"
#include "document/container/doc_stream.h"
#include "document/container/storage_mode.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <gtest/gtest.h>
#include <cstdlib>

namespace poremi {
namespace {

using testing::documentPath;
using testing::matrixPaper;
using testing::saveDesign;

class LabelPreview : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::registerLabelDocumentClasses(); }
};

// An 80 × 50 mm face is 302 × 189 pixels at 96 dpi, shrunk to 200 pixels wide.
bool fullWidthPreview(const QImage& preview) { return preview.width() == 200 && std::abs(preview.height() - 125) <= 1; }

// getPreview returns a null image for a face with no design and renders one once a design exists.
TEST_F(LabelPreview, PreviewIsMadeWhenAskedAndShowsTheDesign) {
    TLabelData data(nullptr);
    data.setPaper(*matrixPaper(QStringLiteral("A"), 2, 1));
    EXPECT_TRUE(data.getPreview(0).isNull()) << "no design, no preview";
    saveDesign(data, 0, 0xFF0000);  // blue in 0x00BBGGRR
    const QImage preview = data.getPreview(0);
    ASSERT_FALSE(preview.isNull());
    EXPECT_TRUE(fullWidthPreview(preview)) << preview.width() << "×" << preview.height();
    // saveDesign's box covers 1/80 … 20/80 of the width and 1/50 … 10/50 of the height.
    EXPECT_EQ(preview.pixelColor(20, 15), QColor(0, 0, 255));
    EXPECT_EQ(preview.pixelColor(150, 100), QColor(Qt::white));

    saveDesign(data, 0, 0x00FF00);
    // Saving a new design to the same face must discard the cached preview; the undesigned face 1
    // still has none.
    EXPECT_EQ(data.getPreview(0).pixelColor(20, 15), QColor(0, 255, 0)) << "a new design drops the old preview";
    EXPECT_TRUE(data.getPreview(1).isNull());
}

// setPaper swaps the paper but keeps the preview rendered for the 80 mm face. Only changePaper
// renders it again for the 40 mm face, and the saved file holds that new size.
TEST_F(LabelPreview, ChangingThePaperRendersThePreviewsAnewSettingItKeepsThem) {
    const QString path = documentPath(QStringLiteral("preview_paper.lbx"));
    auto narrow = matrixPaper(QStringLiteral("Narrow"), 2, 1);
    narrow->setFaceWidth(400);
    TLabelData data(nullptr);
    data.setPaper(*matrixPaper(QStringLiteral("A"), 2, 1));
    saveDesign(data, 1, 0xFF);
    EXPECT_TRUE(fullWidthPreview(data.getPreview(1)));
    data.setPaper(*narrow);
    EXPECT_TRUE(fullWidthPreview(data.getPreview(1)));
    data.changePaper(*narrow);
    data.saveToFile(path);
    // 40 × 50 mm needs no shrinking.
    EXPECT_EQ(TLabelData::readPreviewFromFile(path, 0, 1).size(), QSize(152, 189));
}

// A 3 × 2 bitmap filled with one colour, encoded as a BMP file in memory.
QByteArray bitmapFile(QColor color) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Overwrites the stored preview of one face of sheet 0 directly in the file. Empty entries are
// added to the preview name list until the face's index exists.
void replacePreview(const QString& path, int face, const QByteArray& bytes) {
    TFileStorage root(path, fmOpenReadWrite | fmShareExclusive);
    TDocStreamList previews(root, QStringLiteral("Sheets\\NameList0\\Preview"));
    while (previews.count() <= face) previews.addItem();
    previews.openItem(face, fmCreate)->writeBytes(bytes);
    root.commit();
}

// 0xFF is red and 0xFF00 green in 0x00BBGGRR order. Face 1 has no design and so no stored preview.
TEST_F(LabelPreview, SavedPreviewsAreReadFromTheFileAndBitmapsAsWell) {
    const QString path = documentPath(QStringLiteral("preview_bitmap.lbx"));
    {
        TLabelData data(nullptr);
        data.setPaper(*matrixPaper(QStringLiteral("A"), 2, 2));
        saveDesign(data, 0, 0xFF);
        saveDesign(data, 3, 0xFF00);
        data.saveToFile(path);
    }
    EXPECT_EQ(TLabelData::readPreviewFromFile(path, 0, 0).pixelColor(20, 15), QColor(255, 0, 0));
    EXPECT_EQ(TLabelData::readPreviewFromFile(path, 0, 3).pixelColor(20, 15), QColor(0, 255, 0));
    EXPECT_TRUE(TLabelData::readPreviewFromFile(path, 0, 1).isNull());

    // Swapping in a BMP shows that readPreviewFromFile decodes bitmap files as well as PNG.
    replacePreview(path, 0, bitmapFile(Qt::magenta));
    const QImage fromFile = TLabelData::readPreviewFromFile(path, 0, 0);
    EXPECT_EQ(fromFile.size(), QSize(3, 2));
    EXPECT_EQ(fromFile.pixelColor(1, 1), QColor(Qt::magenta));
    TLabelData read(nullptr);
    read.loadFromFile(path);
    // After loading, the stored 3 × 2 image is returned instead of a preview rendered from the
    // design.
    const QImage kept = read.getPreview(0);
    EXPECT_EQ(kept.size(), QSize(3, 2)) << "a stored preview is shown as it is";
}

// With one design for all faces, the design saved through face 2 is stored once, and each face of
// the 2 × 2 paper reads its preview.
TEST_F(LabelPreview, OneDesignForAllFacesShowsFaceZerosPreviewEverywhere) {
    const QString path = documentPath(QStringLiteral("preview_shared.lbx"));
    {
        TLabelData data(nullptr);
        data.setPaper(*matrixPaper(QStringLiteral("A"), 2, 2));
        data.setSeparatelyDesign(false);
        saveDesign(data, 2, 0xFF);
        data.saveToFile(path);
    }
    for (int face : {0, 3}) EXPECT_TRUE(fullWidthPreview(TLabelData::readPreviewFromFile(path, 0, face))) << face;
    // A face the paper does not have shows nothing, not face 0's preview.
    for (int face : {4, 100}) EXPECT_TRUE(TLabelData::readPreviewFromFile(path, 0, face).isNull()) << face;
}

// Faces 1 to 3 get an empty stream, a truncated BMP and a PNG signature followed by junk. These,
// together with missing and non-compound files and out-of-range sheets and faces, must each give a
// null image rather than throw.
TEST_F(LabelPreview, AnythingMissingOrUnreadableIsNoPreview) {
    const QString path = documentPath(QStringLiteral("preview_broken.lbx"));
    {
        TLabelData data(nullptr);
        data.setPaper(*matrixPaper(QStringLiteral("A"), 4, 1));
        for (int face = 0; face < 4; ++face) saveDesign(data, face, 0xFF);
        data.saveToFile(path);
    }
    replacePreview(path, 1, QByteArray());
    replacePreview(path, 2, QByteArray("BM\x10\x00\x00\x00garbage", 13));
    replacePreview(path, 3, QByteArray("\x89PNG\r\n\x1a\n broken", 15));
    const QString notCompound = documentPath(QStringLiteral("preview_not_compound.lbx"));
    {
        QFile file(notCompound);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain text");
    }
    // Face 0 is untouched, so the file itself still reads; the null results below come from each
    // case alone.
    ASSERT_FALSE(TLabelData::readPreviewFromFile(path, 0, 0).isNull());
    const struct {
        QString file;
        int sheet;
        int face;
    } cases[] = {
        {documentPath(QStringLiteral("no_such_file.lbx")), 0, 0},
        {notCompound, 0, 0},
        {path, 1, 0},
        {path, -1, 0},
        {path, 0, -1},
        {path, 0, 4},
        {path, 0, 1},
        {path, 0, 2},
        {path, 0, 3},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(TLabelData::readPreviewFromFile(c.file, c.sheet, c.face).isNull())
            << c.file.toStdString() << " " << c.sheet << " " << c.face;
}

}  // namespace
}  // namespace poremi
