// A document of two sheets on a matrix and a free paper, designed face by face and with one
// design for all faces, saved, reopened and saved again.

#include "label_documents.h"
#include "test_objects.h"

#include "document/container/doc_name_list.h"
#include "document/container/doc_storage.h"
#include "document/container/doc_stream.h"
#include "document/container/storage_mode.h"
#include "document/container/zlib_stream.h"
#include "document/model/object_list.h"
#include "document/stream/component_stream.h"

#include <QtCore/QMap>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using testing::documentPath;
using testing::matrixPaper;
using testing::TTestBackground;
using testing::TTestBox;
using testing::TTestDate;

// Two freely placed faces on a 1820 × 2570 sheet. The second has its own margin, so the paper
// stream carries per-face data to compare after the round trip.
std::unique_ptr<TFreePaperInfo> freePaper() {
    auto paper = std::make_unique<TFreePaperInfo>();
    paper->setPaperName(QStringLiteral("自由配置"));
    paper->setPhysicalSize(1820, 2570);
    paper->faces().add().setFaceRect({100, 100, 1300, 1300});
    TFaceItem& second = paper->faces().add();
    second.setFaceRect({100, 1400, 1000, 2000});
    second.setFaceMargin(15);
    return paper;
}

// A design of its own for the face: a box of the face's colour, a date, and a framed background.
void design(TLabelData& data, int face) {
    // Values depend on the face number so each face's stream differs: colours 0x10, 0x20 and 0x40
    // for faces 0, 1 and 3, blend 60 + face, and a date flag of 3 on even faces and 0 on odd ones.
    TTestBox box;
    box.setRect({20 + face, 30, 400, 200});
    box.setColor(0x10 * (face + 1));
    box.setBlendRatio(60 + face);
    box.appendix().setLines({QStringLiteral("メモ %1").arg(face)});
    TTestDate date;
    date.setRect({50, 300, 250, 350});
    date.setDateUpdateFlag(face % 2 == 0 ? 3 : 0);
    date.setDate(45000.5);
    TTestBackground background;
    background.setFramed(true);
    TDOList list;
    list.add(&box);
    list.add(&date);
    list.add(&background);
    data.saveLabelObjects(face, list);
}

// Every label stream of the file, inflated, by its path.
QMap<QString, QByteArray> labelStreams(const QString& file) {
    // Walks the sheet storage list, then each sheet's label stream list, skipping entries that
    // have no stream.
    TFileStorage root(file, fmOpenRead | fmShareExclusive);
    TDocStorageList sheets(root, QStringLiteral("Sheets\\NameList"));
    QMap<QString, QByteArray> streams;
    for (int sheet = 0; sheet < sheets.count(); ++sheet) {
        TDocStreamList labels(root, sheets.itemPath(sheet) + QStringLiteral("\\NameList"));
        for (int k = 0; k < labels.count(); ++k) {
            if (!labels.itemExists(k)) continue;
            const QByteArray bytes = labels.openItem(k, fmOpenRead | fmShareExclusive)->readRest();
            // Every stored label stream must be empty or compressed. The map keeps the inflated
            // bytes, so comparing two files compares content rather than compressed encoding.
            EXPECT_TRUE(bytes.isEmpty() || IsCompressedBytes(bytes)) << labels.itemPath(k).toStdString();
            streams.insert(labels.itemPath(k), bytes.isEmpty() ? bytes : DecompressBytes(bytes));
        }
    }
    return streams;
}

// Each object's own stream, in the order the face gives them.
QList<QByteArray> objectStreams(TLabelData& data, int face) {
    // Serialising each loaded object turns a face's design into byte arrays that compare exactly.
    OwnedObjectList read;
    data.loadLabelObjects(face, read.list());
    QList<QByteArray> streams;
    for (const TDrawObject* object : read.items()) streams << componentStreamBytes(*object);
    return streams;
}

class LabelRoundTrip : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::registerLabelDocumentClasses(); }
};

// Sheet 0 has faces 0, 1 and 3 designed on a 2 × 2 matrix paper. Sheet 1 uses the free paper with
// one design saved through face 1, so both of its faces show it.
TEST_F(LabelRoundTrip, SavedLoadedAndSavedAgainGivesTheSameObjectsAndLabelStreams) {
    const QString first = documentPath(QStringLiteral("round_trip_1.lbx"));
    const QString second = documentPath(QStringLiteral("round_trip_2.lbx"));
    TLabelData original(nullptr);
    original.setDataName(QStringLiteral("往復"));
    original.setPaper(*matrixPaper(QStringLiteral("Matrix"), 2, 2));
    for (int face : {0, 1, 3}) design(original, face);
    original.addNewSheet();
    original.setPaper(*freePaper());
    original.setSeparatelyDesign(false);
    design(original, 1);
    original.saveToFile(first);

    TLabelData reopened(nullptr);
    reopened.loadFromFile(first);
    ASSERT_EQ(reopened.sheetCount(), 2);
    for (int sheet : {0, 1}) {
        original.setCurrentSheet(sheet);
        reopened.setCurrentSheet(sheet);
        // Papers must serialise to the same bytes, and only sheet 0 keeps separate designs.
        EXPECT_EQ(componentStreamBytes(*reopened.paper()), componentStreamBytes(*original.paper())) << sheet;
        EXPECT_EQ(reopened.separatelyDesign(), sheet == 0);
        for (int face = 0; face < original.paper()->getFaceCount(); ++face) {
            const QList<QByteArray> objects = objectStreams(original, face);
            // Face 2 of sheet 0 was never designed; every other face reads back a box, a date and
            // a background.
            EXPECT_EQ(objects.size(), sheet == 0 && face == 2 ? 0 : 3) << sheet << "/" << face;
            EXPECT_EQ(objectStreams(reopened, face), objects) << sheet << "/" << face;
        }
    }
    reopened.saveToFile(second);
    const QMap<QString, QByteArray> before = labelStreams(first);
    // Four label streams: faces 0, 1 and 3 of sheet 0 and the single shared stream of sheet 1.
    // Saving the reopened document again must give the same inflated streams.
    EXPECT_EQ(before.size(), 4);
    EXPECT_EQ(labelStreams(second), before);
}

}  // namespace
}  // namespace poremi
