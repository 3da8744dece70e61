// The paper editor driven offscreen: a new user paper's name and the first page's checks, the
// order of the pages, the matrix page's defaults and finishing checks, the free page's labels
// moved on the draw site, a user paper from a gLabels template, and the maintenance tools.

#include "base/user_interface.h"
#include "edit/paper_site.h"
#include "objects/picture_face.h"
#include "paper/dialogs/edit_purpose_dialog.h"
#include "paper/dialogs/face_shape_fields.h"
#include "paper/dialogs/free_layout_page.h"
#include "paper/dialogs/glabels_choice_dialog.h"
#include "paper/dialogs/matrix_layout_page.h"
#include "paper/dialogs/paper_editor.h"
#include "paper/dialogs/paper_layout_page.h"
#include "paper/dialogs/paper_length_box.h"
#include "paper/dialogs/paper_maintenance_menu.h"
#include "paper/dialogs/paper_name_page.h"
#include "paper/dialogs/paper_select_dialog.h"
#include "paper/dialogs/text_lines_dialog.h"
#include "tests/poremi_paper_dialogs/paper_dialog_fixture.h"
#include "tests/support/modal_answer.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::PaperDialogTest;

// Drives the paper editor, the selection dialog and the maintenance menu offscreen against the
// shared database, which holds the selection rows and a 2 × 2 paper "4面ラベル". Messages, questions
// and file choices go through the fixture's ui: it records each text, so ui.texts().last() is the
// latest message, and ui.answer and ui.answerFile set the replies in advance. whenShown registers
// code that runs on a dialog of the given type once it is shown. Lengths are in tenths of a
// millimetre, and the editor's pages are reached in order with next and back, or skipped with
// finish.
const TPaperInfo& paperNamed(const TPapersV2& db, const QString& name) { return db.getPaper(db.indexOfPaper(name)); }

// The length boxes take tenths of a millimetre and show millimetres, so 233 reads "23.3" and 700
// reads "70".
void setLength(PaperLengthBox& box, int units) { box.setValue(units); }

TEST_F(PaperDialogTest, ANewPaperGetsTheFirstFreeUserNameAndTheFirstPageChecksIt) {
    // The third argument makes the editor treat the paper as new, so it suggests the first free
    // user name instead of the copied paper's name.
    PaperEditor editor(*db, paperNamed(*db, QStringLiteral("4面ラベル")), true, setup());
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("用紙の編集・登録-1/3-用紙名の登録"));
    TfrmEditPaper10& page = editor.namePage();
    EXPECT_EQ(page.nameEdit().text(), QStringLiteral("ユーザー用紙1"));
    EXPECT_FALSE(page.nameEdit().isReadOnly());
    // The sheet combo shows A4 because the copied paper is 2100 × 2970.
    EXPECT_EQ(page.sheetCombo().currentText(), QStringLiteral("A4"));
    EXPECT_EQ(page.makerCombo().currentText(), QStringLiteral("未設定"));
    const struct {
        const char16_t* name;
        const char16_t* maker;
        const char16_t* group;
        QString message;
    } cases[] = {
        {u"", u"m", u"g", QStringLiteral("用紙名を入力してください")},
        {u"新しい用紙", u"", u"g", QStringLiteral("メーカー名を入力してください")},
        {u"新しい用紙", u"m", u"", QStringLiteral("用紙の用途を入力してください")},
        {u"わたしの用紙", u"m", u"g", QStringLiteral("この用紙名は、すでに登録されています")},
    };
    for (const auto& c : cases) {
        page.nameEdit().setText(QString::fromUtf16(c.name));
        page.makerCombo().setCurrentText(QString::fromUtf16(c.maker));
        page.groupCombo().setCurrentText(QString::fromUtf16(c.group));
        // Neither next nor finish gets past a failing first page: the editor stays on the name
        // page, the dialog is not accepted, and the message is the last text shown.
        editor.next();
        EXPECT_EQ(editor.position(), PaperEditor::NamePage);
        EXPECT_EQ(ui.texts().last(), c.message);
        editor.finish();
        EXPECT_EQ(editor.result(), QDialog::Rejected);
    }
    // The sheet combo follows the size, and a form sets the size.
    setLength(page.widthBox(), 1820);
    setLength(page.heightBox(), 2570);
    EXPECT_EQ(page.sheetCombo().currentText(), QStringLiteral("B5"));
    setLength(page.heightBox(), 2571);
    EXPECT_EQ(page.sheetCombo().currentText(), QStringLiteral("その他"));

    page.nameEdit().setText(QStringLiteral("新しい用紙"));
    page.makerCombo().setCurrentText(QStringLiteral("わたし"));
    page.groupCombo().setCurrentText(QStringLiteral("CD・DVDラベル"));
    // Finishing from the first page is accepted without visiting the layout pages, and the copy
    // keeps its four faces while taking the size typed on the page.
    editor.finish();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    const PaperEditorResult made = editor.editedPaper();
    EXPECT_EQ(made.paper->paperName(), QStringLiteral("新しい用紙"));
    EXPECT_FALSE(made.paper->readOnly());
    EXPECT_EQ(made.paper->physicalHeight(), 2571);
    EXPECT_EQ(made.paper->getFaceCount(), 4);
    // The extra information carries the maker and the name typed on the first page.
    EXPECT_EQ(made.extra->company(), QStringLiteral("わたし"));
    EXPECT_EQ(made.extra->paperName(), QStringLiteral("新しい用紙"));
}

