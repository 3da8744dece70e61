// The print dialog as a user works it: modes and marks, the kept state, the message when no
// face is marked, and the adjustment remembered per destination.

#include "paper/paper_info.h"
#include "print/dialog/print_dialog.h"
#include "print/dialog/sheet_mark_view.h"
#include "tests/support/frame_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// The sheet allows 450 across for each column and 350 down for each row, plus 100 in each
// direction: 2 x 2 gives 1000 x 800, and 3 x 1 gives 1450 x 450.
std::unique_ptr<TMatrixPaperInfo> gridPaper(int columns, int rows) {
    auto paper = std::make_unique<TMatrixPaperInfo>();
    paper->setPaperName(QStringLiteral("四角"));
    paper->setPhysicalSize(100 + columns * 450, 100 + rows * 350);
    paper->setFaceCountX(columns);
    paper->setFaceCountY(rows);
    paper->setFaceWidth(400);
    paper->setFaceHeight(300);
    paper->setLeftOffset(50);
    paper->setTopOffset(50);
    paper->setRightMargin(50);
    paper->setBottomMargin(50);
    return paper;
}

// Every dialog in one test shares the fixture's state, so a dialog opened after another sees what
// the first one kept.
class PrintDialogTest : public test::FrameTest {
protected:
    // The match is on the full text, mnemonic ampersand included, and it must be exact. A missing
    // control is recorded as a test failure, and nullptr is returned.
    template <class T>
    static T* control(QDialog& dialog, const QString& text) {
        for (T* child : dialog.findChildren<T*>())
            if (child->text() == text) return child;
        ADD_FAILURE() << "no control " << text.toStdString();
        return nullptr;
    }
    static SheetMarkView* view(QDialog& dialog) { return dialog.findChild<SheetMarkView*>(); }
    // The index follows findChildren order. The tests rely on index 0 being top, 1 left and 2
    // width scale.
    static QDoubleSpinBox* spin(QDialog& dialog, int index) { return dialog.findChildren<QDoubleSpinBox*>().at(index); }
    // Only a press is sent, with no release. The position is in the view's own coordinates, taken
    // from where the view draws the face.
    static void clickFace(QDialog& dialog, int face) {
        SheetMarkView* sheet = view(dialog);
        const QPointF at = sheet->facePosition(face);
        QMouseEvent press(QEvent::MouseButtonPress, at, sheet->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(sheet, &press);
    }
    // Pending events are handled after show, so the dialog is laid out before any face position is
    // read or clicked.
    static void showDialog(QDialog& dialog) {
        dialog.resize(700, 420);
        dialog.show();
        QCoreApplication::processEvents();
    }
    static void start(QDialog& dialog) { control<QPushButton>(dialog, QStringLiteral("印刷開始"))->click(); }

    // A 2 x 2 grid gives four faces.
    PrintDialogState state;
    std::unique_ptr<TMatrixPaperInfo> paper = gridPaper(2, 2);
};

TEST_F(PrintDialogTest, SelectedFacesAreMarkedOnTheSheetAndKept) {
    {
        // The dialog lives in its own block, so it is destroyed before the next one is built from
        // the same state.
        PrintDialog dialog(*paper, {}, false, state, frame->settingsKey());
        showDialog(dialog);
        // All faces: the sheet shows every face marked and ignores the mouse.
        clickFace(dialog, 3);
        EXPECT_FALSE(view(dialog)->isMarked(3));
        EXPECT_FALSE(control<QCheckBox>(dialog, QStringLiteral("印刷ラベルで連続させる"))->isEnabled());

        control<QRadioButton>(dialog, QStringLiteral("指定ラベル(&S)"))->click();
        // Switching to selected faces marks face 0 when nothing is marked. Clicking 0 again below
        // unmarks it, which leaves only face 2.
        EXPECT_TRUE(view(dialog)->isMarked(0)) << "a face is marked when none was";
        clickFace(dialog, 2);
        clickFace(dialog, 0);
        control<QCheckBox>(dialog, QStringLiteral("印刷ラベルで連続させる"))->click();
        dialog.grab().save(test::outputFolder() + QStringLiteral("/print_dialog.png"));
        start(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const TPrintSpec spec = dialog.spec();
        EXPECT_FALSE(spec.allFaces);
        EXPECT_EQ(spec.faceSelection, (std::vector<bool>{false, false, true, false}));
        EXPECT_TRUE(spec.countSelectedOnly);
        EXPECT_FALSE(dialog.calibrationRequested());
    }
    // The dialog is rebuilt from the same state, so the mode and the mark on face 2 come back.
    PrintDialog again(*paper, {}, false, state, frame->settingsKey());
    EXPECT_TRUE(control<QRadioButton>(again, QStringLiteral("指定ラベル(&S)"))->isChecked());
    EXPECT_TRUE(view(again)->isMarked(2));
    EXPECT_FALSE(view(again)->isMarked(0));

    // Another paper forgets the marks.
    const auto other = gridPaper(3, 1);
    // The 3 x 1 paper has a different face count. The kept marks are dropped, and face 0 is marked
    // again as the first face.
    PrintDialog third(*other, {}, false, state, frame->settingsKey());
    EXPECT_EQ(view(third)->firstMarkedFace(), 0);
}

// The start label and the sheet count labels from 1, as the sheets do; the job still counts
// faces from 0.
TEST_F(PrintDialogTest, LabelNumbersStartAtOne) {
    PrintDialog dialog(*paper, {}, false, state, frame->settingsKey());
    showDialog(dialog);
    // The spin box runs from 1 to the four faces of the grid. Choosing label 3 is kept, and passed
    // on, as face index 2.
    auto* first = dialog.findChild<QSpinBox*>(QStringLiteral("StartLabelNumber"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->minimum(), 1);
    EXPECT_EQ(first->maximum(), 4);
    EXPECT_EQ(first->value(), 1);
    // The caption's first word is the one-based label number.
    EXPECT_EQ(view(dialog)->faceCaption(0).section(u' ', 0, 0), QStringLiteral("1"));
    EXPECT_EQ(view(dialog)->faceCaption(3).section(u' ', 0, 0), QStringLiteral("4"));
    first->setValue(3);
    start(dialog);
    EXPECT_EQ(state.firstFace, 2);
    EXPECT_EQ(dialog.spec().firstFace, 2);
}

TEST_F(PrintDialogTest, NoMarkedFaceIsRefused) {
    // The scripted interface records each message shown, so the refusal text can be checked.
    test::ScriptedUserInterface ui;
    PrintDialog dialog(*paper, {}, false, state, frame->settingsKey());
    showDialog(dialog);
    control<QRadioButton>(dialog, QStringLiteral("指定ラベル(&S)"))->click();
    // This click unmarks the face that was marked automatically, leaving no face marked.
    clickFace(dialog, 0);
    ASSERT_EQ(view(dialog)->firstMarkedFace(), -1);
    start(dialog);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("印刷するラベルが一つもありません")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The dialog stays open, not accepted, and the mode is not stored in the state.
    EXPECT_FALSE(state.selectedFaces) << "nothing is kept from a refused start";
}

// A kept count-selected-only flag does not carry into an all-faces job. The dialog is started
// without being shown.
TEST_F(PrintDialogTest, AllFacesIgnoreCountingOnlySelectedFaces) {
    state.selectedFaces = false;
    state.countSelectedOnly = true;
    PrintDialog dialog(*paper, {}, false, state, frame->settingsKey());
    start(dialog);
    EXPECT_TRUE(dialog.spec().allFaces);
    EXPECT_FALSE(dialog.spec().countSelectedOnly);
}

TEST_F(PrintDialogTest, WithoutPrintersOffersAPdfFile) {
    PrintDialog dialog(*paper, {}, false, state, frame->settingsKey());
    // With an empty printer list, the only destination is the PDF file entry.
    auto* destination = dialog.findChild<QComboBox*>();
    ASSERT_EQ(destination->count(), 1);
    EXPECT_EQ(dialog.destination(), QStringLiteral("PDFファイル"));
}

TEST_F(PrintDialogTest, AdjustmentIsRememberedPerDestination) {
    const QStringList printers{QStringLiteral("Office"), QStringLiteral("Home")};
    {
        PrintDialog dialog(*paper, printers, false, state, frame->settingsKey());
        auto* destination = dialog.findChild<QComboBox*>();
        destination->setCurrentIndex(1);
        // The spin boxes take millimetres and a percentage. Left 1.5 and top -0.5 become an offset
        // of (15, -5) in tenths of a millimetre, and 0.25 % becomes a scale of 1.0025.
        spin(dialog, 0)->setValue(-0.5);  // top
        spin(dialog, 1)->setValue(1.5);   // left
        spin(dialog, 2)->setValue(0.25);  // width scale
        control<QPushButton>(dialog, QStringLiteral("位置調整用シートを印刷"))->click();
        EXPECT_TRUE(dialog.calibrationRequested());
        EXPECT_EQ(dialog.spec().offset, QPoint(15, -5));
        EXPECT_DOUBLE_EQ(dialog.spec().scaleX, 1.0025);
    }
    // The reopened dialog returns to Home with its values. Office was never set, so it shows
    // zeros, and switching back to Home restores its values.
    PrintDialog dialog(*paper, printers, false, state, frame->settingsKey());
    EXPECT_EQ(dialog.destination(), QStringLiteral("Home")) << "the destination is kept";
    EXPECT_DOUBLE_EQ(spin(dialog, 1)->value(), 1.5);
    dialog.findChild<QComboBox*>()->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(spin(dialog, 0)->value(), 0.0);
    EXPECT_DOUBLE_EQ(spin(dialog, 1)->value(), 0.0);
    dialog.findChild<QComboBox*>()->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(spin(dialog, 0)->value(), -0.5);
    EXPECT_DOUBLE_EQ(spin(dialog, 2)->value(), 0.25);
}

}  // namespace
}  // namespace poremi
