/*
 * Drives the ordering dialog through its grid. Dragging a row and the up and down commands
 * rearrange order(), a list of the entries' original indices. The grid's 1-based current row or
 * Shift range follows the entries that moved, and a move past either end does nothing.
 */
#include "music/bulkedit/dialogs/align_input_list_dialog.h"
#include "music/bulkedit/dialogs/input_list_grid.h"
#include "tests/poremi_bulk_edit_dialogs/grid_driver.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

// Caption and content pairs numbered from 0.
QList<TfrmAlignInputList::Entry> entries(int count) {
    QList<TfrmAlignInputList::Entry> list;
    for (int k = 0; k < count; ++k) list.append({QStringLiteral("項目%1").arg(k), QStringLiteral("内容%1").arg(k)});
    return list;
}

TEST(AlignInputList, DraggingPutsTheEntryBeforeTheOneDroppedOn) {
    TfrmAlignInputList dialog(entries(4));
    dialog.show();
    // Grid rows count from 1. Row 1 dropped onto row 3 is index 0 dropped on index 2, so it ends
    // at index 1, which is current row 2.
    test::dragRow(dialog.grid(), 1, 3);  // onto a lower row: just above it
    EXPECT_EQ(dialog.order(), QList<int>({1, 0, 2, 3}));
    EXPECT_EQ(dialog.grid().selection().current(), 2);
    test::dragRow(dialog.grid(), 4, 1);  // onto a higher row: in its place
    EXPECT_EQ(dialog.order(), QList<int>({3, 1, 0, 2}));
    // Dragged in column 0, nothing moves and the pressed row 2 stays current.
    test::dragRow(dialog.grid(), 2, 4, 0);  // the caption column only selects
    EXPECT_EQ(dialog.order(), QList<int>({3, 1, 0, 2}));
    EXPECT_EQ(dialog.grid().selection().current(), 2);
    dialog.reject();
}

TEST(AlignInputList, ArrowsMoveTheCurrentEntryOrTheRange) {
    TfrmAlignInputList dialog(entries(5));
    dialog.show();
    dialog.moveUp();  // not past the first
    EXPECT_EQ(dialog.order(), QList<int>({0, 1, 2, 3, 4}));
    dialog.moveDown();
    EXPECT_EQ(dialog.order(), QList<int>({1, 0, 2, 3, 4}));
    EXPECT_EQ(dialog.grid().selection().current(), 2);
    // Rows 3 to 4 hold entries 2 and 3. Moving them up gives 1, 2, 3, 0, 4, and the range follows
    // them to rows 2 to 3.
    test::pressRow(dialog.grid(), 3);
    test::pressRow(dialog.grid(), 4, Qt::ShiftModifier);
    dialog.moveUp();
    EXPECT_EQ(dialog.order(), QList<int>({1, 2, 3, 0, 4}));
    EXPECT_EQ(dialog.grid().selection().first(), 2);
    EXPECT_EQ(dialog.grid().selection().last(), 3);
    // Two steps down give 1, 0, 2, 3, 4 and then 1, 0, 4, 2, 3, which puts the range on rows 4 to
    // 5.
    dialog.moveDown();
    dialog.moveDown();
    EXPECT_EQ(dialog.order(), QList<int>({1, 0, 4, 2, 3}));
    dialog.moveDown();  // the range reached the end
    EXPECT_EQ(dialog.order(), QList<int>({1, 0, 4, 2, 3}));
    dialog.reject();
}

}  // namespace
}  // namespace poremi