TEST_F(PaperDialogTest, AnEditedPapersNameStays) {
    // Opened as an existing paper, the name cannot be changed, importing is off, and the maker
    // comes from the paper's extra information ("Me").
    PaperEditor editor(*db, paperNamed(*db, QStringLiteral("わたしの用紙")), false, setup());
    EXPECT_EQ(editor.namePage().nameEdit().text(), QStringLiteral("わたしの用紙"));
    EXPECT_TRUE(editor.namePage().nameEdit().isReadOnly());
    EXPECT_FALSE(editor.namePage().importButton().isEnabled());
    EXPECT_EQ(editor.namePage().makerCombo().currentText(), QStringLiteral("Me"));
    editor.finish();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
}

TEST_F(PaperDialogTest, PagesFollowTheChosenLayout) {
    PaperEditor editor(*db, paperNamed(*db, QStringLiteral("4面ラベル")), true, setup());
    editor.namePage().makerCombo().setCurrentText(QStringLiteral("わたし"));
    editor.next();
    ASSERT_EQ(editor.position(), PaperEditor::LayoutPage);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("用紙の編集・登録-2/3-ラベルのレイアウト"));
    // The layout page starts on the matrix choice because the copied paper is a matrix paper.
    EXPECT_TRUE(editor.layoutPage().matrixChosen());
    editor.next();
    EXPECT_EQ(editor.position(), PaperEditor::MatrixPage);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("用紙の編集・登録-3/3-ラベル情報の登録(繰り返しラベル)"));
    // The matrix page is the last page, so the next button is off.
    EXPECT_FALSE(editor.navigationButton(QStringLiteral("btnNext")).isEnabled());
    editor.back();
    EXPECT_EQ(editor.position(), PaperEditor::LayoutPage);
    editor.layoutPage().choose(false);
    editor.next();
    EXPECT_EQ(editor.position(), PaperEditor::FreePage);
    // A free paper without labels starts with one centred label.
    EXPECT_EQ(editor.freePage().paper().getFaceCount(), 1);
    // This is the same centred rect as defaultFreeFace gives for A4.
    EXPECT_EQ(editor.freePage().paper().getFaceRect(0), (TRect{525, 1114, 1575, 1856}));
    editor.back();
    editor.back();
    EXPECT_EQ(editor.position(), PaperEditor::NamePage);
    // On the first page there is nothing to go back to.
    EXPECT_FALSE(editor.navigationButton(QStringLiteral("btnBack")).isEnabled());
    // The layout page keeps the free choice, so two steps forward return to the free page, and the
    // result is a free paper.
    editor.next();
    editor.next();
    editor.finish();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    const PaperEditorResult made = editor.editedPaper();
    EXPECT_NE(dynamic_cast<const TFreePaperInfo*>(made.paper.get()), nullptr);
}

