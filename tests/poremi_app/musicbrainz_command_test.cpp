// "--musicbrainz-lookup" on a ripped disc against a MusicBrainz server inside the test
// (127.0.0.1 only): the unknown id answered through the table of contents, several releases
// listed then one chosen and saved with its release, a disc nobody knows, a dead server.

#include "app/cli/commands.h"
#include "tests/poremi_app/disc_lookup_command_test.h"
#include "tests/poremi_network/fake_http_server.h"

#include <QtCore/QRegularExpression>

namespace poremi {
namespace {

using test::FakeRequest;

// A release reply with %ID% and %TITLE% placeholders; its two credits joined by the first one's
// joinphrase print as 歌手 & 楽団, and its second track has no length, so that time has to come from
// somewhere other than this reply.
const QByteArray kRelease = R"({"id": "%ID%", "title": "%TITLE%", "date": "2003", "country": "JP",
    "artist-credit": [{"name": "歌手", "joinphrase": " & "}, {"name": "楽団"}],
    "media": [{"position": 1, "format": "CD", "discs": [],
               "tracks": [{"title": "一", "length": 127000}, {"title": "二"}, {"title": "三", "length": 3702000}]}]})";

// Works on a copy because QByteArray::replace changes the array it is called on; kRelease keeps
// its placeholders for every later call.
QByteArray release(const char* id, const char* title) { return QByteArray(kRelease).replace("%ID%", id).replace("%TITLE%", title); }

class MusicBrainzCommand : public test::DiscLookupCommandTest {
protected:
    MusicBrainzCommand() : DiscLookupCommandTest(QStringLiteral("musicbrainz_cli")) {}
    QStringList lookup(const QString& serverPath) const {
        // The cue sheet in the fixture folder and the fake server's URL under serverPath; the path
        // decides which of the server's routes a lookup can reach.
        return {folder_ + QStringLiteral("/disc.cue"), QStringLiteral("--server"), server.url(serverPath).toString()};
    }

    // The disc's id is unknown; its table of contents finds two releases.
    test::FakeHttpServer server{[](const FakeRequest& request) {
        // Only the lookup by table of contents, with - in place of the id, is answered; the
        // request by the disc's own id falls through to the 404 below.
        if (request.target.startsWith("/mb/ws/2/discid/-?toc=1+3+303602+150+9700+25887&"))
            return test::answer(200, "{\"releases\": [" + release("11111111-2222-4333-8444-555555555555", "第一集") + "," +
                                         release("aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee", "第二集") + "]}");
        return test::answer(404, "{\"error\": \"Not Found\"}");
    }};
};

TEST_F(MusicBrainzCommand, TheTocFindsReleasesThenTheChosenOneIsPrintedAndSavedWithItsRelease) {
    QString output;
    // Two releases and no --choose: the list is printed and the run ends with 3, apart from the 0
    // of a finished lookup and the 1 of a failure.
    EXPECT_EQ(run(runMusicBrainzLookupCommand, lookup(QStringLiteral("/mb")), output), 3);
    EXPECT_EQ(output, QStringLiteral("1\t11111111-2222-4333-8444-555555555555\t歌手 & 楽団 / 第一集 (2003, JP, CD)\n"
                                     "2\taaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee\t歌手 & 楽団 / 第二集 (2003, JP, CD)\n"));
    // The id asked first is the disc's MusicBrainz id; the printed album names it.
    const QRegularExpression idRequest(QStringLiteral("^/mb/ws/2/discid/([A-Za-z0-9._-]{27}-)\\?inc=artist-credits\\+recordings&fmt=json$"));
    // The first recorded request is the one by disc id; its captured 27 characters plus the
    // closing - are what the saved album later prints as discid.
    const QRegularExpressionMatch asked = idRequest.match(QString::fromLatin1(server.requests().first().target));
    ASSERT_TRUE(asked.hasMatch()) << server.requests().first().target.toStdString();

    ASSERT_EQ(run(runMusicBrainzLookupCommand, lookup(QStringLiteral("/mb")) + QStringList{"--choose", "2", "--save"}, output), 0)
        << output.toStdString();
    // Track 1 is 127000 ms, 2:07; track 3 is 3702000 ms, 61:42; track 2 has no length in the
    // reply, and 3:35 is its span in the table of contents, (25887 − 9700) sectors / 75 a second ≈
    // 215.8 s.
    EXPECT_EQ(output, QStringLiteral("title: 第二集\nartist: 歌手 & 楽団\ntracks: 3\n1\t一\t歌手 & 楽団\t2:07\t\n"
                                     "2\t二\t歌手 & 楽団\t3:35\t\n3\t三\t歌手 & 楽団\t61:42\t\n"
                                     "release: aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee\ndiscid: %1\nsource: musicbrainz\nsaved: 1\n")
                          .arg(asked.captured(1)));
    // Album 1 is the one the lookup reported as saved: 1, and its printout must end with the
    // chosen release's id.
    ASSERT_EQ(run(runAlbumCommand, {QStringLiteral("1")}, output), 0);
    EXPECT_TRUE(output.endsWith(QStringLiteral("\nrelease: aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee\n"))) << output.toStdString();
}

TEST_F(MusicBrainzCommand, AnUnknownDiscOrADeadServerIsAnError) {
    QString output;
    // Under /elsewhere no route matches, so the lookup by id and the lookup by table of contents
    // both get 404.
    EXPECT_EQ(run(runMusicBrainzLookupCommand, lookup(QStringLiteral("/elsewhere")), output), 1);
    EXPECT_EQ(output, QStringLiteral("MusicBrainzから情報を取得できませんでした"));
    EXPECT_EQ(run(runMusicBrainzLookupCommand,
                  {folder_ + QStringLiteral("/disc.cue"), QStringLiteral("--server"), QStringLiteral("http://127.0.0.1:1")}, output),
              1);
    EXPECT_TRUE(output.startsWith(QStringLiteral("インターネットに接続できませんでした（"))) << output.toStdString();
    EXPECT_EQ(run(runMusicBrainzLookupCommand, lookup(QStringLiteral("/mb")) + QStringList{"--email", "x@example.jp"}, output), 1)
        << "--email belongs to the CDDB lookup";
}

}  // namespace
}  // namespace poremi
