// The folder import's window: it reads every file, and its cancel button stops the import
// without touching the music information.

#include "music/dialogs/music_folder_progress.h"
#include "music/music_info.h"
#include "tests/support/test_environment.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressDialog>
#include <gtest/gtest.h>

namespace poremi {
namespace {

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

TEST(MusicFolderProgress, ReadsEveryFile) {
    const QString folder = test::freshFolder(QStringLiteral("folder_progress_all"));
    TMusicInfo info;
    EXPECT_TRUE(importMusicFolderWithProgress(folder, makeFiles(folder, 30), false, info));
    EXPECT_EQ(info.count(), 30);
    EXPECT_EQ(info.item(29).title, QStringLiteral("30 Song"));
}

TEST(MusicFolderProgress, CancelStopsTheImport) {
    const QString folder = test::freshFolder(QStringLiteral("folder_progress_cancel"));
    const QStringList files = makeFiles(folder, 30);
    bool clicked = false;
    // Runs at the first moment the import lets events through.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(widget)) {
                progress->cancel();
                clicked = true;
            }
    });
    TMusicInfo info;
    info.setTitle(QStringLiteral("kept"));
    EXPECT_FALSE(importMusicFolderWithProgress(folder, files, false, info));
    EXPECT_TRUE(clicked);
    EXPECT_EQ(info.count(), 0);
    EXPECT_EQ(info.title(), QStringLiteral("kept"));
}

}  // namespace
}  // namespace poremi
