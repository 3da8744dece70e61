/*
 * Checks the bulk-edit list model and its row helpers. Sorting by name changes which value each
 * 1-based display row shows, but not the stored order. Entries in an index list move by drop or by
 * step, and the helpers report when a step cannot move. The row selection colours rows as current,
 * in a Shift range or dragged.
 */
#include "music/bulkedit/input_list.h"
#include "music/bulkedit/row_selection.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

TEST(InputList, SortingByNameChangesOnlyTheDisplay) {
    // Sorted by name, Track 2 comes before Track 10, so the digits compare as numbers.
    InputList list({"Track 10", "Track 2", "Album"}, {"c", "b", "a"});
    EXPECT_FALSE(list.lineMode());
    list.setSortedByName(true);
    EXPECT_EQ(list.nameAt(1), QStringLiteral("Album"));
    EXPECT_EQ(list.nameAt(2), QStringLiteral("Track 2"));
    EXPECT_EQ(list.valuesOfRows(1, 3), QStringList({"a", "b", "c"}));
    // In display order the swap gives Album c and Track 10 a, and then Track 2 gets B. Back in the
    // stored order the values read a, B, c.
    list.swapValues(1, 3);
    list.setValuesOfRows(2, {"B"});
    list.setSortedByName(false);
    EXPECT_EQ(list.values(), QStringList({"a", "B", "c"}));
    EXPECT_EQ(list.names(), QStringList({"Track 10", "Track 2", "Album"}));
    // Line mode needs names counting 1, 2 from one. 0, 2 does not count.
    EXPECT_TRUE(InputList({"1", "2"}, {"x", "y"}).lineMode());
    EXPECT_FALSE(InputList({"0", "2"}, {"x", "y"}).lineMode());
}

TEST(InputList, EntriesMoveByDropAndByStep) {
    QList<int> order{0, 1, 2, 3};
    // Indices count from 0, and the return value is the entry's new index.
    EXPECT_EQ(dropEntry(order, 0, 2), 1);  // dropped on a lower row: just above it
    EXPECT_EQ(order, QList<int>({1, 0, 2, 3}));
    EXPECT_EQ(dropEntry(order, 3, 1), 1);  // on a higher row: in its place
    EXPECT_EQ(order, QList<int>({1, 3, 0, 2}));
    EXPECT_EQ(dropEntry(order, 2, 2), 2);
    // Moving entries 1 to 2 up turns 1, 3, 0, 2 into 3, 0, 1, 2. At the edge nothing moves and
    // false is returned.
    EXPECT_TRUE(moveEntriesUp(order, 1, 2));
    EXPECT_EQ(order, QList<int>({3, 0, 1, 2}));
    EXPECT_FALSE(moveEntriesUp(order, 0, 1));
    EXPECT_TRUE(moveEntriesDown(order, 0, 1));
    EXPECT_EQ(order, QList<int>({1, 3, 0, 2}));
    EXPECT_FALSE(moveEntriesDown(order, 2, 3));
}

TEST(RowSelection, DragAndShiftRangeColourTheRows) {
    RowSelection selection;
    const QColor current(0xAA, 0xB4, 0xCA), inRange(0xE1, 0xE4, 0xEE), dragged(0x00, 0xFF, 0xFF);
    EXPECT_EQ(selection.rowColor(1), current);
    EXPECT_EQ(selection.rowColor(2), QColor(Qt::white));
    // A press without Shift starts a drag. The pressed row keeps the current colour while the new
    // current row shows as dragged.
    selection.press(2, false);
    EXPECT_TRUE(selection.dragging());
    selection.setCurrent(4);
    EXPECT_EQ(selection.rowColor(4), dragged);
    EXPECT_EQ(selection.rowColor(2), current);
    selection.clearAnchor();
    selection.press(6, true);  // Shift: a range from the row that was current
    EXPECT_TRUE(selection.hasRange());
    EXPECT_EQ(selection.first(), 4);
    EXPECT_EQ(selection.last(), 6);
    EXPECT_EQ(selection.rowColor(5), inRange);
    EXPECT_EQ(selection.rowColor(6), inRange);
    EXPECT_EQ(selection.rowColor(4), current);
    // A Shift step extends the range. A step without Shift drops it, and a later Shift step
    // anchors at the row it starts from, 6.
    selection.step(7, true);
    EXPECT_EQ(selection.last(), 7);
    selection.step(6, false);
    EXPECT_FALSE(selection.hasRange());
    selection.step(5, true);
    EXPECT_EQ(selection.anchor(), 6);
    EXPECT_TRUE(selection.hasRange());
}

}  // namespace
}  // namespace poremi
