/*
 * Checks TLabelData as a whole document: its starting state, sheets that each carry their own
 * paper, faces designed separately or shared through face 0, and saving to and loading from a
 * compound file. The tests build papers and designs with the shared helpers, and designColor reads
 * back the colour of the box that saveDesign stored on a face. The failure tests check that a load
 * or save that throws leaves the open document and any earlier file as they were. damagedDocument
 * saves a small valid document, then overwrites or removes one element directly in its storage, so
 * a load can be pointed at each kind of damage.
 */
#include "label_documents.h"

#include "document/container/doc_storage.h"
#include "document/container/doc_stream.h"
#include "document/container/storage_mode.h"
#include "document/container/zlib_stream.h"
#include "document/model/data_info.h"
#include "document/stream/component_stream.h"
#include "document/model/label_data.h"
#include "document/model/object_list.h"
#include "document/stream/stream_error.h"
#include "paper/database/extra_paper_info.h"
#include "paper/paper_info.h"
#include "test_objects.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using testing::designColor;
using testing::documentPath;
using testing::fileBytes;
using testing::matrixPaper;
using testing::saveDesign;

class LabelDataTest : public ::testing::Test {
protected:
    // Class registration runs once for the whole suite, before any document is written or read
    // back.
    static void SetUpTestSuite() { testing::registerLabelDocumentClasses(); }
};

// A fresh document starts with a single sheet at index 0 carrying the default name, separate
// designs per face, a grid size of 50, no paper and a clear modified flag.
TEST_F(LabelDataTest, NewDocumentHasOneNamedSheetAndIsNotModified) {
    TLabelData data(nullptr);
    EXPECT_EQ(data.sheetCount(), 1);
    EXPECT_EQ(data.currentSheet(), 0);
    EXPECT_EQ(data.sheetName(), QStringLiteral("新規シート1"));
    EXPECT_TRUE(data.separatelyDesign());
    EXPECT_EQ(data.grid().size(), 50);
    EXPECT_FALSE(data.modified());
    EXPECT_EQ(data.paper(), nullptr);
}

// A 2 × 3 paper has faces 0 to 5. With one design for all faces, saving to face 3 lands on face 0,
// so face 5 reports data. After switching back to separate designs, face 0 holds that design and
// face 3 is empty. Faces -1 and 6 fall outside the paper and throw ELabelIndexError.
TEST_F(LabelDataTest, SharedDesignMapsEveryFaceToFaceZeroAndFacesOutsideThePaperAreRefused) {
    TLabelData data(nullptr);
    data.setPaper(*matrixPaper(QStringLiteral("A"), 2, 3));
    data.setSeparatelyDesign(false);
    saveDesign(data, 3, 0x11);
    EXPECT_TRUE(data.hasLabelData(5));
    EXPECT_EQ(designColor(data, 0), 0x11);
    data.setSeparatelyDesign(true);
    EXPECT_TRUE(data.hasLabelData(0));
    EXPECT_FALSE(data.hasLabelData(3));
    for (int face : {-1, 6}) EXPECT_THROW(data.hasLabelData(face), ELabelIndexError) << face;
}

// Saving an empty list clears the face's stored design rather than storing an empty one. It still
// counts as a change, so modified turns true again after being reset.
TEST_F(LabelDataTest, EmptyListLeavesNoLabelDataButMarksModified) {
    TLabelData data(nullptr);
    data.setPaper(*matrixPaper(QStringLiteral("A"), 2, 1));
    saveDesign(data, 1, 0x22);
    data.setModified(false);
    TDOList empty;
    data.saveLabelObjects(1, empty);
    EXPECT_FALSE(data.hasLabelData(1));
    EXPECT_TRUE(data.modified());
}

// Faces 0 to 3 each get a box whose colour is the face number. changePaper to a 1 × 2 paper keeps
// faces 0 and 1 and drops 2 and 3, so going back to the 2 × 2 paper with setPaper does not bring
// them back.
TEST_F(LabelDataTest, PaperWithFewerFacesDropsTheSurplusLabels) {
    TLabelData data(nullptr);
    data.setPaper(*matrixPaper(QStringLiteral("A"), 2, 2));
    for (int face = 0; face < 4; ++face) saveDesign(data, face, face);
    data.changePaper(*matrixPaper(QStringLiteral("B"), 1, 2));
    EXPECT_EQ(data.paper()->getFaceCount(), 2);
    EXPECT_EQ(designColor(data, 1), 1);
    data.setPaper(*matrixPaper(QStringLiteral("A"), 2, 2));
    EXPECT_FALSE(data.hasLabelData(2));
    EXPECT_FALSE(data.hasLabelData(3));
}

