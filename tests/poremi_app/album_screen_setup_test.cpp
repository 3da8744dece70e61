// The album screens as the application opens them: the text dialog's folder import drops the
// empty album lines, and the album screen works on the user's database.

#include "app/module/album_screen_setup.h"
#include "app/module/main_data_module.h"
#include "music/albums.h"
#include "music/albumscreen/album_screen.h"
#include "music/bulkedit/dialogs/input_replace_dialog.h"
#include "tests/poremi_app/command_line_module.h"
#include "tests/support/modal_answer.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace poremi {
namespace {

class AlbumScreenSetup : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = test::freshFolder(QStringLiteral("album_screen_setup"));
        module_ = test::commandLineModule(folder_, folder_ + QStringLiteral("/user"));
    }
    QString folder_;
    std::unique_ptr<MainDataModule> module_;
    test::ScriptedUserInterface ui_;
};

TEST_F(AlbumScreenSetup, TheFolderImportDropsAnEmptyAlbumTitleLine) {
    const QString music = folder_ + QStringLiteral("/music");
    ASSERT_TRUE(QDir().mkpath(music));
    for (const QString& name : {QStringLiteral("(歌手)一.mp3"), QStringLiteral("(歌手)二.mp3")}) {
        QFile file(music + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not audio");
    }
    ui_.answerFile(music + QStringLiteral("/(歌手)一.mp3"));
    const std::optional<QStringList> lines =
        makeTextMusicImports()->importLines(TextMusicImports::Source::Folder, nullptr);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 3) << lines->join(u'|').toStdString();
    EXPECT_EQ(lines->at(0), QStringLiteral("歌手"));
    EXPECT_TRUE(lines->at(1).startsWith(QStringLiteral("1."))) << lines->at(1).toStdString();
}

TEST_F(AlbumScreenSetup, TheAlbumScreenWorksOnTheUsersDatabaseAndCancelGivesNoLines) {
    test::whenShown<TfrmAlbumData>([](TfrmAlbumData& screen) {
        EXPECT_EQ(screen.model().recordLabel(), QStringLiteral("1/1"));
        screen.titleBox()->setText(QStringLiteral("入力"));
        screen.model().editCopy().setTitle(QStringLiteral("入力"));
        screen.reject();
    });
    EXPECT_FALSE(makeTextMusicImports()->importLines(TextMusicImports::Source::Album, nullptr));
    const QString database = albumScreenServices().databaseFile;
    EXPECT_TRUE(database.startsWith(folder_ + QStringLiteral("/user"))) << database.toStdString();
    TAlbums albums;
    albums.open(database, true);
    ASSERT_EQ(albums.count(), 1);
    EXPECT_EQ(albums.album(0).title(), QStringLiteral("入力"));
}

// "文字置換え" opens the bulk-edit replace dialog on the album's lines.
TEST_F(AlbumScreenSetup, TheScreensReplaceUsesTheInputReplaceDialog) {
    const AlbumScreenServices services = albumScreenServices();
    ASSERT_TRUE(services.replaceLines);
    test::whenShown<TfrmInputReplace>([](TfrmInputReplace& dialog) {
        EXPECT_EQ(dialog.values().size(), 3);
        dialog.searchEdit()->setText(QStringLiteral("うた"));
        dialog.replacementEdit()->setText(QStringLiteral("歌"));
        dialog.replaceButton()->click();
        dialog.accept();
    });
    const std::optional<QStringList> lines =
        services.replaceLines({QStringLiteral("夏のうた"), QStringLiteral("歌手"), QStringLiteral("ウタ\t3:00\t\t")}, nullptr);
    ASSERT_TRUE(lines);
    // Vague replacing takes katakana for hiragana.
    EXPECT_EQ(*lines, QStringList({QStringLiteral("夏の歌"), QStringLiteral("歌手"), QStringLiteral("歌\t3:00\t\t")}));
}

}  // namespace
}  // namespace poremi
