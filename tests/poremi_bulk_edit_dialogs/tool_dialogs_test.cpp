/*
 * Tests the replace and numbering tools of bulk editing through their widgets, much as a user
 * would drive them. The replace test covers plain and strict matching, the width and case
 * conversions, a single undo back to the loaded values, and settings that persist into the next
 * dialog. The numbering test checks that the dialog detects an existing numbering style from the
 * values. It also checks how switching style rewrites values that do or do not share one style.
 */
#include "music/bulkedit/dialogs/input_numbering_dialog.h"
#include "music/bulkedit/dialogs/input_replace_dialog.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

namespace poremi {
namespace {

TEST(InputReplaceDialog, ReplacesConvertsAndStartsAgain) {
    TfrmInputReplace dialog;
    dialog.setValues({"abcdef", "ＡＢＣ", "ひかり"});
    // Both buttons start disabled. With an empty search field there is nothing to replace, and no
    // change has been made yet that could be undone.
    EXPECT_FALSE(dialog.replaceButton()->isEnabled());
    EXPECT_FALSE(dialog.undoButton()->isEnabled());
    dialog.searchEdit()->setText(QStringLiteral("ABC"));
    dialog.replacementEdit()->setText(QStringLiteral("x"));
    dialog.replaceButton()->click();
    // Without strict matching, "ABC" matches lower-case "abc" but not full-width "ＡＢＣ". Case is
    // ignored here, but character width is not.
    EXPECT_EQ(dialog.values(), QStringList({"xdef", "ＡＢＣ", "ひかり"}));
    EXPECT_TRUE(dialog.undoButton()->isEnabled());
    dialog.conversionButton(ValueConversion::FullWidth)->click();
    EXPECT_EQ(dialog.values(), QStringList({"ｘｄｅｆ", "ＡＢＣ", "ひかり"}));
    dialog.conversionButton(ValueConversion::HalfWidth)->click();
    dialog.conversionButton(ValueConversion::UpperCase)->click();
    EXPECT_EQ(dialog.values(), QStringList({"XDEF", "ABC", "ひかり"}));
    // One undo goes back past the replace and all three conversions to the values from setValues.
    // After that, undo is disabled again.
    dialog.undoButton()->click();
    EXPECT_EQ(dialog.values(), QStringList({"abcdef", "ＡＢＣ", "ひかり"}));
    EXPECT_FALSE(dialog.undoButton()->isEnabled());
    dialog.strictBox()->setChecked(true);
    // In strict mode, "ABC" no longer matches "abcdef". Nothing changes, and since there is
    // nothing to undo the undo button stays disabled.
    dialog.replaceButton()->click();
    EXPECT_EQ(dialog.values(), QStringList({"abcdef", "ＡＢＣ", "ひかり"}));
    EXPECT_FALSE(dialog.undoButton()->isEnabled());
    dialog.reject();

    TfrmInputReplace next;  // the choices live on for the process, also after Cancel
    EXPECT_EQ(next.searchEdit()->text(), QStringLiteral("ABC"));
    EXPECT_EQ(next.replacementEdit()->text(), QStringLiteral("x"));
    EXPECT_TRUE(next.strictBox()->isChecked());
    // Clears the remembered search, replacement and strict choice. Later tests in the same process
    // then start from empty fields.
    next.searchEdit()->clear();
    next.replacementEdit()->clear();
    next.strictBox()->setChecked(false);
    next.reject();
}

TEST(InputNumberingDialog, ShowsTheNumberingFoundAndRenumbers) {
    TfrmInputNumbering dialog;
    dialog.setValues({"1.Intro", "2.Song", "3.Outro"});
    // The "1." prefixes are recognised as Dot style, and merely detecting a style leaves the
    // values unchanged.
    EXPECT_EQ(dialog.style(), NumberingStyle::Dot);
    EXPECT_EQ(dialog.values(), QStringList({"1.Intro", "2.Song", "3.Outro"}));
    dialog.styleButton(NumberingStyle::Plain)->setChecked(true);
    // Switching to Plain keeps each number and drops the separator.
    EXPECT_EQ(dialog.values(), QStringList({"1Intro", "2Song", "3Outro"}));

    dialog.setValues({"1.Intro", "2-Song"});
    // Mixed separators ("." and "-") match no single style, so None is shown. Choosing Space then
    // puts a fresh number in front of each whole value, old prefix included.
    EXPECT_EQ(dialog.style(), NumberingStyle::None);
    EXPECT_EQ(dialog.values(), QStringList({"1.Intro", "2-Song"}));
    dialog.styleButton(NumberingStyle::Space)->setChecked(true);
    EXPECT_EQ(dialog.values(), QStringList({"1 1.Intro", "2 2-Song"}));
}

}  // namespace
}  // namespace poremi
