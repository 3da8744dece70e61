// The CD database screens against a CDDB server inside the test (127.0.0.1 only): registration,
// lookup with its choices and cancel, submission with its checks, and how they look.

#include "music/cddb/dialogs/cddb_dialog.h"
#include "music/cddb/dialogs/cddb_registration_dialog.h"
#include "platform/network/network_access.h"
#include "tests/poremi_network/fake_http_server.h"
#include "tests/support/dialog_picture.h"
#include "tests/support/scripted_ui.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::FakeHttpServer;
using test::FakeRequest;
using test::FakeResponse;

// Keeps the account in memory. Tests set account_ and preferred directly and read account_ back
// after a dialog saves it.
class MemorySettings : public CddbSettings {
public:
    CddbAccount account() const override { return account_; }
    void setAccount(const CddbAccount& account) override { account_ = account; }
    QString preferredDrive() const override { return preferred; }

    CddbAccount account_;
    QString preferred;
};

// Takes the cmd words split at '+' without percent-decoding. An index past the end gives an empty
// array.
QByteArray queryWord(const FakeRequest& request, int index) {
    const qsizetype start = request.target.indexOf("cmd=") + 4;
    return request.target.mid(start, request.target.indexOf('&', start) - start).split('+').value(index);
}

// Two entries for every disc; the first has no track 2 title, neither has times.
FakeResponse twoEntries(const FakeRequest& request) {
    // The path prefix picks the behaviour. /silent never answers, /nomatch answers 202 to
    // everything, and any POST is an accepted submission.
    if (request.target.startsWith("/silent")) return test::silence();
    if (request.target.startsWith("/nomatch")) return test::answer(200, "202 No match found\r\n");
    if (request.method == "POST") return test::answer(200, "200 OK, submission has been sent.\r\n");
    const QByteArray verb = queryWord(request, 1);
    // By verb: lscat lists two categories, and query always offers two matches (rock, then misc).
    if (verb == "lscat") return test::answer(200, "210 OK, category list follows\r\nblues\r\nrock\r\n.\r\n");
    if (verb == "query")
        return test::answer(200, QStringLiteral("210 Found exact matches\r\nrock 2209e503 歌手 / 第一\r\nmisc 2209e503 歌手 / 第二\r\n.\r\n").toUtf8());
    // A read of category misc gives title 第二, and any other category gives 第一, so a test can tell
    // which match was chosen.
    const QByteArray title = queryWord(request, 2) == "misc" ? "第二" : "第一";
    return test::answer(200, "210 x 2209e503 entry follows\r\nDTITLE=歌手 / " + title + "\r\nTTITLE0=一\r\nTTITLE1=二\r\n.\r\n");
}

class CddbDialogTest : public ::testing::Test {
protected:
    // The CDDB fake answers through twoEntries, and the account points at its cddb.cgi.
    CddbDialogTest() : network(poremiUserAgent(QStringLiteral("0.1"))), server(twoEntries) {
        network.setProxy(ProxyChoice::direct());
        settings.account_.userName = QStringLiteral("taro-yamada");
        settings.account_.mailAddress = QStringLiteral("taro@example.jp");
        settings.account_.server = server.url(QStringLiteral("/~cddb/cddb.cgi"));
        // The tests of both services set their own order; no test asks a real server.
        settings.account_.lookupOrder = {DiscService::Cddb};
        settings.account_.musicBrainzServer = QUrl(QStringLiteral("http://127.0.0.1:1"));
        services.settings = &settings;
        services.network = &network;
        services.version = QStringLiteral("0.1");
        // The drive list and the reader are lambdas over fixture fields, so a test can change
        // drives or hasDisc between steps. readDrives records each drive read. The disc has two
        // tracks of 245 and 232, which the tests expect as 4:05 (4 × 60 + 5) and 3:52.
        services.drives.list = [this] { return drives; };
        services.drives.read = [this](const QString& drive) -> std::optional<CddbDriveDisc> {
            readDrives.append(drive);
            if (!hasDisc) return std::nullopt;
            return CddbDriveDisc{{QStringLiteral("2209e503"), {150, 18725}, 500}, {245, 232}, musicBrainzDisc};
        };
    }

