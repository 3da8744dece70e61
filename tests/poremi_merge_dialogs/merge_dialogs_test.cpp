// The field choice of insertion objects, the numbering dialog and the designers that open them.

#include "document/model/action_history.h"
#include "document/model/designer.h"
#include "merge/csv_db.h"
#include "merge/dialogs/insertion_controller.h"
#include "merge/dialogs/merge_editors.h"
#include "merge/dialogs/numbering_dialog.h"
#include "merge/dialogs/select_csv_field_dialog.h"
#include "objects/insertion_objects.h"
#include "objects/numbering_object.h"
#include "tests/support/dialog_picture.h"
#include "tests/support/scripted_ui.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <gtest/gtest.h>

#include <functional>

namespace poremi {
namespace {

// Gathers each item's text in row order, so a whole list can be compared in one check.
QStringList lines(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts.append(list.item(i)->text());
    return texts;
}

// With true as the third loadBytes argument, the test expects the first line to give the bracketed
// field names, so the reference record is the first data line; the last record's quoted field
// holds a line break.
TEST(SelectCsvField, ListsTheFieldsOfTheReferenceRecord) {
    TCsvDB db;
    db.loadBytes(QStringLiteral("名前,コード\r\n山田,4901234567894\r\n佐藤,\"複数\n行\"\r\n").toUtf8(), {}, true);
    // The second argument picks the window title: true gives the one checked here, false the one
    // checked at the end of this test.
    TfrmSelectCsvField dialog(db, true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("差込み文字の追加"));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("FieldList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(lines(*list), (QStringList{"[名前]山田", "[コード]4901234567894"}));
    EXPECT_EQ(dialog.field(), 0) << "the first field is preselected";
    // The status label shows the current record's position over the record count, with no header
    // line counted.
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("1/2件"));
    dialog.setField(1);
    // Once the second record is current, its line break shows as a space in the list, but value()
    // still returns it unchanged.
    dialog.setRecord(1);
    EXPECT_EQ(lines(*list), (QStringList{"[名前]佐藤", "[コード]複数 行"}));
    EXPECT_EQ(dialog.field(), 1) << "the choice stays when the record changes";
    EXPECT_EQ(dialog.value(), QStringLiteral("複数\n行"));
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("2/2件"));
    EXPECT_EQ(TfrmSelectCsvField(db, false).windowTitle(), QStringLiteral("差込み文字の設定"));
}

// An empty database still offers one default-named field, shows 0/0 and has an empty value.
TEST(SelectCsvField, WithoutDataOffersTheFirstField) {
    TCsvDB db;
    TfrmSelectCsvField dialog(db, true);
    EXPECT_EQ(lines(*dialog.findChild<QListWidget*>(QStringLiteral("FieldList"))), QStringList{"[項目1]"});
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("0/0件"));
    EXPECT_EQ(dialog.value(), QString());
}

// Start 998 with lock count 4 pads to "0998"; the ten samples end at 998 + 9 = 1007. After step -2
// and header "No.", the second sample is 998 - 2 = 996 as "No.0996".
TEST(NumberingDialog, ShowsTenSampleNumbersThatFollowEveryChange) {
    TLONumbering numbering;
    numbering.setStartNumber(998);
    numbering.setLockCount(4);
    TfrmNumbering dialog(false);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ナンバリングの設定"));
    dialog.load(numbering);
    EXPECT_EQ(dialog.sample().size(), 10);
    EXPECT_EQ(dialog.sample().first(), QStringLiteral("0998"));
    EXPECT_EQ(dialog.sample().last(), QStringLiteral("1007"));
    dialog.findChild<QSpinBox*>(QStringLiteral("StepCount"))->setValue(-2);
    dialog.findChild<QLineEdit*>(QStringLiteral("HeaderText"))->setText(QStringLiteral("No."));
    EXPECT_EQ(dialog.sample()[1], QStringLiteral("No.0996"));
    TLONumbering stored;
    // store writes the dialog's settings into a different object, whose text is then only the
    // first number with its header.
    dialog.store(stored);
    EXPECT_EQ(stored.stepCount(), -2);
    EXPECT_EQ(stored.headerText(), QStringLiteral("No."));
    EXPECT_EQ(stored.text(), QStringList{"No.0998"});
    EXPECT_EQ(TfrmNumbering(true).windowTitle(), QStringLiteral("ナンバリングの追加"));
}

