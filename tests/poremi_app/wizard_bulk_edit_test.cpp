// The input panel's 一括編集: captions and first lines in, changed values back into their
// objects, the further lines of a longer text kept.

#include "app/screens/wizard_text_input.h"
#include "document/model/object_site.h"
#include "music/bulkedit/dialogs/edit_input_list_dialog.h"
#include "music/bulkedit/dialogs/input_list_grid.h"
#include "objects/wizard_text.h"
#include "tests/support/modal_answer.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <gtest/gtest.h>

namespace poremi {
namespace {

class WizardBulkEdit : public ::testing::Test {
protected:
    // Each new text goes to the head of objects, so the list stays front to back: the text added
    // last comes first, and that is the order the dialog lists the input texts in.
    TLOWizardText* addText(const QString& caption, const QStringList& lines, bool input = true) {
        auto* text = new TLOWizardText(&site);
        text->setText(lines);
        text->setWizInputEnable(input);
        text->setWizInputCaption(caption);
        site.addDrawObject(*text);
        objects.insert(objects.begin(), text);
        return text;
    }
    // Edits the value of a row in the dialog and presses OK or Cancel.
    static void editRow(int row, const QString& value, bool ok) {
        // The handler runs on the next TfrmEditInputList shown. Rows count from 1: row 1 is the
        // frontmost input text, アルバム名, and row 3 is 曲名.
        test::whenShown<TfrmEditInputList>([row, value, ok](TfrmEditInputList& dialog) {
            RowSelection selection;
            selection.setCurrent(row);
            dialog.grid().setSelection(selection);
            dialog.grid().openEditor();
            dialog.grid().editor()->setText(value);
            ok ? dialog.accept() : dialog.reject();
        });
    }

    ObjectSite site;
    std::vector<TDrawObject*> objects;  // front to back
    TfrmQelWizardTextInput panel;
};

TEST_F(WizardBulkEdit, ChangedValuesGoBackIntoTheirObjects) {
    TLOWizardText* tracks = addText(QStringLiteral("曲名"), {QStringLiteral("一曲目"), QStringLiteral("二曲目")});
    TLOWizardText* notInput = addText(QStringLiteral("飾り"), {QStringLiteral("そのまま")}, false);
    TLOWizardText* artist = addText(QStringLiteral("アーティスト名"), {kEmptyWizardLine});
    TLOWizardText* album = addText(QStringLiteral("アルバム名"), {QStringLiteral("夏")});
    panel.build(objects);
    // The 飾り text has input switched off, so it gets no field and no row.
    ASSERT_EQ(panel.fieldCount(), 3);
    QSignalSpy changes(&panel, &TfrmQelWizardTextInput::objectsChanged);

    // The dialog is given only the first line of each text. 曲名 shows 一曲目 without 二曲目, and the
    // artist's kEmptyWizardLine shows as an empty value. Cancel makes bulkEdit return false and
    // emits no signal.
    test::whenShown<TfrmEditInputList>([](TfrmEditInputList& dialog) {
        EXPECT_EQ(dialog.names(), QStringList({"アルバム名", "アーティスト名", "曲名"}));
        EXPECT_EQ(dialog.values(), QStringList({"夏", "", "一曲目"}));
        dialog.reject();
    });
    EXPECT_FALSE(panel.bulkEdit());
    EXPECT_EQ(changes.count(), 0);

    // Only the first line of 曲名 is replaced, and 二曲目 is kept. Field 2, the track's field, is a
    // plain text edit and shows both lines joined by a newline.
    editRow(3, QStringLiteral("序曲"), true);
    EXPECT_TRUE(panel.bulkEdit());
    EXPECT_EQ(tracks->text(), QStringList({"序曲", "二曲目"}));
    EXPECT_EQ(static_cast<QPlainTextEdit*>(panel.field(2))->toPlainText(), QStringLiteral("序曲\n二曲目"));
    // The texts left alone keep their lines, and that includes the non-input one.
    EXPECT_EQ(artist->text(), QStringList{kEmptyWizardLine});
    EXPECT_EQ(notInput->text(), QStringList{QStringLiteral("そのまま")});
    EXPECT_EQ(changes.count(), 1);

    // Emptying the album's value stores kEmptyWizardLine in the object, while its single-line
    // field 0 shows an empty string.
    editRow(1, QString(), true);
    EXPECT_TRUE(panel.bulkEdit());
    EXPECT_EQ(album->text(), QStringList{kEmptyWizardLine});
    EXPECT_EQ(static_cast<QLineEdit*>(panel.field(0))->text(), QString());
}

}  // namespace
}  // namespace poremi