    // Tracks are cleared first, so refilling an album never accumulates tracks. The artist
    // contains "&".
    static void fillAlbum(TAlbumInfo& album, int tracks) {
        album.tracks().clear();
        album.setTitle(QStringLiteral("アルバム"));
        album.setArtist(QStringLiteral("R&B歌手"));
        for (int i = 0; i < tracks; ++i) album.tracks().add().setTitle(QStringLiteral("曲%1").arg(i + 1));
    }
    void setAlbum(TfrmCDDB& dialog, int tracks) {
        TAlbumInfo album;
        fillAlbum(album, tracks);
        dialog.setAlbum(album);
    }
    // The OK button is found by its object name.
    QPushButton* ok(QDialog& dialog) { return dialog.findChild<QPushButton*>(QStringLiteral("OK")); }

    test::ScriptedUserInterface ui;
    NetworkAccess network;
    FakeHttpServer server;
    MemorySettings settings;
    CddbServices services;
    QStringList drives{QStringLiteral("(1) MATSHITA DVD-RAM"), QStringLiteral("(2) PLEXTOR PX-716")};
    bool hasDisc = true;
    QStringList readDrives;
    MusicBrainzDisc musicBrainzDisc{QStringLiteral("mb-disc"), QStringLiteral("1 2 18875 150 18725"), 2};
};

// One release of the disc "mb-disc" (its first track without a length), or two when the path
// says so; any other disc is unknown.
FakeResponse musicBrainzReleases(const FakeRequest& request) {
    const QByteArray release = R"({"id": "%ID%", "title": "MB盤", "artist-credit": [{"name": "MB歌手"}],
        "media": [{"position": 1, "format": "CD", "discs": [{"id": "mb-disc"}],
                   "tracks": [{"title": "いち"}, {"title": "に", "length": 61000}]}]})";
    // Both releases come from one template with %ID% replaced. Their first track has no length,
    // and the second has 61000 ms.
    const QByteArray first = QByteArray(release).replace("%ID%", "0b3b0d4e-1111-4222-8333-944455556666");
    const QByteArray second = QByteArray(release).replace("%ID%", "7f8e9d0c-aaaa-4bbb-8ccc-dddd0000eeee");
    if (request.target.startsWith("/silent")) return test::silence();
    // Any disc path other than mb-disc gets a 404, which is how an unknown disc is answered.
    if (!request.target.contains("/ws/2/discid/mb-disc")) return test::answer(404, "{\"error\": \"Not Found\"}");
    if (request.target.startsWith("/two")) return test::answer(200, "{\"releases\": [" + first + "," + second + "]}");
    return test::answer(200, "{\"releases\": [" + first + "]}");
}

// Both services: the order of the settings, the service that answered, and what the user is
// told when neither knows the disc.
class DiscLookupTest : public CddbDialogTest {
protected:
    DiscLookupTest() : musicBrainz(musicBrainzReleases) {
        // An empty path gives the base URL of the MusicBrainz fake, so the /ws/2/discid path
        // follows it.
        settings.account_.musicBrainzServer = musicBrainz.url(QStringLiteral(""));
    }
    QString status(TfrmCDDB& dialog) const { return dialog.findChild<QLabel*>(QStringLiteral("Status"))->text(); }
    bool lookUp(TfrmCDDB& dialog) {
        dialog.runPage();
        // Returns false if the dialog is still working after 15 s. The result of the dialog is
        // checked separately.
        return QTest::qWaitFor([&] { return !dialog.isWorking(); }, 15000);
    }

    FakeHttpServer musicBrainz;
};