// Accepts the next modal dialog after choosing its second field.
void acceptSecondField() {
    // A zero-delay timer runs once control reaches the event loop, which happens when the modal
    // field dialog opens, so it must be set before the edit call; an ASSERT failure here leaves
    // only the lambda.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TfrmSelectCsvField*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->setField(1);
        dialog->accept();
    });
}

// Stands for the text and barcode property dialogs, which would take merged texts and codes too.
class ClaimsEveryObject : public TDODesigner {
public:
    // Returns true for any object without changing it.
    bool edit(TDrawObject&, TActionList&, bool&) override { return true; }
};

// Although a designer that claims every object is registered before the merge designers, both
// insertion objects still take the field chosen in the field dialog.
TEST(MergeEditors, InsertionObjectsTakeTheChosenFieldAndItsValue) {
    TCsvDB db;
    // One record without a header, so field 1 holds "b".
    db.loadBytes("a,b\r\n", {});
    TDODesignerList designers;
    designers.registerDesigner(std::make_shared<ClaimsEveryObject>());
    registerMergeDesigners(designers, db);
    TActionList history;
    TLOInsText text;
    acceptSecondField();
    EXPECT_TRUE(designers.edit(text, history));
    EXPECT_EQ(text.insertionField(), 1);
    EXPECT_EQ(text.text(), QStringList{"b"});
    TLOInsBarCode barcode;
    // Each timer fires once, so every edit that opens the field dialog needs its own call.
    acceptSecondField();
    EXPECT_TRUE(designers.edit(barcode, history));
    EXPECT_EQ(barcode.insertionField(), 1);
}

// Records whose first field sorts and finds by the search key: が, ア, ｶﾞ (half-width).
class InsertionList : public ::testing::Test {
protected:
    // Header mode is off at first, so the header line counts as a record: four records, status
    // "1/4".
    void SetUp() override {
        db.loadBytes(QStringLiteral("名前,番号\r\nが,1\r\nア,2\r\nｶﾞ,3\r\n").toUtf8(), {});
    }
    QString status(const TfrmInsertionController& dialog) const {
        return dialog.findChild<QLabel*>(QStringLiteral("Status"))->text();
    }
    bool enabled(const TfrmInsertionController& dialog, const char* name) const {
        return dialog.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled();
    }

    TCsvDB db;
    // Outlives each dialog, so what one dialog stores on accept is read by the next one built on
    // it.
    InsertionListChoices choices;
};

TEST_F(InsertionList, MovesBetweenRecordsAndRemembersWhere) {
    {
        TfrmInsertionController dialog(db, choices);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("CSVデータの一覧"));
        EXPECT_EQ(status(dialog), QStringLiteral("1/4　　"));
        EXPECT_FALSE(enabled(dialog, "First"));
        EXPECT_FALSE(enabled(dialog, "Previous"));
        EXPECT_TRUE(enabled(dialog, "Next"));
        dialog.findChild<QPushButton*>(QStringLiteral("Last"))->click();
        EXPECT_EQ(status(dialog), QStringLiteral("4/4　　"));
        EXPECT_FALSE(enabled(dialog, "Next"));
        dialog.setDisplay(TfrmInsertionController::Table);
        // Accepting stores the current record and the display in choices, which the second dialog
        // shows.
        dialog.accept();
    }
    TfrmInsertionController again(db, choices);
    // current() is zero-based: the fourth record of "4/4" is 3.
    EXPECT_EQ(again.current(), 3);
    EXPECT_EQ(again.display(), TfrmInsertionController::Table);
}

// find takes the text, a field (0 is the first, -1 is every field) and true to search towards the
// last. From the header line, "ｶﾞ" stops at が (1); "ガ" then goes on to ｶﾞ (3); from there nothing
// later matches; "2" across all fields, searching back, finds ア,2 at 2.
TEST_F(InsertionList, FindsBySearchKeyInEitherDirection) {
    test::ScriptedUserInterface ui;
    TfrmInsertionController dialog(db, choices);
    EXPECT_TRUE(dialog.find(QStringLiteral("ｶﾞ"), 0, true)) << "half-width GA finds hiragana GA";
    EXPECT_EQ(dialog.current(), 1);
    EXPECT_TRUE(dialog.find(QStringLiteral("ガ"), 0, true));
    EXPECT_EQ(dialog.current(), 3);
    EXPECT_FALSE(dialog.find(QStringLiteral("ガ"), 0, true)) << "the search stops at the end";
    EXPECT_TRUE(dialog.find(QStringLiteral("2"), -1, false)) << "all fields, towards the first";
    EXPECT_EQ(dialog.current(), 2);
}

