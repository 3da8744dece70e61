// The field choice of insertion objects, the numbering dialog and the designers that open them.

#include "document/model/action_history.h"
#include "document/model/designer.h"
#include "merge/csv_db.h"
#include "merge/dialogs/merge_editors.h"
#include "merge/dialogs/numbering_dialog.h"
#include "merge/dialogs/select_csv_field_dialog.h"
#include "objects/insertion_objects.h"
#include "objects/numbering_object.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <gtest/gtest.h>

namespace poremi {
namespace {

QStringList lines(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts.append(list.item(i)->text());
    return texts;
}

TEST(SelectCsvField, ListsTheFieldsOfTheReferenceRecord) {
    TCsvDB db;
    db.loadBytes(QStringLiteral("名前,コード\r\n山田,4901234567894\r\n佐藤,\"複数\n行\"\r\n").toUtf8(), {}, true);
    TfrmSelectCsvField dialog(db, true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("差込み文字の追加"));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("FieldList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(lines(*list), (QStringList{"[名前]山田", "[コード]4901234567894"}));
    EXPECT_EQ(dialog.field(), 0) << "the first field is preselected";
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("1/2件"));
    dialog.setField(1);
    dialog.setRecord(1);
    EXPECT_EQ(lines(*list), (QStringList{"[名前]佐藤", "[コード]複数 行"}));
    EXPECT_EQ(dialog.field(), 1) << "the choice stays when the record changes";
    EXPECT_EQ(dialog.value(), QStringLiteral("複数\n行"));
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("2/2件"));
    EXPECT_EQ(TfrmSelectCsvField(db, false).windowTitle(), QStringLiteral("差込み文字の設定"));
}

TEST(SelectCsvField, WithoutDataOffersTheFirstField) {
    TCsvDB db;
    TfrmSelectCsvField dialog(db, true);
    EXPECT_EQ(lines(*dialog.findChild<QListWidget*>(QStringLiteral("FieldList"))), QStringList{"[項目1]"});
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("0/0件"));
    EXPECT_EQ(dialog.value(), QString());
}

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
    dialog.store(stored);
    EXPECT_EQ(stored.stepCount(), -2);
    EXPECT_EQ(stored.headerText(), QStringLiteral("No."));
    EXPECT_EQ(stored.text(), QStringList{"No.0998"});
    EXPECT_EQ(TfrmNumbering(true).windowTitle(), QStringLiteral("ナンバリングの追加"));
}

// Accepts the next modal dialog after choosing its second field.
void acceptSecondField() {
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TfrmSelectCsvField*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->setField(1);
        dialog->accept();
    });
}

TEST(MergeEditors, InsertionObjectsTakeTheChosenFieldAndItsValue) {
    TCsvDB db;
    db.loadBytes("a,b\r\n", {});
    TDODesignerList designers;
    registerMergeDesigners(designers, db);
    TActionList history;
    TLOInsText text;
    acceptSecondField();
    EXPECT_TRUE(designers.edit(text, history));
    EXPECT_EQ(text.insertionField(), 1);
    EXPECT_EQ(text.text(), QStringList{"b"});
    TLOInsBarCode barcode;
    acceptSecondField();
    EXPECT_TRUE(designers.edit(barcode, history));
    EXPECT_EQ(barcode.insertionField(), 1);
}

TEST(MergeDialogPicture, BothDialogsUnderX) {
    TCsvDB db;
    db.loadBytes(QStringLiteral("名前,住所,郵便番号\r\n山田 太郎,東京都千代田区,100-0001\r\n").toUtf8(), {}, true);
    TfrmSelectCsvField field(db, true);
    TfrmNumbering numbering(true);
    QDir().mkpath(test::outputFolder());
    const QList<QPair<QDialog*, QString>> dialogs{{&field, QStringLiteral("select_csv_field")},
                                                   {&numbering, QStringLiteral("numbering")}};
    for (const auto& [dialog, name] : dialogs) {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QTest::qWait(50);
        for (QWidget* widget : dialog->findChildren<QWidget*>()) {
            if (!widget->isVisible()) continue;
            const QRect inside = QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
            EXPECT_TRUE(dialog->rect().contains(inside)) << name.toStdString() << " " << widget->metaObject()->className();
        }
        EXPECT_TRUE(dialog->grab().toImage().save(
            test::outputFolder() + QStringLiteral("/%1_%2.png").arg(name, QGuiApplication::platformName())));
        dialog->hide();
    }
}

}  // namespace
}  // namespace poremi
