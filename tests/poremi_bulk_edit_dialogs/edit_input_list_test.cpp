/*
 * Exercises the value-editing dialog through its grid. A scripted user interface answers the
 * dialog's questions and records them. The fixture loads three captions with their values and
 * shows the dialog. Dragging one row onto another asks before the two values are swapped. A value
 * is edited in an inline box that Escape cancels and that Return or OK stores. The sort, replace
 * and numbering tools are enabled only for a Shift range, and they work on its values in the order
 * the rows are shown.
 */
#include "music/bulkedit/dialogs/edit_input_list_dialog.h"
#include "music/bulkedit/dialogs/input_list_grid.h"
#include "music/bulkedit/dialogs/input_sort_dialog.h"
#include "tests/poremi_bulk_edit_dialogs/grid_driver.h"
#include "tests/support/modal_answer.h"
#include "tests/support/scripted_ui.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

namespace poremi {
namespace {

class EditInputListTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog.load({QStringLiteral("アルバム名"), QStringLiteral("曲名1"), QStringLiteral("曲名2")},
                    {QStringLiteral("夏の記録"), QStringLiteral("海"), QStringLiteral("空")});
        dialog.show();
    }
    InputListGrid& grid() { return dialog.grid(); }

    test::ScriptedUserInterface ui;
    TfrmEditInputList dialog;
};

TEST_F(EditInputListTest, DraggingSwapsTwoValuesOnlyAfterYes) {
    // The question names both rows as [caption]value, split by CR LF. No leaves the values
    // unchanged and clears the selection anchor to -1.
    ui.answer(mrNo);
    test::dragRow(grid(), 1, 3);
    ASSERT_EQ(ui.questions().size(), 1);
    EXPECT_EQ(ui.questions()[0].text, QStringLiteral("[アルバム名]夏の記録と\r\n[曲名2]空の\r\n内容を入れ替えます"));
    EXPECT_EQ(ui.questions()[0].buttons, QList<MessageButton>({MessageButton::Yes, MessageButton::No}));
    EXPECT_EQ(dialog.values(), QStringList({"夏の記録", "海", "空"}));
    EXPECT_EQ(grid().selection().anchor(), -1);

    // Yes swaps only the values of rows 1 and 3, and the captions keep their places.
    ui.answer(mrYes);
    test::dragRow(grid(), 1, 3);
    EXPECT_EQ(dialog.values(), QStringList({"空", "海", "夏の記録"}));
    EXPECT_EQ(dialog.names(), QStringList({"アルバム名", "曲名1", "曲名2"}));

    test::dragRow(grid(), 2, 2);  // onto itself: no question
    EXPECT_EQ(ui.questions().size(), 2);
}

TEST_F(EditInputListTest, ValuesAreEditedInPlace) {
    grid().setFocus();
    test::pressRow(grid(), 2);
    // Return on the grid opens the box with the row's value. Escape closes it without storing.
    test::pressKey(grid(), Qt::Key_Return);
    ASSERT_TRUE(grid().isEditing());
    EXPECT_EQ(grid().editor()->text(), QStringLiteral("海"));
    grid().editor()->setText(QStringLiteral("山"));
    test::pressKey(*grid().editor(), Qt::Key_Escape);
    EXPECT_FALSE(grid().isEditing());
    EXPECT_TRUE(dialog.isVisible());  // Esc in the box leaves the dialog open
    EXPECT_EQ(dialog.values()[1], QStringLiteral("海"));

    grid().openEditor();
    grid().editor()->setText(QStringLiteral("山"));
    // Return in the box stores its text.
    test::pressKey(*grid().editor(), Qt::Key_Return);
    EXPECT_EQ(dialog.values()[1], QStringLiteral("山"));

    grid().openEditor();
    grid().editor()->setText(QStringLiteral("川"));
    dialog.accept();  // OK stores the open box first
    EXPECT_EQ(dialog.values()[1], QStringLiteral("川"));
}

TEST_F(EditInputListTest, ToolsWorkOnAShiftRangeInDisplayOrder) {
    // Loading again replaces the fixture's three rows. Without a range the sort button starts
    // disabled.
    dialog.load({"Track 10", "Track 2", "Track 1", "Album"}, {"x10", "x2", "x1", "z"});
    EXPECT_FALSE(dialog.sortButton()->isEnabled());
    dialog.sortByNameBox()->setChecked(true);  // Album, Track 1, Track 2, Track 10
    test::pressRow(grid(), 2);
    test::pressRow(grid(), 4, Qt::ShiftModifier);
    ASSERT_TRUE(grid().selection().hasRange());
    EXPECT_TRUE(dialog.sortButton()->isEnabled());
    EXPECT_TRUE(dialog.replaceButton()->isEnabled());
    EXPECT_TRUE(dialog.numberButton()->isEnabled());

    // The sort dialog gets the range's values in display order. Descending writes x10, x2, x1 back
    // to rows 2 to 4.
    test::whenShown<TfrmInputSort>([](TfrmInputSort& sort) {
        EXPECT_EQ(sort.values(), QStringList({"x1", "x2", "x10"}));
        sort.descendingButton()->setChecked(true);
        sort.accept();
    });
    dialog.sortButton()->click();
    // Rows 2 to 4 got x10, x2, x1: Track 1 holds x10 now.
    EXPECT_EQ(dialog.values(), QStringList({"x1", "x2", "x10", "z"}));

    TfrmInputSort next;
    EXPECT_TRUE(next.descendingButton()->isChecked());  // remembered for the process
    next.ascendingButton()->setChecked(true);
    next.reject();

    test::pressRow(grid(), 3);  // a click without Shift ends the range
    EXPECT_FALSE(dialog.sortButton()->isEnabled());
}

// Line-number captions hide the sort-by-name box. Loading again with a caption that is not a
// number shows it again.
TEST(EditInputList, LineNumbersHideTheSortingByName) {
    TfrmEditInputList dialog;
    dialog.load({"1", "2"}, {"first", "second"});
    EXPECT_TRUE(dialog.sortByNameBox()->isHidden());
    dialog.load({"項目", "2"}, {"first", "second"});
    EXPECT_FALSE(dialog.sortByNameBox()->isHidden());
}

}  // namespace
}  // namespace poremi