// Sheet 0 uses a 2 × 2 paper with separate designs on faces 0 and 3. Sheet 1 is added second and
// left current; it uses a 1 × 3 paper with one shared design saved through face 2.
TEST_F(LabelDataTest, TwoSheetsOnDifferentPapersSurviveSaveAndLoad) {
    const QString path = documentPath(QStringLiteral("two_sheets.lbx"));
    {
        TLabelData data(nullptr);
        data.setDataName(QStringLiteral("二枚のシート"));
        data.setPaper(*matrixPaper(QStringLiteral("Four"), 2, 2));
        saveDesign(data, 0, 0x100);
        saveDesign(data, 3, 0x103);
        data.addNewSheet();
        EXPECT_EQ(data.sheetName(), QStringLiteral("新規シート2"));
        data.setPaper(*matrixPaper(QStringLiteral("Three"), 1, 3));
        data.setSeparatelyDesign(false);
        saveDesign(data, 2, 0x200);
        // The grid flag and CSV file are set only to show what saving does with them: the save
        // clears the CSV name, and the grid comes back disabled after loading.
        data.grid().setEnabled(true);
        data.setCSVFile(QStringLiteral("x.csv"));
        data.saveToFile(path);
        EXPECT_FALSE(data.modified());
        EXPECT_TRUE(data.csvFile().isEmpty());
    }
    const QByteArray first = fileBytes(path);
    ASSERT_FALSE(first.isEmpty());

    TLabelData read(nullptr);
    read.loadFromFile(path);
    EXPECT_FALSE(read.modified());
    EXPECT_EQ(read.dataName(), QStringLiteral("二枚のシート"));
    EXPECT_EQ(read.sheetCount(), 2);
    // The sheet that was current at save time, index 1, is current again after loading.
    EXPECT_EQ(read.currentSheet(), 1);
    EXPECT_FALSE(read.grid().enabled());
    EXPECT_FALSE(read.separatelyDesign());
    EXPECT_EQ(read.paper()->paperName(), QStringLiteral("Three"));
    // With a shared design, the save through face 2 was stored as face 0, so face 1 reads the same
    // box colour.
    EXPECT_EQ(designColor(read, 1), 0x200);
    QStringList names;
    read.getSheetNames(names);
    EXPECT_EQ(names, QStringList({QStringLiteral("新規シート1"), QStringLiteral("新規シート2")}));
    // Switching sheets restores that sheet's own paper and design mode without marking the
    // document modified.
    read.setCurrentSheet(0);
    EXPECT_TRUE(read.separatelyDesign());
    EXPECT_EQ(read.paper()->paperName(), QStringLiteral("Four"));
    EXPECT_EQ(designColor(read, 0), 0x100);
    EXPECT_EQ(designColor(read, 3), 0x103);
    // Face 1 of sheet 0 was never designed.
    EXPECT_FALSE(read.hasLabelData(1));
    EXPECT_FALSE(read.modified());

    // Saved label streams are compressed.
    TFileStorage file(path, fmOpenRead | fmShareExclusive);
    // The path walks the storage tree: the sheet list, then the first sheet's storage, then its
    // label stream for face 0, read raw without inflating.
    const QByteArray label = TDocStream(file, fmOpenRead | fmShareExclusive,
                                        QStringLiteral("Sheets\\NameList0\\NameList0")).readRest();
    EXPECT_TRUE(IsCompressedBytes(label));
}

// Three kinds of bad source are tried in turn: a plain text file, a document saved with no paper,
// and a path with no file. Each load must throw and leave the sheet name, paper, design and
// modified flag untouched.
TEST_F(LabelDataTest, FailedLoadLeavesTheOpenDocumentAsItWas) {
    const QString notCompound = documentPath(QStringLiteral("not_a_document.lbx"));
    {
        QFile file(notCompound);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not a compound file");
    }
    const QString noPaper = documentPath(QStringLiteral("no_paper.lbx"));
    {
        // A fresh document has no paper, so the file written here has none for a load to read.
        TLabelData paperless(nullptr);
        paperless.saveToFile(noPaper);
    }
    TLabelData data(nullptr);
    data.setPaper(*matrixPaper(QStringLiteral("Kept"), 2, 1));
    saveDesign(data, 1, 0x77);
    data.setSheetName(QStringLiteral("残る"));
    for (const QString& path : {notCompound, noPaper, documentPath(QStringLiteral("missing.lbx"))}) {
        EXPECT_ANY_THROW(data.loadFromFile(path)) << path.toStdString();
        EXPECT_TRUE(data.modified());
        EXPECT_EQ(data.sheetName(), QStringLiteral("残る"));
        EXPECT_EQ(data.paper()->paperName(), QStringLiteral("Kept"));
        EXPECT_EQ(designColor(data, 1), 0x77);
    }
    // The paperless file in particular fails as EReadError rather than some other exception.
    EXPECT_THROW(data.loadFromFile(noPaper), EReadError);
}