TEST_F(CddbDialogTest, RegisteringChecksTheServerBeforeKeepingTheUser) {
    settings.account_ = CddbAccount{};
    const QUrl coverArt(QStringLiteral("http://127.0.0.1:5001/caa"));
    settings.account_.coverArtServer = coverArt;
    TfrmCDDBEnv env(services);
    // The line edits are taken by position: 0 user name, 2 mail address, 3 server.
    auto* name = env.findChildren<QLineEdit*>().at(0);
    auto* mail = env.findChildren<QLineEdit*>().at(2);
    auto* server = env.findChildren<QLineEdit*>().at(3);
    // With an empty account, the default server is shown.
    EXPECT_EQ(server->text(), kDefaultCddbServer.toString());
    name->setText(QStringLiteral("taro5"));
    mail->setText(QStringLiteral("taro@example.jp"));
    // A six-character name is accepted where five is not. "taro@example", whose host has no dot,
    // is refused.
    EXPECT_FALSE(env.canRegister()) << "five characters are not enough";
    name->setText(QStringLiteral("taro56"));
    mail->setText(QStringLiteral("taro@example"));
    EXPECT_FALSE(env.canRegister()) << "no e-mail address";
    mail->setText(QStringLiteral("taro@example.jp"));
    EXPECT_TRUE(env.canRegister());

    const struct {
        QString server;
        const char* message;
    } refusals[] = {{QStringLiteral("http://127.0.0.1:1/cddb.cgi"), "インターネットに接続できませんでした"},
                    {this->server.url(QStringLiteral("/html")).toString(), "情報の登録ができませんでした"}};
    FakeHttpServer html([](const FakeRequest&) { return test::answer(200, "<html>hello</html>"); });
    for (const auto& refusal : refusals) {
        // The /html entry is only a marker. It is swapped for the address of the html fake, which
        // answers HTML with status 200.
        const QString address = refusal.server.endsWith(QLatin1String("/html")) ? html.url(QStringLiteral("/cddb.cgi")).toString() : refusal.server;
        server->setText(address);
        // ui.texts() grows by one for each message shown, so the test waits for the next one.
        const qsizetype before = ui.texts().size();
        env.registerUser();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ui.texts().size() > before; }, 10000));
        EXPECT_EQ(ui.texts().last(), QString::fromUtf8(refusal.message));
        EXPECT_NE(env.result(), QDialog::Accepted);
        // A failed check stores nothing in the account.
        EXPECT_TRUE(settings.account_.mailAddress.isEmpty());
    }
    server->setText(this->server.url(QStringLiteral("/~cddb/cddb.cgi")).toString());
    env.registerUser();
    ASSERT_TRUE(QTest::qWaitFor([&] { return env.result() == QDialog::Accepted; }, 10000));
    EXPECT_EQ(settings.account_.userName, QStringLiteral("taro56"));
    EXPECT_EQ(settings.account_.mailAddress, QStringLiteral("taro@example.jp"));
    // The account is saved as a whole, but fields the dialog does not show, such as the cover art
    // server, keep their values.
    EXPECT_EQ(settings.account_.coverArtServer, coverArt) << "a setting the dialog does not show is kept";
}

TEST_F(CddbDialogTest, TheDriveListDecidesWhetherOkCanBePressed) {
    settings.preferred = QStringLiteral("(2) PLEXTOR PX-716");
    TfrmCDDB preferred(services, TfrmCDDB::Mode::Lookup);
    // A preferred drive that is listed gets selected. One that is not listed falls back to the
    // first drive, and an empty list disables OK.
    EXPECT_EQ(preferred.selectedDrive(), settings.preferred);
    EXPECT_TRUE(ok(preferred)->isEnabled());
    settings.preferred = QStringLiteral("(3) gone");
    EXPECT_EQ(TfrmCDDB(services, TfrmCDDB::Mode::Lookup).selectedDrive(), drives.first()) << "a vanished drive";
    drives.clear();
    TfrmCDDB none(services, TfrmCDDB::Mode::Lookup);
    EXPECT_FALSE(ok(none)->isEnabled()) << "no drive";
}

TEST_F(CddbDialogTest, ALookupTakesTheChosenEntryAndTheDiscsLengths) {
    TfrmCDDB dialog(services, TfrmCDDB::Mode::Lookup);
    QList<CddbMatch> offered;
    dialog.chooseMatch = [&offered](const QList<CddbMatch>& matches) {
        offered = matches;
        return 1;
    };
    dialog.runPage();
    // The chooser returns 1, so the misc match is read and the title is 第二. Times come from the
    // disc read: 245 gives 4:05 and 232 gives 3:52.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.result() == QDialog::Accepted; }, 10000)) << ui.texts().join(u'|').toStdString();
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(dialog.album().title(), QStringLiteral("第二"));
    ASSERT_EQ(dialog.album().trackCount(), 2);
    EXPECT_EQ(dialog.album().tracks()[0].time(), QStringLiteral("4:05"));
    EXPECT_EQ(dialog.album().tracks()[1].time(), QStringLiteral("3:52"));
    // Only the selected drive, the first, was read, and only once.
    EXPECT_EQ(readDrives, QStringList{drives.first()});

    TfrmCDDB declined(services, TfrmCDDB::Mode::Lookup);
    // Declining every match shows a message and leaves the dialog open, with OK enabled again.
    declined.chooseMatch = [](const QList<CddbMatch>&) { return -1; };
    declined.runPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.texts().isEmpty(); }, 10000));
    EXPECT_EQ(ui.texts().last(), QStringLiteral("CDDBから情報を取得できませんでした"));
    EXPECT_NE(declined.result(), QDialog::Accepted);
    EXPECT_TRUE(ok(declined)->isEnabled()) << "ready for another try";
}

