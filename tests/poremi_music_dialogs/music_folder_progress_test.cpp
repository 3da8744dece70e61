// The folder import's window: it reads every file, and its cancel button stops the import
// without touching the music information.

#include "music/dialogs/music_folder_progress.h"
#include "music/music_info.h"
#include "tests/support/test_environment.h"

#include <QtCore/QFile>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressDialog>
#include <gtest/gtest.h>
#include <functional>

namespace poremi {
namespace {

// Writes count files named "1 Song.mp3" to "<count> Song.mp3" into folder, each holding bytes that
// are not audio, and returns their names in that order. A failed open is recorded as a test
// failure, but the loop goes on.
QStringList makeFiles(const QString& folder, int count) {
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names += QStringLiteral("%1 Song.mp3").arg(i + 1);
        QFile out(folder + u'/' + names.last());
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("not audio");
    }
    return names;
}

// With 30 files, item 29 must be "30 Song". A plain text order would put "9 Song" last, so this
// also checks that titles beginning with numbers are ordered by number.
TEST(MusicFolderProgress, ReadsEveryFile) {
    const QString folder = test::freshFolder(QStringLiteral("folder_progress_all"));
    TMusicInfo info;
    EXPECT_TRUE(importMusicFolderWithProgress(folder, makeFiles(folder, 30), false, info));
    EXPECT_EQ(info.count(), 30);
    EXPECT_EQ(info.item(29).title, QStringLiteral("30 Song"));
}

// Cancels the import at the first moment it lets events through, after picture (when given)
// has been told the window.
bool cancelledImport(const QString& folderName, const std::function<void(QProgressDialog&)>& picture = {}) {
    const QString folder = test::freshFolder(folderName);
    const QStringList files = makeFiles(folder, 30);
    bool clicked = false;
    // The zero-delay timer fires only once the import first lets events run, and by then the
    // progress window exists. If the import never processes events, clicked stays false and the
    // test fails.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(widget)) {
                // A failing ASSERT inside picture only returns from picture, so the cancel below
                // still runs.
                if (picture) picture(*progress);
                progress->cancel();
                clicked = true;
            }
    });
    TMusicInfo info;
    info.setTitle(QStringLiteral("kept"));
    // finished must come back false, and info must keep its title with no items, so a cancel
    // leaves the information as it was.
    const bool finished = importMusicFolderWithProgress(folder, files, false, info);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(info.count(), 0);
    EXPECT_EQ(info.title(), QStringLiteral("kept"));
    return !finished;
}

TEST(MusicFolderProgress, CancelStopsTheImport) { EXPECT_TRUE(cancelledImport(QStringLiteral("folder_progress_cancel"))); }

TEST(MusicFolderProgress, WindowUnderX) {
    QDir().mkpath(test::outputFolder());
    EXPECT_TRUE(cancelledImport(QStringLiteral("folder_progress_picture"), [](QProgressDialog& progress) {
        progress.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
        // The 50 ms wait gives the window time to paint before it is grabbed. The file name
        // carries the platform name, so shots from different platforms don't overwrite one
        // another.
        QTest::qWait(50);
        const QImage shot = progress.grab().toImage();
        EXPECT_TRUE(shot.save(test::outputFolder() +
                              QStringLiteral("/music_folder_progress_%1.png").arg(QGuiApplication::platformName())));
    }));
}

}  // namespace
}  // namespace poremi
