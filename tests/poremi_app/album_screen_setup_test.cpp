// The album screens as the application opens them: the text dialog's folder import drops the
// empty album lines, and the album screen works on the user's database.

#include "app/module/album_screen_setup.h"
#include "app/module/cddb_settings.h"
#include "app/module/main_data_module.h"
#include "music/albums.h"
#include "platform/settings_store.h"
#include "music/albumscreen/album_screen.h"
#include "music/bulkedit/dialogs/input_replace_dialog.h"
#include "music/cddb/dialogs/cddb_dialog.h"
#include "tests/poremi_app/command_line_module.h"
#include "tests/poremi_music_cd/cd_fixtures.h"
#include "tests/poremi_network/fake_http_server.h"
#include "tests/support/modal_answer.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace poremi {
namespace {

class AlbumScreenSetup : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = test::freshFolder(QStringLiteral("album_screen_setup"));
        // Settings of its own, so that the servers a test names stay with it.
        SettingsStore::reopen(folder_ + QStringLiteral("/settings.ini"));
        module_ = test::commandLineModule(folder_, folder_ + QStringLiteral("/user"));
    }
    void TearDown() override {
        module_.reset();
        SettingsStore::reopen();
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

// "CDDB" as the application runs it: the drive is read off the interface thread through the
// transport handed in, the disc is asked of the MusicBrainz server the settings name, and the
// album found comes back with its release, the drive remembered for the next lookup.
TEST_F(AlbumScreenSetup, TheLookupReadsTheDriveAndAsksTheServerOfTheSettings) {
    const QByteArray release = "0b3b0d4e-1111-4222-8333-944455556666";
    test::FakeHttpServer musicBrainz([&release](const test::FakeRequest& request) {
        if (!request.target.startsWith("/ws/2/discid/")) return test::answer(404, "{}");
        return test::answer(200, R"({"releases": [{"id": ")" + release + R"(", "title": "星の盤",
            "artist-credit": [{"name": "星の歌手"}], "media": [{"position": 1, "format": "CD",
            "tracks": [{"title": "ひとつ", "length": 245000}, {"title": "ふたつ"}]}]}]})");
    });
    SettingsCddb settings;
    CddbAccount account = settings.account();
    account.lookupOrder = {DiscService::MusicBrainz};
    account.musicBrainzServer = musicBrainz.url(QString());
    settings.setAccount(account);

    CdDriveAccess drives;
    drives.list = [] { return QList<CdDrive>{{QStringLiteral("/dev/sr7"), QStringLiteral("TEST DRIVE")}}; };
    QStringList opened;
    drives.open = [&opened](const QString& path) -> std::unique_ptr<ScsiTransport> {
        opened.append(path);
        return std::make_unique<test::ReplayTransport>(
            test::ReplayTransport::disc({}, {CdTocTrack{1, 150}, CdTocTrack{2, 18525}}, 36000));
    };
    test::whenShown<TfrmCDDB>([](TfrmCDDB& dialog) {
        dialog.runPage();
        // A lookup that does not end must not leave the modal dialog waiting.
        if (!QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 15000)) dialog.reject();
    });
    QStringList found;
    lookUpAlbumOnline(
        nullptr,
        [&found](const FoundAlbum& album) {
            found << album.releaseId << album.album->title();
            for (int i = 0; i < album.album->trackCount(); ++i)
                found << album.album->tracks()[i].title() + u' ' + album.album->tracks()[i].time();
        },
        drives);
    EXPECT_EQ(found, (QStringList{QString::fromLatin1(release), QStringLiteral("星の盤"), QStringLiteral("ひとつ 4:05"),
                                  QStringLiteral("ふたつ 3:53")}))
        << "a length the release lacks comes from the disc";
    EXPECT_EQ(opened, QStringList{QStringLiteral("/dev/sr7")});
    ASSERT_EQ(musicBrainz.requests().size(), 1);
    EXPECT_EQ(settings.preferredDrive(), QStringLiteral("/dev/sr7"));
}

}  // namespace
}  // namespace poremi
