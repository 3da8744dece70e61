// Merge objects on printed sheets: the label counter picks each face's record and number
// across copies, selected faces and a partly used sheet; documents keep the merge objects.

#include "document/model/object_list.h"
#include "document/model/owned_object_list.h"
#include "merge/csv_db.h"
#include "merge/merge_run.h"
#include "objects/insertion_objects.h"
#include "objects/numbering_object.h"
#include "objects/object_classes.h"
#include "print/print_site.h"
#include "print/sheet_image.h"
#include "tests/poremi_print/print_fixtures.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace poremi::printtest {
namespace {

// Each test builds its document through here, so registerObjectClasses has run before any document
// exists, including the one the reopen test fills from a file.
std::unique_ptr<TLabelData> mergeDocument(const TPaperInfo& paper) {
    registerObjectClasses();
    return makeDocument(paper);
}

// A merged text and a numbering on the face; the face is their Tag.
void designMergeFace(TLabelData& data, int face) {
    // The text's Tag is the face index, and the afterPlacing hook reads it back to learn which
    // face was placed; the numbering has no Tag and is checked only against the record the text
    // shows.
    TLOInsText text;
    text.setRect({10, 10, 200, 100});
    text.setTag(face);
    TLONumbering numbering;
    numbering.setRect({10, 150, 200, 250});
    TDOList list;
    list.add(&text);
    list.add(&numbering);
    data.saveLabelObjects(face, list);
}

// One print setup with the faces and records it must produce; records are zero-based positions in
// the 30 CSV records built by the test.
struct CounterCase {
    const char* name;
    int columns, rows;
    std::vector<int> designed;  // faces with a design (all when empty)
    int copies;
    std::vector<int> selected;  // selected-faces mode when not empty
    bool countSelectedOnly;
    int firstFace;
    std::vector<std::pair<int, qint64>> expected;  // (face, record) in print order
};

// Worked cases: on a 2x2 sheet with faces 1 and 3 selected, unselected faces still use up records,
// so the selected faces get records 1 and 3; with countSelectedOnly they get 0 and 1. With
// firstFace 2 and two copies, the first sheet holds only faces 2 and 3, and the next full sheet
// goes on with records 2 to 5.
const CounterCase kCounterCases[] = {
    {"selected_faces_keep_their_place", 2, 2, {}, 1, {1, 3}, false, 0, {{1, 1}, {3, 3}}},
    {"selected_faces_count_only_themselves", 2, 2, {}, 1, {1, 3}, true, 0, {{1, 0}, {3, 1}}},
    {"copies_continue_the_records", 2, 5, {}, 2, {}, false, 0,
     {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9},
      {0, 10}, {1, 11}, {2, 12}, {3, 13}, {4, 14}, {5, 15}, {6, 16}, {7, 17}, {8, 18}, {9, 19}}},
    {"empty_faces_use_up_their_record", 2, 2, {0, 2}, 1, {}, false, 0, {{0, 0}, {2, 2}}},
    {"partly_used_sheet_starts_with_the_first_record", 2, 2, {}, 2, {}, false, 2,
     {{2, 0}, {3, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 5}}},
    {"partly_used_sheet_with_selected_faces", 2, 2, {}, 2, {1, 3}, true, 2, {{3, 0}, {1, 1}, {3, 2}}},
};

class CounterTest : public ::testing::TestWithParam<CounterCase> {};

