// The paper selection on every genre and every page of the paper editor at 800 × 600 on a real
// X server, kept as pictures for a person to look at (clipped texts, missing glyphs, misplaced
// controls).

#include "paper/dialogs/paper_editor.h"
#include "paper/dialogs/paper_layout_page.h"
#include "paper/dialogs/paper_select_dialog.h"
#include "tests/poremi_paper_dialogs/paper_dialog_fixture.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// Saves pictures of the paper selection dialog on each genre and of each page of the paper editor,
// so a person can look at them. shoot sets each window to 800 × 600, shows it, waits briefly,
// grabs the window from its screen and writes a PNG into the output folder. Each test first
// asserts that the platform is xcb, so it fails with a message instead of saving pictures on
// another platform. The editor test walks the pages with next and back, returning to the layout
// page to reach the free page, once in each mode.
class PaperDialogScreenshotsUnderX : public test::PaperDialogTest {
protected:
    void shoot(QWidget& window, const QString& name) {
        window.resize(800, 600);
        window.show();
        // The wait gives the shown window time to be painted before it is grabbed.
        QTest::qWait(200);
        const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
        QDir().mkpath(test::outputFolder());
        ASSERT_TRUE(shot.save(test::outputFolder() + QLatin1Char('/') + name + QStringLiteral(".png")));
        // Dividing by the device pixel ratio compares the logical size, so a high-density screen
        // still gives 800 × 600.
        EXPECT_EQ(shot.size() / shot.devicePixelRatio(), QSize(800, 600));
    }
};

TEST_F(PaperDialogScreenshotsUnderX, TheSelectionOnEveryGenre) {
    ASSERT_EQ(QGuiApplication::platformName(), u"xcb") << "needs an X server";
    TfrmPaperSelect dialog(*db, setup(true));
    dialog.search(QStringLiteral("けーす"));
    shoot(dialog, QStringLiteral("paper_select_genre0_search"));
    // Genres 1 to 6 are each selected and shot; genre 0 was shot above with the search text
    // applied.
    for (int genre = 1; genre < 7; ++genre) {
        dialog.selectGenre(genre);
        // Only genre 5 is shot in landscape.
        if (genre == 5) dialog.setLandscape(true);
        shoot(dialog, QStringLiteral("paper_select_genre%1").arg(genre));
    }
}

TEST_F(PaperDialogScreenshotsUnderX, EveryPageOfTheEditor) {
    ASSERT_EQ(QGuiApplication::platformName(), u"xcb") << "needs an X server";
    for (const bool advanced : {false, true}) {
        PaperEditor editor(*db, db->getPaper(db->indexOfPaper(QStringLiteral("ラベル小"))), true, setup(advanced));
        const QString mode = advanced ? QStringLiteral("_advanced") : QString();
        shoot(editor, QStringLiteral("paper_editor_1_name") + mode);
        editor.next();
        shoot(editor, QStringLiteral("paper_editor_2_layout") + mode);
        editor.next();
        shoot(editor, QStringLiteral("paper_editor_3_matrix") + mode);
        // Going back to the layout page and choosing free makes the next step open the free page
        // instead of the matrix page.
        editor.back();
        editor.layoutPage().choose(false);
        editor.next();
        shoot(editor, QStringLiteral("paper_editor_4_free") + mode);
    }
}

}  // namespace
}  // namespace poremi
