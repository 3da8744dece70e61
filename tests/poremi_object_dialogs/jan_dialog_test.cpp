// The barcode dialog through its designer: what OK stores and records, the digits it refuses,
// the characters it filters, its captions and pages, and a picture of its pages.

#include "document/model/editor_context.h"
#include "document/model/document_model_classes.h"
#include "document/model/object_site.h"
#include "objects/dialogs/jan_editor.h"
#include "objects/dialogs/fill_panel_parts.h"
#include "objects/dialogs/jan_property_dialog.h"
#include "objects/dialogs/position_panel.h"
#include "objects/dialogs/shape_length_box.h"
#include "widgets/color_grid_popup.h"
#include "objects/jan_object.h"
#include "objects/object_classes.h"
#include "render/text/text_classes.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_environment.h"
#include "widgets/color_grid.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtGui/QClipboard>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <gtest/gtest.h>
#include <functional>

namespace poremi {
namespace {

const QString kInvalid = QStringLiteral("バーコードが正しくありません。");

class JanDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerTextClasses();
        registerDocumentModelClasses();
        registerObjectClasses();
    }
    void SetUp() override {
        context.history().clear();
        code = new TLOJANCode(&site);
        site.addDrawObject(*code);
    }

    // Opens the dialog through the designer and lets interact work on it while it is modal.
    bool edit(TDrawObject& object, const std::function<void(TfrmJANCodeProperty&)>& interact) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TfrmJANCodeProperty*>(QApplication::activeModalWidget());
            if (!dialog) return;
            shown = true;
            interact(*dialog);
            // A dialog the interaction failed to close would hang the test.
            if (dialog->isVisible()) dialog->reject();
        });
        bool cancelled = false;
        // Blocks until the dialog closes; handled reports whether this designer took the object at
        // all, separately from whether the user cancelled.
        const bool handled = TDOJANCodeEditor().edit(object, context.history(), cancelled);
        EXPECT_TRUE(handled);
        EXPECT_TRUE(shown);
        return !cancelled;
    }

    // Looks the digit field up by its object name, so a renamed field breaks every test that types
    // digits.
    static QLineEdit& digits(QDialog& d) { return *d.findChild<QLineEdit*>(QStringLiteral("edtJANCode")); }
    // Types each character as a key press carrying it (QTest only types ASCII).
    static void setDigits(QDialog& d, const QString& text) {
        digits(d).clear();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&digits(d), &press);
        }
    }
    // Clicks the button box's OK, which goes through the dialog's own acceptance check rather than
    // calling accept directly.
    static void pressOk(QDialog& d) {
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

    // Shared by the designer call and the assertions, so history() here is the same list the edit
    // records into.
    EditorContext context;
    // Records the questions the dialog asks the user; the refusal tests compare its questions()
    // before and after OK.
    test::ScriptedUserInterface ui;
    ObjectSite site;
    // Rebuilt in each SetUp and added to the site, so every test starts from a barcode that
    // belongs to the site.
    TLOJANCode* code = nullptr;
};

TEST_F(JanDialog, okStoresCompletedDigitsAsOneUndoableStep) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // The short cases gain their check digit, matching the EAN rule: for 490123456789 the weighted
    // sum 4+27+0+3+2+9+4+15+6+21+8+27 is 126, and 10−6 gives 4; for 9638507, 27+6+9+8+15+0+21 is
    // 86, giving 4. The complete codes are stored unchanged.
    for (const Case& c : {Case{"490123456789", "4901234567894"}, Case{"9638507", "96385074"},
                          Case{"4006381333931", "4006381333931"}, Case{"96385074", "96385074"}}) {
        // Cleared per case so the count of 1 below belongs to this case alone.
        context.history().clear();
        // A value different from every stored result, so undo can be seen to restore it.
        const QString before = QStringLiteral("0");
        code->setJANCode(before);
        EXPECT_TRUE(edit(*code, [&](TfrmJANCodeProperty& d) {
            setDigits(d, QString::fromLatin1(c.typed));
            pressOk(d);
        }));
        EXPECT_EQ(code->janCode().toStdString(), c.stored);
        // One entry per OK, however many properties the dialog writes.
        ASSERT_EQ(context.history().count(), 1) << c.typed;
        EXPECT_EQ(context.history().undoCaption(), QStringLiteral("設定変更"));
        context.history().undo();
        EXPECT_EQ(code->janCode(), before);
        context.history().redo();
        EXPECT_EQ(code->janCode().toStdString(), c.stored);
    }
    // An accepted code never asks the user anything.
    EXPECT_TRUE(ui.questions().isEmpty());
}