// A saved document with one element replaced (or removed, for no bytes).
QString damagedDocument(const QString& name, const QString& element, const QByteArray& bytes) {
    // The base document has a 1 × 1 paper, extra paper info naming a maker and one design on face
    // 0, so every element the cases touch exists before the damage.
    const QString path = documentPath(name);
    {
        TLabelData data(nullptr);
        data.setPaper(*matrixPaper(QStringLiteral("A"), 1, 1));
        TExPaperInfo maker;
        maker.setCompany(QStringLiteral("Maker"));
        data.setExtraPaperInfo(&maker);
        saveDesign(data, 0, 0x1);
        data.saveToFile(path);
    }
    TFileStorage root(path, fmOpenReadWrite | fmShareExclusive);
    // A null array means delete. An empty but non-null array would instead write an empty stream.
    if (bytes.isNull())
        root.deleteElement(element);
    else
        TDocStream(root, fmCreate, element).writeBytes(bytes);
    // The commit writes the change back before the caller loads the file.
    root.commit();
    return path;
}

// Each case damages one element of a fresh document: DataInfo overwritten or removed, the sheet
// list removed, a sheet's Info or extra paper info overwritten, or its paper info removed or
// replaced.
TEST_F(LabelDataTest, EveryDamagedPartOfAFileFailsTheLoadWithItsKindAndLeavesTheDocument) {
    TDataInfo info;
    // A DataInfo component written under the PaperInfo name, so the stream parses but holds the
    // wrong class, which must raise EInvalidCast rather than a general read failure.
    const QByteArray notAPaper = componentResourceBytes(QStringLiteral("PaperInfo"), info);
    // The explicit length keeps the embedded zero byte, giving 10 bytes.
    const QByteArray garbage("\xFF\x0A\x00garbage", 10);
    const struct {
        const char* element;
        QByteArray bytes;
        bool invalidCast;
    } cases[] = {
        {"DataInfo", garbage, false},
        {"DataInfo", QByteArray(), false},
        {"Sheets\\NameList", QByteArray(), false},
        {"Sheets\\NameList0\\Info", garbage, false},
        {"Sheets\\NameList0\\PaperInfo", notAPaper, true},
        {"Sheets\\NameList0\\PaperInfo", QByteArray(), false},
        {"Sheets\\NameList0\\PaperExtraInfo", garbage, false},
    };
    TLabelData data(nullptr);
    data.setPaper(*matrixPaper(QStringLiteral("Kept"), 2, 1));
    saveDesign(data, 1, 0x77);
    int n = 0;
    for (const auto& c : cases) {
        // Each case writes its own numbered file, damaged_1 to damaged_7.
        const QString path = damagedDocument(QStringLiteral("damaged_%1.lbx").arg(++n), QString::fromLatin1(c.element), c.bytes);
        if (c.invalidCast)
            EXPECT_THROW(data.loadFromFile(path), EInvalidCast) << c.element;
        else
            EXPECT_THROW(data.loadFromFile(path), Exception) << c.element;
        EXPECT_EQ(data.paper()->paperName(), QStringLiteral("Kept")) << c.element;
        // The damaged files carry a maker in their extra paper info. It stays empty here, which
        // shows that nothing from a failed load reaches the open document.
        EXPECT_TRUE(data.extraPaperInfo().isEmpty()) << c.element;
        EXPECT_EQ(designColor(data, 1), 0x77) << c.element;
    }
}

// A DataInfo claiming sheet 7 replaces the real one in a one-sheet file, and label 9 is set on a 1
// × 1 paper before saving. Both come back as 0 after loading.
TEST_F(LabelDataTest, SheetAndLabelNumbersOfAFileAreClampedToWhatExists) {
    TDataInfo info;
    info.setCurrentSheetNo(7);
    const QString path = damagedDocument(QStringLiteral("numbers_out_of_range.lbx"), QStringLiteral("DataInfo"),
                                         componentResourceBytes(QStringLiteral("DataInfo"), info));
    {
        TLabelData data(nullptr);
        data.loadFromFile(path);
        data.setCurrentLabelNo(9);
        data.saveToFile(path);
    }
    TLabelData read(nullptr);
    read.loadFromFile(path);
    EXPECT_EQ(read.currentSheet(), 0);
    EXPECT_EQ(read.currentLabelNo(), 0);
}

