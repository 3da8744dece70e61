// The album screen's "CDDB取得" through the real CD database dialog, asking a MusicBrainz server
// inside the test (127.0.0.1 only) about the disc of a drive the test makes: the release found
// replaces the shown album and its id is kept beside it.

#include "music/albums.h"
#include "music/albumscreen/album_screen.h"
#include "music/cddb/dialogs/cddb_dialog.h"
#include "music/music_classes.h"
#include "platform/network/network_access.h"
#include "tests/poremi_network/fake_http_server.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_environment.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::FakeRequest;
using test::FakeResponse;

// The release id the fake server returns. The last assertion reads it back from the reopened
// database, which shows that the id was stored beside the album.
constexpr char kReleaseId[] = "0b3b0d4e-1111-4222-8333-944455556666";

// Settings for the dialog. The account lives in a plain field that the test fills before the
// dialog is built, and no preferred drive is named.
class LookupSettings : public CddbSettings {
public:
    CddbAccount account() const override { return account_; }
    void setAccount(const CddbAccount& account) override { account_ = account; }
    QString preferredDrive() const override { return {}; }
    CddbAccount account_;
};

// Only a target holding the disc-id path for "mb-disc", the id the fake drive reports, gets the
// release; any other request gets 404. The release has two tracks, and only the first has a
// length: 245000 ms, shown as 4:05.
FakeResponse oneRelease(const FakeRequest& request) {
    if (!request.target.contains("/ws/2/discid/mb-disc")) return test::answer(404, "{\"error\": \"Not Found\"}");
    return test::answer(200, QByteArray(R"({"releases": [{"id": ")") + kReleaseId + R"(", "title": "星の盤",
        "artist-credit": [{"name": "星の歌手"}], "media": [{"position": 1, "format": "CD", "discs": [{"id": "mb-disc"}],
        "tracks": [{"title": "ひとつ", "length": 245000}, {"title": "ふたつ"}]}]}]})");
}

TEST(AlbumScreenLookup, TheFoundReleaseReplacesTheAlbumAndItsIdIsKept) {
    registerMusicClasses();
    test::ScriptedUserInterface ui;
    test::FakeHttpServer musicBrainz(oneRelease);
    NetworkAccess network(poremiUserAgent(QStringLiteral("0.1")));
    network.setProxy(ProxyChoice::direct());
    LookupSettings settings;
    settings.account_.lookupOrder = {DiscService::MusicBrainz};
    settings.account_.musicBrainzServer = musicBrainz.url(QStringLiteral(""));
    CddbServices cddb;
    cddb.settings = &settings;
    cddb.network = &network;
    cddb.version = QStringLiteral("0.1");
    cddb.drives.list = [] { return QStringList{QStringLiteral("(1) TEST DRIVE")}; };
    cddb.drives.read = [](const QString&) -> std::optional<CddbDriveDisc> {
        // The disc the fake drive reports. Its MusicBrainz id "mb-disc" is what oneRelease answers
        // to, and the second track's time has to come from this disc because the release gives
        // that track no length.
        return CddbDriveDisc{{QStringLiteral("1200f702"), {150, 18525}, 500}, {245, 232},
                             MusicBrainzDisc{QStringLiteral("mb-disc"), QStringLiteral("1 2 36000 150 18525"), 2}};
    };

    AlbumScreenServices services;
    services.databaseFile = test::freshFolder(QStringLiteral("album_screen_lookup")) + QStringLiteral("/Albums.dat");
    services.searchHistory = [] { return QStringList(); };
    services.addSearchHistory = [](const QString&) {};
    // Runs the real dialog in Lookup mode and waits up to 15 seconds for it to be accepted. Only
    // then are the album and release id handed on. If the wait times out, nothing is taken and the
    // title check below fails.
    services.lookUpAlbum = [&cddb](QWidget* parent, const std::function<void(const FoundAlbum&)>& take) {
        TfrmCDDB dialog(cddb, TfrmCDDB::Mode::Lookup, parent);
        dialog.runPage();
        if (QTest::qWaitFor([&] { return dialog.result() == QDialog::Accepted; }, 15000))
            take(FoundAlbum{&dialog.album(), dialog.releaseId()});
    };
    AlbumScreenMemory memory;
    {
        TfrmAlbumData screen(services, memory);
        screen.button(QStringLiteral("CDDB取得"))->click();
        // Anything the scripted UI recorded means the lookup showed a message. The texts are
        // joined into the failure output so the message can be read.
        ASSERT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
        EXPECT_EQ(screen.titleBox()->text(), QStringLiteral("星の盤"));
        const TAlbumInfo& shown = screen.model().editCopy();
        ASSERT_EQ(shown.trackCount(), 2);
        EXPECT_EQ(shown.artist(), QStringLiteral("星の歌手"));
        EXPECT_EQ(shown.tracks()[0].time(), QStringLiteral("4:05"));
        EXPECT_EQ(shown.tracks()[1].time(), QStringLiteral("3:52")) << "a length the release lacks comes from the disc";
        // Leaving the scope destroys the screen, and because reject commits, the found album is in
        // the file before TAlbums reopens it.
        screen.reject();  // Cancel keeps the edits too
    }
    TAlbums albums;
    albums.open(services.databaseFile, true);
    ASSERT_EQ(albums.count(), 1);
    EXPECT_EQ(albums.album(0).title(), QStringLiteral("星の盤"));
    // The id read back from the database was stored with the album when the screen committed.
    EXPECT_EQ(albums.releaseId(0), QString::fromLatin1(kReleaseId));
}

}  // namespace
}  // namespace poremi