TEST_F(PaperDialogTest, TheMatrixPageStartsFromTheSheetAndRefusesLabelsOffIt) {
    // A free paper's copy has no matrix: the matrix page starts from its defaults.
    TFreePaperInfo start;
    start.setPhysicalSize(2100, 2970);
    start.setPaperName(QStringLiteral("自由"));
    start.setGroupName(QStringLiteral("CD・DVDラベル"));
    PaperEditor editor(*db, start, true, setup());
    editor.namePage().makerCombo().setCurrentText(QStringLiteral("わたし"));
    editor.next();
    editor.layoutPage().choose(true);
    editor.next();
    TfrmEditPaper30& page = editor.matrixPage();
    // These are the A4 defaults of setDefaultMatrixLayout, and the length boxes show them in
    // millimetres.
    EXPECT_EQ(page.paper().getFaceCount(), 6);
    EXPECT_EQ(page.paper().getFaceRect(0), (TRect{233, 148, 933, 890}));
    EXPECT_EQ(page.lengthBox(QStringLiteral("edtLeft")).text(), QStringLiteral("23.3"));
    EXPECT_EQ(page.lengthBox(QStringLiteral("edtFaceWidth")).text(), QStringLiteral("70"));

    // Three columns no longer fit.
    page.columnsBox().setValue(3);
    EXPECT_EQ(page.paper().getFaceCount(), 9);
    editor.finish();
    EXPECT_EQ(ui.texts().last(), QStringLiteral("ラベルが用紙からはみ出しています"));
    EXPECT_EQ(editor.position(), PaperEditor::MatrixPage);
    // Two columns of discs 90 × 70 mm, four rows, 1 mm apart.
    page.columnsBox().setValue(2);
    setLength(page.lengthBox(QStringLiteral("edtLeft")), 150);
    setLength(page.lengthBox(QStringLiteral("edtTop")), 100);
    setLength(page.lengthBox(QStringLiteral("edtFaceWidth")), 900);
    setLength(page.lengthBox(QStringLiteral("edtFaceHeight")), 700);
    setLength(page.lengthBox(QStringLiteral("edtGapX")), 10);
    setLength(page.lengthBox(QStringLiteral("edtGapY")), 10);
    page.rowsBox().setValue(4);
    // Face 7 is in the second column, fourth row: left 150 + 900 + 10 = 1060, right 1960; top 100
    // + 3 × (700 + 10) = 2230, bottom 2930, inside 2100 × 2970.
    EXPECT_EQ(page.paper().getFaceRect(7), (TRect{1060, 2230, 1960, 2930}));
    page.shapeFields().purposeCombo().setCurrentIndex(0);  // CD: round shapes only
    // The CD purpose offers two shapes and shows the hole field, and the saved face is a doughnut
    // with purpose "CD".
    EXPECT_EQ(page.shapeFields().shapeCombo().count(), 2);
    EXPECT_TRUE(page.shapeFields().holeBox().isVisibleTo(&page));
    editor.finish();
    ASSERT_EQ(editor.result(), QDialog::Accepted) << ui.texts().join(u'|').toStdString();
    const PaperEditorResult made = editor.editedPaper();
    const auto* matrix = dynamic_cast<const TMatrixPaperInfo*>(made.paper.get());
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->faceShape(), fsDoughnut);
    EXPECT_EQ(matrix->facePurpose(), QStringLiteral("CD"));
    EXPECT_EQ(matrix->getFaceCount(), 8);
}

TEST_F(PaperDialogTest, OverlappingMatrixLabelsAreAskedAbout) {
    PaperEditor editor(*db, paperNamed(*db, QStringLiteral("4面ラベル")), true, setup());
    editor.namePage().makerCombo().setCurrentText(QStringLiteral("わたし"));
    editor.next();
    editor.next();
    TfrmEditPaper30& page = editor.matrixPage();
    // These values make a passing state that the next three lines change.
    setLength(page.lengthBox(QStringLiteral("edtGapX")), 0);
    setLength(page.lengthBox(QStringLiteral("edtLeft")), 0);
    setLength(page.lengthBox(QStringLiteral("edtFaceWidth")), 1100);
    // Side by side, their bleeds overlap.
    setLength(page.lengthBox(QStringLiteral("edtFaceWidth")), 1000);
    setLength(page.lengthBox(QStringLiteral("edtLeft")), 50);
    // The CDCover purpose hides the hole field.
    page.shapeFields().purposeCombo().setCurrentIndex(1);  // CDCover: square shapes
    EXPECT_FALSE(page.shapeFields().holeBox().isVisibleTo(&page));
    setLength(page.lengthBox(QStringLiteral("edtMargin")), 20);
    // A No answer leaves the dialog rejected; the Yes answer below lets the same overlapping
    // layout through.
    ui.answer(mrNo);
    editor.finish();
    EXPECT_EQ(ui.questions().last().text, QStringLiteral("ラベルが重なっています。よろしいですか？"));
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    ui.answer(mrYes);
    editor.finish();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
}