TEST_P(CounterTest, MergeObjectsTakeTheRecordOfTheirLabel) {
    const CounterCase& c = GetParam();
    const auto paper = rectGridPaper(c.columns, c.rows, 0);
    const auto data = mergeDocument(*paper);
    // Designs only the faces named in designed, or every face when it is empty; an undesigned face
    // places nothing, yet the case below expects it to use up its record.
    for (int i = 0; i < paper->getFaceCount(); ++i)
        if (c.designed.empty() || std::find(c.designed.begin(), c.designed.end(), i) != c.designed.end())
            designMergeFace(*data, i);
    QByteArray records;
    // Thirty one-field records "r0" to "r29", each ended by CR LF, which is more than the 20
    // labels of the largest case.
    for (int i = 0; i < 30; ++i) records += "r" + QByteArray::number(i) + "\r\n";
    TCsvDB db;
    db.loadBytes(records, {});
    TPrintSpec spec;
    spec.copies = c.copies;
    // All faces are printed only when no face is selected.
    spec.allFaces = c.selected.empty();
    for (const int face : c.selected) spec.selectFace(face);
    spec.countSelectedOnly = c.countSelectedOnly;
    spec.firstFace = c.firstFace;
    TPrintSite site(*data, spec);
    site.setBanding(TPrintSite::DrawDirect);
    MergeRun run(&db);
    run.attachTo(site);
    std::vector<std::pair<int, qint64>> shown;
    // Called for each placed face with its objects after merging; the qint64 argument is not used
    // here.
    site.afterPlacing = [&shown](TDOList& objects, qint64) {
        const TLOInsText* text = nullptr;
        const TLONumbering* numbering = nullptr;
        for (TDrawObject* object : objects.items()) {
            if (auto* found = dynamic_cast<TLOInsText*>(object)) text = found;
            if (auto* found = dynamic_cast<TLONumbering*>(object)) numbering = found;
        }
        // An ASSERT inside this lambda returns only from the lambda, so a face without both
        // objects is reported and is also left out of shown.
        ASSERT_TRUE(text && numbering);
        // The record is read back from the text: "r12" drops its first character, giving 12.
        const qint64 record = text->text().value(0).mid(1).toLongLong();
        // The numbering counts from 1: record 12 must show "13".
        EXPECT_EQ(numbering->text(), QStringList{QString::number(record + 1)}) << "the number follows the record";
        shown.emplace_back(text->tag(), record);
    };
    SheetImage image(*paper, 10, false);
    ASSERT_TRUE(site.print(image));
    // Compared in print order, so a face placed out of turn fails even when every record is right.
    EXPECT_EQ(shown, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Counters, CounterTest, ::testing::ValuesIn(kCounterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Four merge objects of different classes are saved on face 0 of a 1x1 document, then read into a
// second document to check their class, order and settings.
TEST(MergeDocument, SavesAndReopensEveryMergeObject) {
    const auto paper = rectGridPaper(1, 1, 0);
    const auto data = mergeDocument(*paper);
    TLOInsText text;
    text.setInsertionText(QStringLiteral("差込み"));
    text.setInsertionField(2);
    TLOInsImage image;
    image.setInsertionField(1);
    TLOInsBarCode barcode;
    barcode.setInsertionText(QStringLiteral("4901234567894"));
    TLONumbering numbering;
    numbering.setStartNumber(100);
    TDOList list;
    for (TDrawObject* object : std::initializer_list<TDrawObject*>{&text, &image, &barcode, &numbering}) list.add(object);
    data->saveLabelObjects(0, list);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("merge.lbx"));
    // The file sits in a temporary folder that is removed when folder goes out of scope.
    data->saveToFile(file);

    TLabelData reopened(nullptr);
    reopened.loadFromFile(file);
    TDOList read;
    reopened.loadLabelObjects(0, read);
    OwnedObjectList owned;
    // Read back to front.
    for (auto object = read.items().rbegin(); object != read.items().rend(); ++object)
        owned.add(std::unique_ptr<TDrawObject>(*object));
    // The loop above wraps each loaded object in a unique_ptr and passes it to owned; one object
    // must come back for each one saved.
    ASSERT_EQ(owned.count(), 4);
    QStringList classes;
    for (TDrawObject* object : owned.items()) classes.append(object->classInfo().name());
    // The class names must come back in the order the objects were added to the saved list.
    EXPECT_EQ(classes, (QStringList{"TLOInsText", "TLOInsImage", "TLOInsBarCode", "TLONumbering"}));
    EXPECT_EQ(dynamic_cast<TLOInsText*>(owned.item(0))->insertionField(), 2);
    // The text set with setInsertionText comes back as text(), and the barcode's comes back as
    // janCode().
    EXPECT_EQ(dynamic_cast<TLOInsText*>(owned.item(0))->text(), QStringList{"差込み"});
    EXPECT_EQ(dynamic_cast<TLOInsImage*>(owned.item(1))->insertionField(), 1);
    EXPECT_EQ(dynamic_cast<TLOInsBarCode*>(owned.item(2))->janCode(), QStringLiteral("4901234567894"));
    EXPECT_EQ(dynamic_cast<TLONumbering*>(owned.item(3))->text(), QStringList{"100"});
}

}  // namespace
}  // namespace poremi::printtest