// Saving into a folder that doesn't exist must throw. Afterwards the document still tracks
// changes, and the earlier saved file keeps its exact bytes.
TEST_F(LabelDataTest, FailedSaveLeavesThePreviousFile) {
    const QString path = documentPath(QStringLiteral("kept.lbx"));
    TLabelData data(nullptr);
    data.setPaper(*matrixPaper(QStringLiteral("A"), 1, 1));
    saveDesign(data, 0, 0x1);
    data.saveToFile(path);
    const QByteArray before = fileBytes(path);
    ASSERT_FALSE(before.isEmpty());
    EXPECT_ANY_THROW(data.saveToFile(documentPath(QStringLiteral("no/such/folder.lbx"))));
    saveDesign(data, 0, 0x2);
    EXPECT_TRUE(data.modified());
    EXPECT_EQ(fileBytes(path), before);
}

// Opens the saved file with Python's olefile and checks the storage tree, the name lists, the
// compressed label streams, the previews as PNG images no larger than 200 pixels, and the
// component streams.
TEST_F(LabelDataTest, SavedDocumentOpensInAnotherCompoundFileReaderWithTheDocumentTree) {
    const QString path = documentPath(QStringLiteral("tree.lbx"));
    {
        TLabelData data(nullptr);
        data.setPaper(*matrixPaper(QStringLiteral("A"), 2, 1));
        TExPaperInfo maker;
        maker.setCompany(QStringLiteral("Maker"));
        data.setExtraPaperInfo(&maker);
        TImagePaperInfo images;
        TImagePaperInfo::Objects template0;
        template0.push_back(std::make_unique<testing::TTestBox>());
        images.setObjects(0, std::move(template0));
        data.setImagePaperInfo(&images);
        saveDesign(data, 0, 0x1);
        saveDesign(data, 1, 0x2);
        data.saveToFile(path);
    }
    // A compressed label stream starts with a marker, then a 4-byte little-endian length of the
    // inflated data, then zlib data. For each PNG, the inflated IDAT must fill height rows of one
    // filter byte plus the packed pixels.
    const QString script = QStringLiteral(R"(
import sys, olefile, struct, zlib
ole = olefile.OleFileIO(sys.argv[1])
names = sorted('/'.join(n) for n in ole.listdir(streams=True, storages=True))
sheet = 'Sheets/NameList0/'
expected = ['DataInfo', 'Sheets', 'Sheets/NameList', 'Sheets/NameList0'] + [sheet + n for n in (
    'Info', 'NameList', 'NameList0', 'NameList1', 'PaperExtraInfo', 'PaperImageInfo', 'PaperImages',
    'PaperImages/$00000001', 'PaperInfo', 'Preview', 'Preview0', 'Preview1')]
assert names == expected, names
assert ole.openstream('Sheets/NameList').read()[4:] == b'NameList0\r\n'
assert ole.openstream(sheet + 'Preview').read()[4:] == b'Preview0\r\nPreview1\r\n'
for k in (0, 1):
    data = ole.openstream(sheet + 'NameList%d' % k).read()
    assert data[:13] == b'ZLIBCompress\x1a', data[:13]
    plain = zlib.decompress(data[17:])
    assert len(plain) == struct.unpack('<I', data[13:17])[0]
    assert plain[0] == 0xFF and b'LABELDATA' in plain[:20] and b'TPF0' in plain
    png = ole.openstream(sheet + 'Preview%d' % k).read()
    assert png[:8] == b'\x89PNG\r\n\x1a\n'
    width, height, depth, colour = struct.unpack('>IIBB', png[16:26])
    assert 0 < width <= 200 and 0 < height <= 200, (width, height)
    pos, idat = 8, b''
    while pos < len(png):
        size, kind = struct.unpack('>I4s', png[pos:pos + 8])
        if kind == b'IDAT':
            idat += png[pos + 8:pos + 8 + size]
        pos += 12 + size
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
    assert len(zlib.decompress(idat)) == height * (1 + width * channels * depth // 8)
for s in ('DataInfo', sheet + 'Info', sheet + 'PaperInfo', sheet + 'PaperExtraInfo', sheet + 'PaperImageInfo'):
    assert b'TPF0' in ole.openstream(s).read(), s
assert struct.unpack('<i', ole.openstream(sheet + 'PaperImages/$00000001').read()[:4])[0] == 1
)");
    QProcess python;
    // With -c, the document path becomes sys.argv[1] for the script.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    // Waits up to 60 seconds. A nonzero exit code comes with the failing assertion printed from
    // standard error.
    ASSERT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace poremi