// A business-card disc (a shape its purpose's list leaves out) and an identifier the purpose
// list does not know stay what they are when other fields are edited.
TEST_F(PaperDialogTest, EditingOtherFieldsKeepsAnUnlistedShapeAndPurpose) {
    // Runs once with a known purpose and once with an identifier the purpose list lacks; both must
    // keep the barrel shape through an unrelated edit.
    for (const char16_t* purpose : {u"CD", u"Unknown"}) {
        auto start = test::fixturePaper({u"名刺CD", u"CD・DVDラベル", nullptr, false, 2});
        start->setFaceShape(fsBarrelCD);
        start->setFacePurpose(QString::fromUtf16(purpose));
        PaperEditor editor(*db, *start, false, setup());
        editor.namePage().makerCombo().setCurrentText(QStringLiteral("わたし"));
        editor.next();
        editor.next();
        TfrmEditPaper30& page = editor.matrixPage();
        EXPECT_EQ(page.shapeFields().shapeCombo().currentText(), QStringLiteral("樽CDラベル"));
        setLength(page.lengthBox(QStringLiteral("edtTop")), 50);
        EXPECT_EQ(page.paper().faceShape(), fsBarrelCD);
        EXPECT_EQ(page.paper().facePurpose(), QString::fromUtf16(purpose));
        editor.finish();
        ASSERT_EQ(editor.result(), QDialog::Accepted) << ui.texts().join(u'|').toStdString();
    }
}

// Maps a point in paper units to the site's widget pixels.
QPoint pixelOf(const TPaperSite& site, QPoint logical) { return site.logToPixel(logical); }

// Drags in paper units: press at from, move through the midpoint and then to the target, and
// release there.
void dragOnSite(TPaperSite& site, QPoint from, QPoint to) {
    QTest::mousePress(&site, Qt::LeftButton, {}, pixelOf(site, from));
    QTest::mouseMove(&site, pixelOf(site, (from + to) / 2));
    QTest::mouseMove(&site, pixelOf(site, to));
    QTest::mouseRelease(&site, Qt::LeftButton, {}, pixelOf(site, to));
}