TEST_F(CddbDialogTest, CancelStopsASilentServerAndKeepsTheDialog) {
    settings.account_.server = server.url(QStringLiteral("/silent/cddb.cgi"));
    TfrmCDDB dialog(services, TfrmCDDB::Mode::Lookup);
    dialog.show();
    dialog.runPage();
    ASSERT_TRUE(dialog.isWorking());
    // While connecting, the status names the service being asked.
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Status"))->text(), QStringLiteral("状態:接続中...（gnudb）"));
    QElapsedTimer clock;
    clock.start();
    // The first reject only cancels the pending request, and it must do so within 2 s. A cancel
    // shows no message, and the second reject closes the dialog.
    dialog.reject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isWorking(); }, 2000));
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(dialog.isVisible()) << "the first Cancel stops the request only";
    EXPECT_TRUE(ok(dialog)->isEnabled());
    EXPECT_TRUE(ui.texts().isEmpty());
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(CddbDialogTest, ASubmissionChecksTheGenreAndTheDiscFirst) {
    TfrmCDDB dialog(services, TfrmCDDB::Mode::Submit);
    TAlbumInfo untitled;
    fillAlbum(untitled, 2);
    // A track with an empty title keeps OK disabled.
    untitled.tracks()[1].setTitle(QString());
    dialog.setAlbum(untitled);
    EXPECT_FALSE(ok(dialog)->isEnabled()) << "every track needs its title";
    setAlbum(dialog, 3);
    ASSERT_TRUE(ok(dialog)->isEnabled());
    dialog.runPage();
    // Without a genre, runPage only asks for one and sends nothing.
    EXPECT_EQ(ui.texts().value(0), QStringLiteral("ジャンルを選択してください"));

    // Genres come from the categories' menu; "&" shows as itself.
    QMenu* rock = nullptr;
    for (QAction* action : dialog.findChild<QToolButton*>()->menu()->actions())
        if (action->text() == QLatin1String("rock")) rock = action->menu();
    ASSERT_NE(rock, nullptr);
    QAction* rnb = nullptr;
    for (QAction* action : rock->actions())
        if (action->text() == QLatin1String("R&&B")) rnb = action;
    ASSERT_NE(rnb, nullptr);
    rnb->trigger();
    EXPECT_EQ(dialog.genre(), QStringLiteral("R&B"));

    dialog.runPage();
    // The album has three tracks, but the disc has two offsets, so the submission is refused
    // before any request.
    EXPECT_EQ(ui.texts().value(1), QStringLiteral("挿入されているCDとアルバム情報が一致しません")) << "three tracks, a disc of two";
    hasDisc = false;
    dialog.runPage();
    // With hasDisc false the reader gives nullopt, and the user is told to check the drive.
    EXPECT_EQ(ui.texts().value(2), QStringLiteral("CD-ROMの情報が読み出せません。CDドライブを確認してください"));
    hasDisc = true;
    setAlbum(dialog, 2);
    dialog.runPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.result() == QDialog::Accepted; }, 10000)) << ui.texts().join(u'|').toStdString();
    const FakeRequest& posted = server.requests().last();
    // The category is the menu the genre came from (rock), and DGENRE carries the genre unescaped.
    EXPECT_EQ(posted.headers.value("category"), "rock");
    EXPECT_TRUE(posted.body.contains("DGENRE=R&B\n"));
}

