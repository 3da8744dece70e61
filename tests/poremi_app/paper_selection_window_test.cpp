// Paper selection from the main window: "用紙選択(&L)..." and the menu screen's "用紙を変更"
// open the selection; the chosen paper, its records and the design flag are applied after the
// question about designs; a free layout of three labels drawn on the editor's site is saved,
// is there after a restart and prints its outlines where it was drawn.

#include "app/cli/commands.h"
#include "app/screens/menu_screen.h"
#include "edit/paper_site.h"
#include "objects/picture_face.h"
#include "paper/database/papers.h"
#include "paper/dialogs/face_shape_fields.h"
#include "paper/dialogs/free_layout_page.h"
#include "paper/dialogs/paper_editor.h"
#include "paper/dialogs/paper_layout_page.h"
#include "paper/dialogs/paper_length_box.h"
#include "paper/dialogs/paper_name_page.h"
#include "paper/dialogs/paper_select_dialog.h"
#include "tests/poremi_app/outline_scan.h"
#include "tests/poremi_app/window_fixture.h"
#include "tests/support/modal_answer.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::WindowTest;

// The name the imported maker record and the paper give to the sheet these tests search for.
const QString kSanwa = QStringLiteral("サンワサプライ LB-CDRJP");

TEST_F(WindowTest, TheChosenPaperIsAppliedAfterTheQuestionAboutDesigns) {
    window->startWith(QString());
    ASSERT_TRUE(window->action(QStringLiteral("actSelectPaper"))->isEnabled());
    auto* menu = qobject_cast<TfrmQelMenu*>(window->hostedScreen());
    ASSERT_NE(menu, nullptr);
    auto* change = menu->findChild<QPushButton*>(QStringLiteral("btnPaper"));
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->text(), QStringLiteral("用紙を変更"));
    const QString before = window->document().paper()->paperName();
    // A design on label 1, so changing paper has designs to ask about.
    test::putBarcode(window->document(), 1);

    // No: the selection stays open, and is cancelled; nothing changes.
    ui.answer(mrNo);
    test::whenShown<TfrmPaperSelect>([](TfrmPaperSelect& dialog) {
        EXPECT_EQ(dialog.selectedPaper()->paperName(), QStringLiteral("A4 CDラベル 2面 (内径41mm)"));
        dialog.selectGenre(0);
        dialog.search(QStringLiteral("lbcdrjp"));
        dialog.selectPaper(kSanwa);
        dialog.accept();
        // After No the dialog is still open and the paper is unchanged; only reject closes it.
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
    });
    change->click();
    EXPECT_EQ(window->document().paper()->paperName(), before);
    // Exactly one question was asked, and its text is the dialog's warning about labels moving.
    ASSERT_EQ(ui.questions().size(), 1);
    EXPECT_EQ(ui.questions().last().text, TfrmPaperSelect::kMovesLabels);

    // Yes: the paper with its maker record; the menu screen shows the first label.
    ui.answer(mrYes);
    test::whenShown<TfrmPaperSelect>([](TfrmPaperSelect& dialog) {
        dialog.search(QStringLiteral("lbcdrjp"));
        dialog.selectPaper(kSanwa);
        dialog.setLandscape(true);
        dialog.accept();
    });
    // The menu action and the menu screen's button open the same selection.
    window->action(QStringLiteral("actSelectPaper"))->trigger();
    TLabelData& document = window->document();
    EXPECT_EQ(document.paper()->paperName(), kSanwa);
    EXPECT_TRUE(document.paper()->landscape());
    EXPECT_EQ(document.extraPaperInfo().company(), QStringLiteral("サンワサプライ"));
    // Choosing the paper with Yes turns on separate designs, keeps label 1's design and makes
    // label 0 the current one.
    EXPECT_TRUE(document.separatelyDesign());
    EXPECT_EQ(document.currentLabelNo(), 0);
    EXPECT_TRUE(document.hasLabelData(1));
    EXPECT_EQ(window->hostedScreen()->kind(), ScreenKind::Menu);
    // The recent list now names it.
    THistoryManager recent;
    // Reads the list of used papers through the same registry key, so the new paper must be its
    // first item.
    recent.setRegistryKey(QStringLiteral("$(UsedPaperHistory)"));
    EXPECT_EQ(recent.items().value(0), kSanwa);
}

TEST_F(WindowTest, TheExtendedSelectionIsShownOnlyWithTheSpecialMenu) {
    // The special action stays hidden until advanced paper mode is switched on.
    EXPECT_FALSE(window->action(QStringLiteral("actAdvancedPaper"))->isVisible());
    window->setAdvancedPaperMode(true);
    EXPECT_TRUE(window->advancedPaperMode());
    // The handler is registered before selectPaper opens the modal dialog, so it runs while the
    // dialog is shown.
    test::whenShown<TfrmPaperSelect>([](TfrmPaperSelect& dialog) {
        EXPECT_TRUE(dialog.button(QStringLiteral("btnExFunc"))->isVisibleTo(&dialog));
        EXPECT_TRUE(dialog.button(QStringLiteral("btnEdit"))->isEnabled());
        dialog.reject();
    });
    window->startWith(QString());
    window->selectPaper();
}