TEST_F(JanDialog, refusedDigitsKeepTheDialogOpenWithTheReason) {
    // Loaded texts are not filtered, so a full-width digit reaches the check too.
    for (const QString& text : {QStringLiteral("4901234567890"), QStringLiteral("12345"), QStringLiteral("49012345678a"),
                                QStringLiteral("49012345678９"), QStringLiteral("490123456789４"), QString(),
                                QStringLiteral("4901234567894 ")}) {
        code->setJANCode(text);
        // The recorder keeps every earlier question in the loop, so only the growth by one is
        // checked.
        const qsizetype asked = ui.questions().size();
        bool stayedOpen = false;
        EXPECT_FALSE(edit(*code, [&](TfrmJANCodeProperty& d) {
            pressOk(d);
            // Read before reject, because after a refused OK the dialog must still be visible.
            stayedOpen = d.isVisible();
            d.reject();
        })) << text.toStdString();
        EXPECT_TRUE(stayedOpen) << text.toStdString();
        ASSERT_EQ(ui.questions().size(), asked + 1) << text.toStdString();
        EXPECT_EQ(ui.questions().last().text, kInvalid);
        // The refused text is left on the object exactly as it was loaded.
        EXPECT_EQ(code->janCode(), text);
    }
    EXPECT_EQ(context.history().count(), 0);
}

TEST_F(JanDialog, wideCharactersCannotBeTypedOrPasted) {
    EXPECT_FALSE(edit(*code, [&](TfrmJANCodeProperty& d) {
        // Only the ASCII digits survive: the full-width digits and the half-width katakana are
        // dropped, leaving 9012, with the cursor after the last kept character.
        setDigits(d, QStringLiteral("４9ｱ0１1ｶﾞ2"));
        EXPECT_EQ(digits(d).text(), QStringLiteral("9012"));
        EXPECT_EQ(digits(d).cursorPosition(), 4);
        // The paste goes in at position 2: the filter keeps 45 of "３4ﾃ5", so 90 + 45 + 12 gives
        // 904512, and the cursor ends after the two inserted digits at 4.
        QApplication::clipboard()->setText(QStringLiteral("３4ﾃ5"));
        digits(d).setCursorPosition(2);
        digits(d).paste();
        EXPECT_EQ(digits(d).text(), QStringLiteral("904512"));
        EXPECT_EQ(digits(d).cursorPosition(), 4);
        d.reject();
    }));
}

TEST_F(JanDialog, okWritesFlagsFontAndColour) {
    code->setJANCode(QStringLiteral("4901234567894"));
    TPointBasedFont font = code->font();
    font.setSize(12);
    // A known starting size, so 24 below shows the combo's value was written.
    code->setFont(font);
    EXPECT_TRUE(edit(*code, [&](TfrmJANCodeProperty& d) {
        d.findChild<QCheckBox*>(QStringLiteral("chkShowNumber"))->setChecked(false);
        d.findChild<QCheckBox*>(QStringLiteral("chkShowFrame"))->setChecked(true);
        d.findChild<QComboBox*>(QStringLiteral("cmbFontSize"))->setCurrentText(QStringLiteral("24"));
        // Opens the shared colour grid popup for the text colour; the click on cell 1 then chooses
        // from it.
        d.findChild<GridColorButton*>(QStringLiteral("btnTextColor"))->click();
        // The shared grid with "その他の色".
        TColGrid* grid = TfrmColorGrid::instance().grid();
        ASSERT_TRUE(TfrmColorGrid::instance().otherColorButton()->isVisible());
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(1).center());  // red
        pressOk(d);
    }));
    EXPECT_FALSE(code->showNumber());
    EXPECT_TRUE(code->showFrame());
    EXPECT_EQ(code->font().size(), 24);
    // The red cell reads back as 0x0000FF, so the stored colour keeps red in its low byte.
    EXPECT_EQ(code->font().color(), 0x0000FF);
    // Flags and font alone change; the code already loaded is written back as it was.
    EXPECT_EQ(code->janCode(), QStringLiteral("4901234567894"));
    // The flags, size and colour together make a single history entry.
    EXPECT_EQ(context.history().count(), 1);

    // A size that is not a number keeps the size; the colour survives another OK.
    EXPECT_TRUE(edit(*code, [&](TfrmJANCodeProperty& d) {
        d.findChild<QComboBox*>(QStringLiteral("cmbFontSize"))->setCurrentText(QStringLiteral("大きい"));
        pressOk(d);
    }));
    EXPECT_EQ(code->font().size(), 24);
    EXPECT_EQ(code->font().color(), 0x0000FF);
}