TEST_F(DiscLookupTest, TheServicesAreAskedInTheSettingsOrderUntilOneKnowsTheDisc) {
    // MusicBrainz first: gnudb is never asked, and the album carries its release.
    settings.account_.lookupOrder = {DiscService::MusicBrainz, DiscService::Cddb};
    TfrmCDDB first(services, TfrmCDDB::Mode::Lookup);
    ASSERT_TRUE(lookUp(first));
    ASSERT_EQ(first.result(), QDialog::Accepted) << ui.texts().join(u'|').toStdString();
    EXPECT_EQ(first.answeredBy(), DiscService::MusicBrainz);
    EXPECT_EQ(first.releaseId(), QStringLiteral("0b3b0d4e-1111-4222-8333-944455556666"));
    EXPECT_EQ(first.album().title(), QStringLiteral("MB盤"));
    // The first MusicBrainz track has no length, so the disc's 245 gives 4:05. The second track's
    // 61000 ms gives 1:01.
    EXPECT_EQ(first.album().tracks()[0].time(), QStringLiteral("4:05")) << "the disc's length where the release has none";
    EXPECT_EQ(first.album().tracks()[1].time(), QStringLiteral("1:01"));
    EXPECT_EQ(status(first), QStringLiteral("状態:MusicBrainzから取得しました"));
    // The CDDB fake received no request at all.
    EXPECT_TRUE(server.requests().isEmpty());

    // gnudb first without a match: MusicBrainz is asked next, and the status names it meanwhile.
    settings.account_.lookupOrder = {DiscService::Cddb, DiscService::MusicBrainz};
    settings.account_.server = server.url(QStringLiteral("/nomatch/cddb.cgi"));
    settings.account_.musicBrainzServer = musicBrainz.url(QStringLiteral("/silent"));
    TfrmCDDB next(services, TfrmCDDB::Mode::Lookup);
    next.runPage();
    // CDDB answered 202 and the MusicBrainz fake stays silent, so the status ends with
    // （MusicBrainz） while the second service is being asked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return status(next).endsWith(QStringLiteral("（MusicBrainz）")); }, 10000)) << status(next).toStdString();
    next.reject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !next.isWorking(); }, 5000));
    EXPECT_NE(next.result(), QDialog::Accepted);
    settings.account_.musicBrainzServer = musicBrainz.url(QStringLiteral(""));
    // The same dialog runs again once the MusicBrainz server answers. It succeeds, and no message
    // was shown on the way.
    ASSERT_TRUE(lookUp(next));
    EXPECT_EQ(next.result(), QDialog::Accepted);
    EXPECT_EQ(next.answeredBy(), DiscService::MusicBrainz);
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();

    // gnudb first and knowing the disc: MusicBrainz is not asked.
    settings.account_.server = server.url(QStringLiteral("/~cddb/cddb.cgi"));
    // The count taken before this run shows that it adds no MusicBrainz request.
    const qsizetype asked = musicBrainz.requests().size();
    TfrmCDDB cddb(services, TfrmCDDB::Mode::Lookup);
    // Chooser 0 takes the rock match.
    cddb.chooseMatch = [](const QList<CddbMatch>&) { return 0; };
    ASSERT_TRUE(lookUp(cddb));
    EXPECT_EQ(cddb.answeredBy(), DiscService::Cddb);
    EXPECT_TRUE(cddb.releaseId().isEmpty());
    EXPECT_EQ(musicBrainz.requests().size(), asked);
}

TEST_F(DiscLookupTest, NeitherServiceKnowingTheDiscSaysWhatEachAnswered) {
    settings.account_.server = server.url(QStringLiteral("/nomatch/cddb.cgi"));
    // The MusicBrainz disc id is unknown, so its fake answers 404. CDDB answers 202 as well.
    musicBrainzDisc.discId = QStringLiteral("unknown-disc");
    musicBrainzDisc.toc.clear();
    TfrmCDDB dialog(services, TfrmCDDB::Mode::Lookup);
    // The order is set after the dialog is built and still takes effect, since both services
    // appear in the status.
    settings.account_.lookupOrder = {DiscService::Cddb, DiscService::MusicBrainz};
    ASSERT_TRUE(lookUp(dialog));
    EXPECT_EQ(ui.texts().value(0), QStringLiteral("CDDBから情報を取得できませんでした"));
    // The status reports each service's answer in the order they were asked.
    EXPECT_EQ(status(dialog), QStringLiteral("状態:gnudb: 見つかりませんでした / MusicBrainz: 見つかりませんでした"));
    EXPECT_TRUE(ok(dialog)->isEnabled());

    // No server answering at all is a connection problem, not an unknown disc.
    settings.account_.server = QUrl(QStringLiteral("http://127.0.0.1:1/cddb.cgi"));
    settings.account_.musicBrainzServer = QUrl(QStringLiteral("http://127.0.0.1:1"));
    ASSERT_TRUE(lookUp(dialog));
    EXPECT_EQ(ui.texts().value(1), QStringLiteral("インターネットに接続できませんでした"));
}