TEST_F(PaperDialogTest, FreeLabelsAreMovedOnTheSiteAndEditedInTheFields) {
    PaperEditor editor(*db, paperNamed(*db, QStringLiteral("4面ラベル")), true, setup());
    // The editor is shown at a fixed size before any drag, since the drags go through the site's
    // pixel mapping.
    editor.resize(800, 600);
    editor.show();
    editor.namePage().makerCombo().setCurrentText(QStringLiteral("わたし"));
    editor.next();
    editor.layoutPage().choose(false);
    editor.next();
    TfrmEditPaper40& page = editor.freePage();
    TPaperSite& site = page.site();
    ASSERT_EQ(page.paper().getFaceCount(), 1);
    // Deleting the only face leaves it in place, so a free paper keeps at least one face.
    page.deleteFace();
    EXPECT_EQ(page.paper().getFaceCount(), 1);

    // The first label dragged up by 50 mm, then a second label added and its fields typed.
    const TRect start = page.faceObject(0)->faceInfo().faceRect;
    // The drag starts at the centre of the A4 sheet (1050, 1485) and ends 500 higher, which is 50
    // mm; the check allows 15 units for the rounding between pixels and paper units.
    dragOnSite(site, QPoint(1050, 1485), QPoint(1050, 985));
    EXPECT_NEAR(page.faceObject(0)->faceInfo().faceRect.top, start.top - 500, 15);
    // The top field follows the face moved on the site.
    EXPECT_EQ(page.lengthBox(QStringLiteral("edtTop")).value(), page.faceObject(0)->faceInfo().faceRect.top);
    page.addFace();
    EXPECT_EQ(page.currentFace(), 1);
    setLength(page.lengthBox(QStringLiteral("edtTop")), 2200);
    setLength(page.lengthBox(QStringLiteral("edtHeight")), 500);
    // The added face keeps the default left and right of 525 and 1575, and the typed top and
    // height give a bottom of 2200 + 500 = 2700.
    EXPECT_EQ(page.faceObject(1)->faceInfo().faceRect, (TRect{525, 2200, 1575, 2700}));
    page.shapeFields().purposeCombo().setCurrentIndex(0);
    EXPECT_EQ(page.faceObject(1)->faceInfo().faceShape, fsDoughnut);

    // Locked, a drag moves nothing.
    page.lockBox().setChecked(true);
    // The drag starts inside face 1, halfway down its 2200 to 2700 span.
    dragOnSite(site, QPoint(1050, 2450), QPoint(1050, 2000));
    EXPECT_EQ(page.faceObject(1)->faceInfo().faceRect.top, 2200);
    page.lockBox().setChecked(false);

    // A third label over the first: finishing selects it and asks.
    page.addFace();
    // Placing the third face 100 below the first face's top makes them overlap; face 0 is then
    // selected so that finishing has to move the selection.
    setLength(page.lengthBox(QStringLiteral("edtTop")), page.faceObject(0)->faceInfo().faceRect.top + 100);
    page.setCurrentFace(0);
    ui.answer(mrNo);
    editor.finish();
    EXPECT_EQ(ui.questions().last().text, QStringLiteral("ラベルが重なっています。よろしいですか？"));
    // After the No answer the editor selects the overlapping face 2, and the fields below now edit
    // that face.
    EXPECT_EQ(page.currentFace(), 2);
    setLength(page.lengthBox(QStringLiteral("edtLeft")), 0);
    setLength(page.lengthBox(QStringLiteral("edtTop")), 0);
    setLength(page.lengthBox(QStringLiteral("edtWidth")), 300);
    setLength(page.lengthBox(QStringLiteral("edtHeight")), 300);
    editor.finish();
    ASSERT_EQ(editor.result(), QDialog::Accepted) << ui.texts().join(u'|').toStdString();
    const PaperEditorResult made = editor.editedPaper();
    ASSERT_EQ(made.paper->getFaceCount(), 3);
    // Moved to the corner at 300 × 300, face 2 no longer overlaps, so the second finish is
    // accepted.
    EXPECT_EQ(made.paper->getFaceRect(2), (TRect{0, 0, 300, 300}));
    EXPECT_EQ(made.paper->getFaceShape(1), fsDoughnut);
}

TEST_F(PaperDialogTest, AGLabelsTemplateBecomesTheNewPaper) {
    const QString file = QStringLiteral(POREMI_SOURCE_DIR "/tests/fixtures/label-templates/misc-us-templates.xml");
    PaperEditor editor(*db, paperNamed(*db, QStringLiteral("4面ラベル")), true, setup());
    // The file reply answers the editor's open-file question, and the handler below narrows the
    // template list to HandiCD and accepts it.
    ui.answerFile(file);
    test::whenShown<GLabelsChoiceDialog>([](GLabelsChoiceDialog& choice) {
        choice.narrow(QStringLiteral("HandiCD"));
        choice.accept();
    });
    editor.importTemplate();
    ASSERT_EQ(ui.fileQuestions().size(), 1);
    // The import asks once for a file, using this filter.
    EXPECT_EQ(ui.fileQuestions().first().filter, QStringLiteral("gLabelsの用紙定義(*.xml)|*.xml|すべてのファイル(*.*)|*.*"));
    EXPECT_EQ(editor.namePage().nameEdit().text(), QStringLiteral("Neato HandiCD-R"));
    EXPECT_EQ(editor.namePage().makerCombo().currentText(), QStringLiteral("Neato"));
    EXPECT_EQ(editor.namePage().groupCombo().currentText(), QStringLiteral("名刺サイズCDラベル"));
    editor.finish();
    ASSERT_EQ(editor.result(), QDialog::Accepted) << ui.texts().join(u'|').toStdString();
    const PaperEditorResult made = editor.editedPaper();
    // The template gives nine barrel-shaped faces, and the imported paper stays editable.
    EXPECT_EQ(made.paper->getFaceCount(), 9);
    EXPECT_EQ(made.paper->getFaceShape(0), fsBarrelCD);
    EXPECT_FALSE(made.paper->readOnly());

    // Saved through the selection, it is listed as a user paper and chosen.
    TfrmPaperSelect dialog(*db, setup());
    // Saving through the selection switches it to the user genre and selects the saved paper.
    dialog.saveEditedPaper(made);
    EXPECT_EQ(dialog.genre(), kGenreUser);
    ASSERT_NE(dialog.selectedPaper(), nullptr);
    EXPECT_EQ(dialog.selectedPaper()->paperName(), QStringLiteral("Neato HandiCD-R"));

    // A file that is no template file is told and changes nothing.
    PaperEditor other(*db, paperNamed(*db, QStringLiteral("4面ラベル")), true, setup());
    ui.answerFile(QStringLiteral(POREMI_SOURCE_DIR "/tests/fixtures/label-templates/LICENSE"));
    other.importTemplate();
    // A file that cannot be read as templates is reported with the line it failed on, and the name
    // keeps the suggested user name.
    EXPECT_EQ(ui.texts().last(), QStringLiteral("gLabelsの用紙定義ファイルとして読めません（1行目）"));
    EXPECT_EQ(other.namePage().nameEdit().text(), QStringLiteral("ユーザー用紙1"));
}

