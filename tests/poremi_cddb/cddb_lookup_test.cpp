// Lookups and submissions against a CDDB server inside the test (127.0.0.1 only), which
// libcddb, an independent client, reads too: so the fake speaks the protocol, not our reading.

#include "music/cddb/cddb_lookup.h"
#include "platform/network/network_access.h"
#include "tests/poremi_network/fake_http_server.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <atomic>
#include <cddb/cddb.h>
#include <gtest/gtest.h>
#include <thread>

namespace poremi {
namespace {

using test::FakeHttpServer;
using test::FakeRequest;
using test::FakeResponse;

// Three tracks at 150, 18725 and 34390 frames on a disc of 2535 seconds.
const QString kDiscId = QStringLiteral("2209e503");
// The body of the read answer. DTITLE is split over two lines so that the reader must join
// continued lines. TTITLE1 holds a backslash followed by "t", an escape rather than a tab. Every
// line ends in CRLF, as a server would send it.
const QByteArray kEntry =
    "# xmcd\r\n#\r\n# Track frame offsets:\r\n#\t150\r\n#\t18725\r\n#\t34390\r\n#\r\n# Disc length: 2535 seconds\r\n#\r\n"
    "# Revision: 3\r\n# Submitted via: test 1.0\r\n#\r\n"
    "DISCID=2209e503\r\nDTITLE=山田 太郎 / 長い長いアル\r\nDTITLE=バム\r\nDYEAR=1999\r\nDGENRE=J-Pop\r\n"
    "TTITLE0=一曲目\r\nTTITLE1=二曲\\t目\r\nTTITLE2=三曲目\r\nEXTD=\r\nEXTT0=\r\nEXTT1=\r\nEXTT2=\r\nPLAYORDER=\r\n";

// The words of the cmd parameter of a cddb.cgi request.
QStringList commandOf(const FakeRequest& request) {
    // Takes everything after the first '?'. If there is no '?', indexOf gives -1 and mid(0) takes
    // the whole target.
    const QString query = QString::fromLatin1(request.target.mid(request.target.indexOf('?') + 1));
    for (const QString& pair : query.split(QLatin1Char('&'))) {
        if (!pair.startsWith(QLatin1String("cmd="))) continue;
        // '+' is turned into a space before percent-decoding. "cmd=cddb+query+2209e503" therefore
        // becomes the words cddb, query and 2209e503, and a doubled space yields no empty word.
        return QUrl::fromPercentEncoding(pair.mid(4).replace(QLatin1Char('+'), QLatin1Char(' ')).toLatin1())
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    // Without a cmd parameter the list is empty. command.value(1) is then empty and the server
    // answers 500.
    return {};
}

// Knows the disc above in two categories when asked for "several", and nothing else.
FakeResponse cddbServer(const FakeRequest& request, bool several) {
    const QStringList command = commandOf(request);
    // Word 0 is "cddb", word 1 the verb, and word 2 the disc id of a query. QStringList::value
    // returns an empty string past the end, so short commands fall through safely.
    if (command.value(1) == QLatin1String("query")) {
        // Any other disc id gets 202 with that id echoed. The lookup has to read this as not found
        // rather than as an error.
        if (command.value(2) != kDiscId) return test::answer(200, "202 No match for disc ID " + command.value(2).toUtf8() + ".\r\n");
        // A single exact match comes back as one 200 line. With "several", it comes as a 210 list
        // closed by a lone "." line.
        if (!several) return test::answer(200, QStringLiteral("200 misc 2209e503 山田 太郎 / 長い長いアルバム\r\n").toUtf8());
        return test::answer(200, QStringLiteral("210 Found exact matches, list follows (until terminating `.')\r\n"
                                                "misc 2209e503 山田 太郎 / 長い長いアルバム\r\nrock 2209e503 Other / Disc\r\n.\r\n")
                                     .toUtf8());
    }
    // A read carries its category as word 2 and the disc id as word 3. "rock" gets a short entry
    // whose artist is "Other"; any other category gets the full kEntry.
    if (command.value(1) == QLatin1String("read") && command.value(3) == kDiscId) {
        if (command.value(2) == QLatin1String("rock"))
            return test::answer(200, "210 rock 2209e503 CD database entry follows\r\nDTITLE=Other / Disc\r\nTTITLE0=a\r\nTTITLE1=b\r\nTTITLE2=c\r\n.\r\n");
        return test::answer(200, "210 misc 2209e503 CD database entry follows (until terminating `.')\r\n" + kEntry + ".\r\n");
    }
    return test::answer(200, "500 Unrecognized command.\r\n");
}

CddbDisc disc() { return {kDiscId, {150, 18725, 34390}, 2535}; }

class CddbLookupTest : public ::testing::Test {
protected:
    CddbLookupTest() : network(poremiUserAgent(QStringLiteral("0.1"))) { network.setProxy(ProxyChoice::direct()); }

    // Runs a lookup to its end, choosing match `choice` when several are offered.
    CddbLookup::Outcome lookUp(CddbLookup& lookup, const CddbDisc& asked, int choice = 0) {
        // The loop ends when the lookup emits finished.
        QEventLoop loop;
        QObject::connect(&lookup, &CddbLookup::finished, &loop, &QEventLoop::quit);
        // The lookup itself is the context object, so the connection goes away with the lookup.
        // offered keeps the list for the test to inspect afterwards.
        QObject::connect(&lookup, &CddbLookup::matchesFound, &lookup, [&](const QList<CddbMatch>& matches) {
            offered = matches;
            // choose runs from a zero timer, after the matchesFound emission has returned, so it
            // does not re-enter the lookup from inside its own signal. A choice of -1 declines
            // every match.
            QTimer::singleShot(0, &lookup, [&lookup, choice] { lookup.choose(choice); });
        });
        lookup.start(asked);
        // exec only runs while the lookup is still Running. If start finished at once, finished
        // was already emitted and exec would wait forever.
        if (lookup.outcome() == CddbLookup::Outcome::Running) loop.exec();
        return lookup.outcome();
    }

    NetworkAccess network;
    CddbHello hello = CddbHello::fromMailAddress(QStringLiteral("taro@example.jp"), QStringLiteral("0.1"));
    QList<CddbMatch> offered;
};

TEST_F(CddbLookupTest, OneMatchIsReadAtOnce) {
    FakeHttpServer server([](const FakeRequest& request) { return cddbServer(request, false); });
    CddbLookup lookup(network, server.url(QStringLiteral("/~cddb/cddb.cgi")), hello);
    // With one match, the read follows without asking the user. On failure the reason is printed.
    ASSERT_EQ(lookUp(lookup, disc()), CddbLookup::Outcome::Found) << lookup.reason().toStdString();
    // The two DTITLE lines join into "山田 太郎 / 長い長いアルバム", and the part after " / " is the title.
    EXPECT_EQ(lookup.album().title(), QStringLiteral("長い長いアルバム"));
    // The escape "\t" in TTITLE1 is decoded to a real tab character.
    EXPECT_EQ(lookup.album().tracks()[1].title(), QStringLiteral("二曲\t目"));
    EXPECT_EQ(lookup.entry().genre, QStringLiteral("J-Pop"));
    EXPECT_EQ(lookup.match().category, QStringLiteral("misc"));
    // Exactly one query and one read; nothing else is sent.
    ASSERT_EQ(server.requests().size(), 2);
    for (const FakeRequest& request : server.requests()) {
        // The hello is made from the mail address: user "taro" and host "example.jp" separated by
        // '+', then the program name, its version and protocol level 6.
        EXPECT_TRUE(request.target.contains("&hello=taro+example.jp+Poremi+0.1&proto=6")) << request.target.constData();
    }
    // Query words: disc id, the count of tracks (3), each frame offset, and the disc length in
    // seconds.
    EXPECT_EQ(commandOf(server.requests()[0]).join(u' '), QStringLiteral("cddb query 2209e503 3 150 18725 34390 2535"));
}

TEST_F(CddbLookupTest, SeveralMatchesWaitForTheUsersChoice) {
    FakeHttpServer server([](const FakeRequest& request) { return cddbServer(request, true); });
    CddbLookup chosen(network, server.url(QStringLiteral("/~cddb/cddb.cgi")), hello);
    // Choice 1 is the rock match, and its read gives DTITLE "Other / Disc", so the artist is
    // "Other".
    ASSERT_EQ(lookUp(chosen, disc(), 1), CddbLookup::Outcome::Found);
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[1].title, QStringLiteral("Other / Disc"));
    EXPECT_EQ(chosen.album().artist(), QStringLiteral("Other"));

    CddbLookup declined(network, server.url(QStringLiteral("/~cddb/cddb.cgi")), hello);
    // A declined choice ends as NotFound, not Cancelled, and leaves an empty album.
    EXPECT_EQ(lookUp(declined, disc(), -1), CddbLookup::Outcome::NotFound) << "the chooser cancelled";
    EXPECT_EQ(declined.album().trackCount(), 0);
}

TEST_F(CddbLookupTest, UnknownDiscsAndBrokenServersEndWithoutAnAlbum) {
    FakeHttpServer server([](const FakeRequest& request) {
        // /html answers HTTP 200 with no CDDB status line. /error answers HTTP 500. The reasons
        // asserted below tell a malformed answer apart from a server error and its code.
        if (request.target.startsWith("/html")) return test::answer(200, "<html><body>Maintenance</body></html>");
        if (request.target.startsWith("/error")) return test::answer(500, "<html>Internal Server Error</html>");
        return cddbServer(request, false);
    });
    CddbDisc unknown = disc();
    // The fake answers 202 for any id other than kDiscId, so this lookup ends NotFound rather than
    // Failed.
    unknown.discId = QStringLiteral("00000000");
    CddbLookup none(network, server.url(QStringLiteral("/~cddb/cddb.cgi")), hello);
    EXPECT_EQ(lookUp(none, unknown), CddbLookup::Outcome::NotFound);
    const struct {
        const char* path;
        const char* reason;
    } broken[] = {{"/html/cddb.cgi", "CDDBの応答が正しくありません"}, {"/error/cddb.cgi", "サーバーのエラー (500)"}};
    for (const auto& b : broken) {
        CddbLookup lookup(network, server.url(QString::fromLatin1(b.path)), hello);
        EXPECT_EQ(lookUp(lookup, disc()), CddbLookup::Outcome::Failed) << b.path;
        EXPECT_EQ(lookup.reason(), QString::fromUtf8(b.reason));
        EXPECT_EQ(lookup.album().trackCount(), 0);
    }
}

TEST_F(CddbLookupTest, ACancelDuringASilentServerEndsAtOnce) {
    FakeHttpServer server([](const FakeRequest&) { return test::silence(); });
    CddbLookup lookup(network, server.url(QStringLiteral("/~cddb/cddb.cgi")), hello);
    // The fake never answers, and cancel fires after 100 ms. The 2000 ms bound shows that
    // cancelling aborts the pending request instead of waiting for a network timeout.
    QTimer::singleShot(100, &lookup, &CddbLookup::cancel);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(lookUp(lookup, disc()), CddbLookup::Outcome::Cancelled);
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST_F(CddbLookupTest, SubmissionsPostTheEntryWithTheHeadersTheServerNeeds) {
    FakeHttpServer server([](const FakeRequest& request) {
        // Only the path submit.cgi gets a success. The submission is given the cddb.cgi address,
        // so this checks that it posts to submit.cgi beside it.
        return test::answer(200, request.target == "/~cddb/submit.cgi" ? "200 OK, submission has been sent.\r\n" : "500 x\r\n");
    });
    TAlbumInfo album;
    album.setTitle(QStringLiteral("題"));
    album.setArtist(QStringLiteral("歌手"));
    for (int i = 0; i < 3; ++i) album.tracks().add().setTitle(QString::number(i));
    CddbSubmission submission(network, server.url(QStringLiteral("/~cddb/cddb.cgi")), QStringLiteral("taro@example.jp"), true);
    QEventLoop loop;
    QObject::connect(&submission, &CddbSubmission::finished, &loop, &QEventLoop::quit);
    submission.start(album, disc(), QStringLiteral("misc"), QStringLiteral("J-Pop"), QStringLiteral("0.1"));
    loop.exec();
    EXPECT_TRUE(submission.succeeded()) << submission.reason().toStdString();
    ASSERT_EQ(server.requests().size(), 1);
    const FakeRequest& posted = server.requests()[0];
    EXPECT_EQ(posted.method, "POST");
    // Header names are looked up in lower case.
    EXPECT_EQ(posted.headers.value("category"), "misc");
    EXPECT_EQ(posted.headers.value("discid"), "2209e503");
    EXPECT_EQ(posted.headers.value("user-email"), "taro@example.jp");
    EXPECT_EQ(posted.headers.value("submit-mode"), "test");
    EXPECT_EQ(posted.headers.value("charset"), "UTF-8");
    // In the posted body, DTITLE is "artist / title" and the line ends in a bare LF.
    EXPECT_TRUE(posted.body.contains(QStringLiteral("DTITLE=歌手 / 題\n").toUtf8()));
}

// libcddb queries and reads the same server and gets the same disc.
TEST_F(CddbLookupTest, LibcddbReadsTheSameEntries) {
    // libcddb blocks, so it runs on its own thread. Meanwhile the main thread keeps processing Qt
    // events so the fake server can answer.
    FakeHttpServer server([](const FakeRequest& request) { return cddbServer(request, false); });
    // done is written on the client thread and polled on the main thread, so it is atomic. The
    // other results are read only after join.
    std::atomic<bool> done = false;
    int matches = -1;
    QString title, artist, track1, discId;
    std::thread client([&] {
        cddb_conn_t* connection = cddb_new();
        cddb_set_server_name(connection, "127.0.0.1");
        cddb_set_server_port(connection, server.port());
        cddb_http_enable(connection);
        cddb_set_http_path_query(connection, "/~cddb/cddb.cgi");
        cddb_cache_disable(connection);
        cddb_set_charset(connection, "UTF-8");
        cddb_set_email_address(connection, "taro@example.jp");
        cddb_disc_t* asked = cddb_disc_new();
        cddb_disc_set_length(asked, 2535);
        for (const int offset : {150, 18725, 34390}) {
            cddb_track_t* track = cddb_track_new();
            cddb_track_set_frame_offset(track, offset);
            cddb_disc_add_track(asked, track);
        }
        matches = cddb_query(connection, asked);
        // libcddb computes the disc id itself from the offsets and the length. Formatted as eight
        // zero-padded hex digits, it must equal kDiscId.
        discId = QStringLiteral("%1").arg(cddb_disc_get_discid(asked), 8, 16, QLatin1Char('0'));
        // The read is tried only when the query reports exactly one match.
        if (matches == 1 && cddb_read(connection, asked)) {
            title = QString::fromUtf8(cddb_disc_get_title(asked));
            artist = QString::fromUtf8(cddb_disc_get_artist(asked));
            track1 = QString::fromUtf8(cddb_track_get_title(cddb_disc_get_track(asked, 1)));
        }
        cddb_disc_destroy(asked);
        cddb_destroy(connection);
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    client.join();
    EXPECT_EQ(discId, kDiscId) << "our disc id is libcddb's";
    ASSERT_EQ(matches, 1);
    EXPECT_EQ(title, QStringLiteral("長い長いアルバム"));
    EXPECT_EQ(artist, QStringLiteral("山田 太郎"));
    // Unlike the lookup, which turns the escape into a tab, libcddb keeps the backslash and "t" as
    // two characters.
    EXPECT_EQ(track1, QStringLiteral("二曲\\t目")) << "libcddb leaves the escapes as written";
}

}  // namespace
}  // namespace poremi