TEST_F(DiscLookupTest, SeveralReleasesAreOfferedAndMusicBrainzAloneNeedsNoRegistration) {
    // There is no mail address, so CDDB could not be registered, yet a lookup through MusicBrainz
    // alone still runs and succeeds.
    settings.account_.mailAddress.clear();
    settings.account_.lookupOrder = {DiscService::MusicBrainz};
    settings.account_.musicBrainzServer = musicBrainz.url(QStringLiteral("/two"));
    TfrmCDDB dialog(services, TfrmCDDB::Mode::Lookup);
    QStringList offered;
    // The chooser sees both release ids and takes index 1, the second release.
    dialog.chooseRelease = [&offered](const QList<MusicBrainzRelease>& releases) {
        for (const MusicBrainzRelease& release : releases) offered << release.id;
        return 1;
    };
    ASSERT_TRUE(lookUp(dialog));
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << ui.texts().join(u'|').toStdString();
    EXPECT_EQ(offered.size(), 2);
    EXPECT_EQ(dialog.releaseId(), QStringLiteral("7f8e9d0c-aaaa-4bbb-8ccc-dddd0000eeee"));
    // The CDDB fake was never asked.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(DiscLookupTest, SettingsOkKeepsTheOrderAndServerWithoutTouchingTheAccount) {
    TfrmCDDBEnv env(services);
    auto* order = env.findChild<QComboBox*>(QStringLiteral("LookupOrder"));
    ASSERT_NE(order, nullptr);
    // The fixture's order, CDDB alone, shows as the third caption.
    EXPECT_EQ(order->currentText(), QStringLiteral("gnudbのみ"));
    QStringList captions;
    for (int i = 0; i < order->count(); ++i) captions << order->itemText(i);
    EXPECT_EQ(captions, (QStringList{"gnudb → MusicBrainz", "MusicBrainz → gnudb", "gnudbのみ", "MusicBrainzのみ"}));
    // Index 1 is "MusicBrainz → gnudb".
    order->setCurrentIndex(1);
    env.findChild<QLineEdit*>(QStringLiteral("MusicBrainzServer"))->setText(QStringLiteral("http://127.0.0.1:5000/mb"));
    // The user name is edited here but not saved by OK, as the last check shows.
    env.findChildren<QLineEdit*>().at(0)->setText(QStringLiteral("someone-else"));
    env.findChild<QPushButton*>(QStringLiteral("OK"))->click();
    EXPECT_EQ(env.result(), QDialog::Accepted);
    EXPECT_EQ(settings.account_.lookupOrder, (QList<DiscService>{DiscService::MusicBrainz, DiscService::Cddb}));
    EXPECT_EQ(settings.account_.musicBrainzServer, QUrl(QStringLiteral("http://127.0.0.1:5000/mb")));
    EXPECT_EQ(settings.account_.userName, QStringLiteral("taro-yamada")) << "the account changes only through 登録";
}

TEST_F(CddbDialogTest, CddbDialogPictureUnderX) {
    TfrmCDDB lookup(services, TfrmCDDB::Mode::Lookup);
    test::keepDialogPicture(lookup, QStringLiteral("cddb_lookup"));
    TfrmCDDB submit(services, TfrmCDDB::Mode::Submit);
    setAlbum(submit, 2);
    // The genre is set through chooseGenre with a category and a genre instead of through the
    // menu.
    submit.chooseGenre(QStringLiteral("rock"), QStringLiteral("R&B"));
    test::keepDialogPicture(submit, QStringLiteral("cddb_submit"));
    TfrmCDDBEnv env(services);
    test::keepDialogPicture(env, QStringLiteral("cddb_settings"));
}

}  // namespace
}  // namespace poremi