TEST_F(PaperDialogTest, MaintenanceToolsChangeTheDatabase) {
    TframePaperSelectExFunc menu(*db);
    const QStringList captions = [&] {
        QStringList list;
        for (QAction* action : menu.actions()) list.append(action->text());
        return list;
    }();
    // The menu holds ten tools, with the update information first.
    EXPECT_EQ(captions.size(), 10);
    EXPECT_EQ(captions.first(), QStringLiteral("更新情報(&U)..."));

    test::whenShown<PaperUpdateDialog>([](PaperUpdateDialog& dialog) {
        dialog.numberEdit().setText(QStringLiteral("7"));
        dialog.timeEdit().setText(QStringLiteral("いつか"));
        // The first accept, with an unreadable time, shows a message and leaves the dialog open;
        // only the second, valid accept closes it.
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        dialog.timeEdit().setText(QStringLiteral("2024/05/06 07:08:09"));
        dialog.accept();
    });
    menu.tool(QStringLiteral("actUpdateInfo"))->trigger();
    EXPECT_EQ(ui.texts().last(), QStringLiteral("日付・時間の指定が正しくありません"));
    EXPECT_EQ(db->getUpdateInfo().pprNo(), 7);

    test::whenShown<TfrmEditPurpose>([](TfrmEditPurpose& dialog) {
        dialog.addPurpose();
        dialog.setDisplayName(QStringLiteral("名刺"));
        dialog.setShapeChecked(fsRect, false);
        // The new purpose is added after the others and moved up one place, which is why it ends
        // at index 4 of 6 and takes the identifier NewID1.
        dialog.moveBy(-1);
        dialog.accept();
    });
    menu.tool(QStringLiteral("actPurposes"))->trigger();
    const TPurposeList& purposes = db->purposeList();
    ASSERT_EQ(purposes.count(), 6);
    EXPECT_EQ(purposes[4].id(), QStringLiteral("NewID1"));
    EXPECT_EQ(purposes[4].displayName(), QStringLiteral("名刺"));
    EXPECT_FALSE(purposes[4].shapeMask().allows(fsRect));
    EXPECT_TRUE(purposes[4].shapeMask().allows(fsEllipse));
    // The menu records that the purpose list was changed in the database.
    EXPECT_TRUE(menu.changedDatabase());

    test::whenShown<TextLinesDialog>([](TextLinesDialog& dialog) {
        dialog.editor().setPlainText(QStringLiteral("ない用紙"));
        dialog.accept();
    });
    menu.tool(QStringLiteral("actOrder"))->trigger();
    // An order naming a paper the database lacks is refused with this message.
    EXPECT_EQ(ui.texts().last(), QStringLiteral("Bad paper name"));

    // The Ok reply confirms the question, after which even the user paper is read-only.
    ui.answer(mrOk);
    menu.tool(QStringLiteral("actAllSystem"))->trigger();
    EXPECT_TRUE(paperNamed(*db, QStringLiteral("わたしの用紙")).readOnly());
}

}  // namespace
}  // namespace poremi