// Coordinates are logical and converted by logToPixel; the midway move gives the site a motion
// between press and release, as a real drag has.
void dragOnSite(TPaperSite& site, QPoint from, QPoint to) {
    QTest::mousePress(&site, Qt::LeftButton, {}, site.logToPixel(from));
    QTest::mouseMove(&site, site.logToPixel((from + to) / 2));
    QTest::mouseMove(&site, site.logToPixel(to));
    QTest::mouseRelease(&site, Qt::LeftButton, {}, site.logToPixel(to));
}

TEST_F(WindowTest, AFreeLayoutDrawnOnTheSiteSurvivesARestartAndPrintsItsOutlines) {
    const QString name = QStringLiteral("三枚のラベル");
    std::vector<TRect> drawn;
    {
        TPapersV2& papers = module->papers();
        PaperDialogSetup setup;
        // The editor starts from the database's first paper, and its pages are filled in order:
        // name, then layout, then the free layout.
        PaperEditor editor(papers, papers.getPaper(0), true, setup);
        editor.resize(800, 600);
        editor.show();
        editor.namePage().nameEdit().setText(name);
        editor.namePage().makerCombo().setCurrentText(QStringLiteral("わたし"));
        editor.next();
        editor.layoutPage().choose(false);
        editor.next();
        // The free layout page is reached only through the two next() calls above.
        TfrmEditPaper40& page = editor.freePage();
        // The centred label dragged to the top, two more added and dragged below it, one of
        // them made a disc by its fields.
        dragOnSite(page.site(), QPoint(1050, 1485), QPoint(1050, 600));
        page.addFace();
        dragOnSite(page.site(), QPoint(1050, 1485), QPoint(700, 1600));
        page.addFace();
        page.lengthBox(QStringLiteral("edtWidth")).setValue(800);
        page.lengthBox(QStringLiteral("edtHeight")).setValue(800);
        page.shapeFields().purposeCombo().setCurrentIndex(0);
        dragOnSite(page.site(), QPoint(1000, 1400), QPoint(1500, 2400));
        // The outer rectangles are taken before finish, as drawn, so the database's copy can be
        // compared against them after the restart.
        for (int i = 0; i < 3; ++i) drawn.push_back(page.faceObject(i)->faceInfo().outerRect());
        editor.finish();
        // On failure the texts of every message shown are printed, which gives the reason the
        // editor refused.
        ASSERT_EQ(editor.result(), QDialog::Accepted) << ui.texts().join(u'|').toStdString();
        TfrmPaperSelect dialog(papers, setup);
        // Saving through the selection dialog stores the paper in the database and selects it.
        dialog.saveEditedPaper(editor.editedPaper());
        ASSERT_NE(dialog.selectedPaper(), nullptr);
        EXPECT_EQ(dialog.selectedPaper()->paperName(), name);
    }
    // The program ends and starts again.
    window.reset();
    module->closePapers();
    FrameEnvironment env;
    // The same program and user folders as before, so the new module opens the database the editor
    // wrote.
    env.executablePath = root + QStringLiteral("/program/poremi");
    env.appDataFolder = root + QStringLiteral("/user");
    env.version = QVersionNumber({0, 1, 0, 0});
    module.reset();
    module = std::make_unique<MainDataModule>(env);
    module->openPapers();
    const int index = module->papers().indexOfPaper(name);
    ASSERT_GE(index, 0);
    const TPaperInfo& saved = module->papers().getPaper(index);
    ASSERT_EQ(saved.getFaceCount(), 3);
    // Each face comes back with exactly the rectangle it was drawn with.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(saved.getFaceOuterRect(i), drawn[std::size_t(i)]) << i;
    EXPECT_GT(drawn[0].top, 0);
    // The first label was dragged up from the centre, so it lies wholly above the second.
    EXPECT_LT(drawn[0].bottom, drawn[1].top);

    const QString lbx = document(QStringLiteral("three.lbx"));
    const QString pdf = document(QStringLiteral("three.pdf"));
    // The commands' stdout is captured and discarded to keep the test output clean of their
    // report.
    testing::internal::CaptureStdout();
    EXPECT_EQ(runNewDocumentCommand({lbx, QStringLiteral("--paper"), name}), 0);
    EXPECT_EQ(runPrintCommand({lbx, QStringLiteral("--pdf"), pdf, QStringLiteral("--outlines")}), 0);
    testing::internal::GetCapturedStdout();
    const QImage page = test::rasterisedPdf(pdf);
    ASSERT_FALSE(page.isNull());
    for (int i = 0; i < 3; ++i) {
        const TRect r = drawn[std::size_t(i)];
        const QPointF centre((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
        const struct {
            QPointF expected;
            bool horizontal;
        } edges[] = {{QPointF(r.left, centre.y()), true}, {QPointF(r.right, centre.y()), true},
                     {QPointF(centre.x(), r.top), false}, {QPointF(centre.x(), r.bottom), false}};
        for (const auto& e : edges) {
            const double wanted = e.horizontal ? e.expected.x() : e.expected.y();
            // Outlines are probed at the middle of each edge of the drawn rectangle; a tolerance
            // of 1.0 is 0.1 mm, two pixels at 508 dpi.
            EXPECT_LE(std::abs(test::lineAt(page, e.expected, e.horizontal) - wanted), 1.0)
                << "label " << i + 1 << " edge at " << wanted;
        }
    }
}

}  // namespace
}  // namespace poremi