// Cancel puts back the view and the header mode after a sort and a header switch.
TEST_F(InsertionList, CancelRestoresTheViewAndHeaderMode) {
    // Kept so the view order after Cancel can be compared with the one before the dialog.
    const QList<int> before = db.viewRows();
    TfrmInsertionController dialog(db, choices);
    // After header mode takes the first line as names, three records are left, so the current
    // record 3 is brought down to 2.
    dialog.setCurrent(3);
    dialog.setHeaderMode(true);
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("HeaderMode"))->isChecked());
    EXPECT_EQ(db.fieldNames(), (QStringList{"名前", "番号"}));
    EXPECT_EQ(dialog.current(), 2) << "clamped to the last record";
    // Sorting by field 1 with true puts ｶﾞ,3 first, largest number at the top.
    dialog.sortBy(1, true);
    EXPECT_EQ(db.recordAt(0), (QStringList{"ｶﾞ", "3"}));
    // Cancel must put back both the header mode and the view order changed above.
    dialog.reject();
    EXPECT_FALSE(db.headerMode());
    EXPECT_EQ(db.viewRows(), before);
}

// Runs step on the modal dialog that the next action opens.
void onNextDialog(std::function<void(QDialog&)> step) {
    // Same timer pattern as acceptSecondField, with the step supplied by the caller.
    QTimer::singleShot(0, [step] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        step(*dialog);
    });
}

// Finds the first child of type T whose text equals the given text; when none has it, it records a
// failure and returns null.
template <class T>
T* titled(QWidget& parent, const QString& text) {
    for (T* child : parent.findChildren<T*>())
        if (child->text() == text) return child;
    ADD_FAILURE() << "no " << text.toStdString();
    return nullptr;
}