TEST_F(JanDialog, escapeCancelsAndRecordsNothing) {
    code->setJANCode(QStringLiteral("4901234567894"));
    EXPECT_FALSE(edit(*code, [&](TfrmJANCodeProperty& d) {
        setDigits(d, QStringLiteral("96385074"));
        d.findChild<QCheckBox*>(QStringLiteral("chkShowFrame"))->setChecked(true);
        // Escape on the digit field reaches the dialog and rejects it, dropping both the typed
        // digits and the frame tick.
        QTest::keyClick(&digits(d), Qt::Key_Escape);
    }));
    EXPECT_EQ(code->janCode(), QStringLiteral("4901234567894"));
    EXPECT_FALSE(code->showFrame());
    EXPECT_EQ(context.history().count(), 0);
}

TEST_F(JanDialog, enterAccepts) {
    EXPECT_TRUE(edit(*code, [&](TfrmJANCodeProperty& d) {
        setDigits(d, QStringLiteral("9638507"));
        // Return in the field acts as the default OK, so the seven typed digits are completed to
        // 96385074.
        QTest::keyClick(&digits(d), Qt::Key_Return);
    }));
    EXPECT_EQ(code->janCode(), QStringLiteral("96385074"));
}

TEST_F(JanDialog, aNewBarcodeIsAddedOnTheFirstPageAndAnOldOneReopensOnTheLastPage) {
    EXPECT_FALSE(edit(*code, [&](TfrmJANCodeProperty& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("バーコードの編集・設定"));
        // The page is left on the second tab before the dialog is cancelled.
        d.findChild<QTabWidget*>()->setCurrentIndex(1);
        d.reject();
    }));
    EXPECT_FALSE(edit(*code, [&](TfrmJANCodeProperty& d) {
        // The page chosen before a cancel is still the page shown on the next opening.
        EXPECT_EQ(d.findChild<QTabWidget*>()->currentIndex(), 1);
        d.reject();
    }));
    // Built without the site, unlike code, and the dialog opens it with the adding caption on the
    // first page.
    TLOJANCode fresh;
    EXPECT_FALSE(edit(fresh, [&](TfrmJANCodeProperty& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("バーコードの追加"));
        EXPECT_EQ(d.findChild<QTabWidget*>()->currentIndex(), 0);
        d.reject();
    }));
}

// A rectangle object that is no barcode.
class PlainRect : public TLORectBase {
public:
    // Both overrides do nothing; only the object's type matters to the designer.
    void setExtent(int, int) override {}
    void strokeOutline(QPainter&) override {}
};

TEST_F(JanDialog, otherObjectsAreLeftToOtherDesigners) {
    PlainRect other;
    bool cancelled = false;
    // False means the barcode designer declined the object, and no dialog was opened for it.
    EXPECT_FALSE(TDOJANCodeEditor().edit(other, context.history(), cancelled));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(JanDialogPicture, eachPageIsLeftForAPersonToLookAt) {
    registerTextClasses();
    TLOJANCode code;
    code.setJANCode(QStringLiteral("4901234567894"));
    code.setShowFrame(true);
    // Built and loaded directly, without the designer or history, so only the rendering of the
    // pages is exercised.
    TfrmJANCodeProperty dialog(false);
    dialog.load(code);
    dialog.show();
    auto* tabs = dialog.findChild<QTabWidget*>();
    QDir().mkpath(test::outputFolder());
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        // Lets the newly chosen page lay out and paint before it is grabbed.
        QApplication::processEvents();
        const QImage shot = dialog.grab().toImage();
        // A width over 200 shows the grab holds a laid-out dialog rather than an empty image.
        EXPECT_GT(shot.width(), 200);
        // Files are numbered from 1, one per page, in the shared test output folder.
        EXPECT_TRUE(shot.save(test::outputFolder() + QStringLiteral("/jan_dialog_page%1.png").arg(page + 1)));
    }
    dialog.reject();
}

TEST_F(JanDialog, thePositionPageAndOtherColourAreWrittenAsOneStep) {
    code->setJANCode(QStringLiteral("4901234567894"));
    // The scripted answer is handed to the colour request that the other-colour button below
    // makes.
    ui.answerColor(0x336699);
    EXPECT_TRUE(edit(*code, [&](TfrmJANCodeProperty& d) {
        d.findChild<GridColorButton*>(QStringLiteral("btnTextColor"))->click();
        TfrmColorGrid::instance().otherColorButton()->click();
        auto* position = d.findChild<PositionPanel*>(QStringLiteral("position"));
        position->leftBox()->setValue(120);
        position->angleBox()->setValue(90);
        position->dontPrintBox()->setChecked(true);
        pressOk(d);
    }));
    EXPECT_EQ(code->font().color(), 0x336699);
    EXPECT_EQ(code->left(), 120);
    EXPECT_EQ(code->angle(), 90);
    EXPECT_TRUE(code->dontPrint());
    // The colour from the other-colour chooser and the three position values all land in one
    // history entry.
    EXPECT_EQ(context.history().count(), 1);
}

}  // namespace
}  // namespace poremi