// Clicks the button box's OK rather than calling accept, so the dialog's own OK handling runs,
// which may keep it open.
void clickOk(QDialog& dialog) { dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

TEST_F(InsertionList, JumpFindAndSortAskInTheirOwnDialogs) {
    test::ScriptedUserInterface ui;
    TfrmInsertionController dialog(db, choices);
    const auto click = [&dialog](const char* name) { dialog.findChild<QPushButton*>(QString::fromLatin1(name))->click(); };

    onNextDialog([](QDialog& ask) {
        EXPECT_EQ(ask.windowTitle(), QStringLiteral("指定レコードへのジャンプ"));
        titled<QLabel>(ask, QStringLiteral("1～4の範囲で指定できます。"));
        // The spin box counts from 1: entering 3 makes record 2 current, and choices keeps the 3
        // for the next jump.
        ask.findChild<QSpinBox*>()->setValue(3);
        clickOk(ask);
    });
    click("Jump");
    EXPECT_EQ(dialog.current(), 2);
    EXPECT_EQ(choices.jumpNumber, 3);

    onNextDialog([](QDialog& ask) {
        EXPECT_EQ(ask.windowTitle(), QStringLiteral("検索レコードへのジャンプ"));
        ask.findChild<QLineEdit*>()->setText(QStringLiteral("ｶﾞ"));
        titled<QRadioButton>(ask, QStringLiteral("すべての項目から"))->setChecked(true);
        clickOk(ask);
    });
    click("Find");
    // From record 2, searching forward in every field, the half-width text stops at record 3.
    EXPECT_EQ(dialog.current(), 3) << "half-width GA in any field, towards the last";

    // With no match after record 3, OK leaves the question visible; the step then rejects it so
    // the click can return.
    bool stayedOpen = false;
    onNextDialog([&stayedOpen](QDialog& ask) {
        EXPECT_EQ(ask.findChild<QLineEdit*>()->text(), QStringLiteral("ｶﾞ")) << "the last search is offered again";
        EXPECT_TRUE(titled<QRadioButton>(ask, QStringLiteral("すべての項目から"))->isChecked());
        clickOk(ask);
        stayedOpen = ask.isVisible();
        ask.reject();
    });
    click("Find");
    EXPECT_TRUE(stayedOpen) << "no match keeps the question open";
    EXPECT_TRUE(ui.texts().contains(QStringLiteral("一致するデータはありません"))) << ui.texts().join(u'|').toStdString();
    EXPECT_EQ(dialog.current(), 3);

    // With header mode on and column 1 current, the sort dialog preselects the second field name;
    // descending order puts ｶﾞ,3 first and が,1 third.
    dialog.setHeaderMode(true);
    dialog.setCurrentColumn(1);
    onNextDialog([](QDialog& ask) {
        EXPECT_EQ(ask.windowTitle(), QStringLiteral("データの並べかえ"));
        EXPECT_EQ(ask.findChild<QListWidget*>()->currentItem()->text(), QStringLiteral("番号")) << "the current column";
        titled<QRadioButton>(ask, QStringLiteral("降順"))->setChecked(true);
        clickOk(ask);
    });
    click("Sort");
    EXPECT_EQ(db.recordAt(0), (QStringList{"ｶﾞ", "3"}));
    EXPECT_EQ(db.recordAt(2), (QStringList{"が", "1"}));
}

// The printed records are chosen for the file they belong to; Cancel keeps the earlier choice.
TEST_F(InsertionList, ChoosesThePrintedRecordsAndTheirCopiesField) {
    {
        TfrmInsertionController dialog(db, choices);
        // An empty MergeSelection prints every record once; the last-printed spin box shows its
        // special text instead of a number.
        EXPECT_EQ(dialog.printedRecords(), MergeSelection{}) << "every record once";
        EXPECT_EQ(dialog.findChild<QSpinBox*>(QStringLiteral("LastPrinted"))->text(), QStringLiteral("最後"));
        dialog.setHeaderMode(true);
        auto* copies = dialog.findChild<QComboBox*>(QStringLiteral("CopiesField"));
        // With header mode on, the copies choice lists the field names of that mode; index 2 holds
        // the second field's name.
        ASSERT_EQ(copies->count(), 3);
        EXPECT_EQ(copies->itemText(2), QStringLiteral("番号")) << "the names of the header mode";
        copies->setCurrentIndex(2);
        dialog.findChild<QSpinBox*>(QStringLiteral("FirstPrinted"))->setValue(2);
        dialog.findChild<QSpinBox*>(QStringLiteral("LastPrinted"))->setValue(3);
        dialog.accept();
    }
    // First spin 2 and last spin 3 are one-based, giving 1 and 2; combo index 2 gives copies field
    // 1.
    const MergeSelection chosen{1, 2, 1};
    // Choices are kept per file name; a file never chosen for gets the default.
    EXPECT_EQ(choices.printedOf(db.fileName()), chosen);
    EXPECT_EQ(choices.printedOf(QStringLiteral("other.csv")), MergeSelection{});
    TfrmInsertionController again(db, choices);
    EXPECT_EQ(again.printedRecords(), chosen);
    // Clearing the range and then cancelling must leave the stored choice as accepted before.
    again.setPrintedRecords({});
    again.reject();
    EXPECT_EQ(choices.printedOf(db.fileName()), chosen);
}

TEST(MergeDialogPicture, ListDialogInBothDisplaysUnderX) {
    TCsvDB db;
    db.loadBytes(QStringLiteral("名前,住所,郵便番号\r\n山田 太郎,東京都千代田区,100-0001\r\n佐藤 花子,大阪府大阪市,530-0001\r\n")
                     .toUtf8(),
                 {}, true);
    InsertionListChoices choices;
    TfrmInsertionController dialog(db, choices);
    // With the header line taken as names, record 1 is the second data line, shown in both
    // pictures.
    dialog.setCurrent(1);
    test::keepDialogPicture(dialog, QStringLiteral("insertion_list_card"));
    dialog.setDisplay(TfrmInsertionController::Table);
    test::keepDialogPicture(dialog, QStringLiteral("insertion_list_table"));
}

TEST(MergeDialogPicture, BothDialogsUnderX) {
    TCsvDB db;
    db.loadBytes(QStringLiteral("名前,住所,郵便番号\r\n山田 太郎,東京都千代田区,100-0001\r\n").toUtf8(), {}, true);
    TfrmSelectCsvField field(db, true);
    TfrmNumbering numbering(true);
    test::keepDialogPicture(field, QStringLiteral("select_csv_field"));
    test::keepDialogPicture(numbering, QStringLiteral("numbering"));
}

}  // namespace
}  // namespace poremi
