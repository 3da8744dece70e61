// "--cddb-lookup" on a ripped disc against a CDDB server inside the test (127.0.0.1 only): the
// list of several entries, the chosen one with the disc's lengths, a disc nobody knows.

#include "app/cli/commands.h"
#include "tests/poremi_app/disc_lookup_command_test.h"
#include "tests/poremi_network/fake_http_server.h"

namespace poremi {
namespace {

using test::FakeRequest;

// Each test gets its own fresh folder with the ripped three-track disc and its cue sheet, and runs
// the CDDB lookup command against the server below.
class CddbCommand : public test::DiscLookupCommandTest {
protected:
    CddbCommand() : DiscLookupCommandTest(QStringLiteral("cddb_cli")) {}
    // The shared run turns a thrown Exception into exit code 1 and puts its message in output, so
    // the error tests below compare messages.
    int run(const QStringList& arguments, QString& output) { return DiscLookupCommandTest::run(runCddbLookupCommand, arguments, output); }

    // Every answer has HTTP status 200, so the CDDB code in the body decides the case: 211 lists
    // close matches, 210 carries the chosen entry, and 202 means no match. Only the ripped disc's
    // query, with its id, track count and frame offsets, and the read of its misc entry are
    // recognised.
    test::FakeHttpServer server{[](const FakeRequest& request) {
        if (request.target.contains("cmd=cddb+query+1a0fce03+3+150+9700+25887+"))
            return test::answer(200, QStringLiteral("211 close matches\r\nrock 1a0fce03 A / B\r\nmisc 1a0fce03 歌手 / アルバム\r\n.\r\n").toUtf8());
        if (request.target.contains("cmd=cddb+read+misc+1a0fce03"))
            return test::answer(200, QStringLiteral("210 misc 1a0fce03\r\nDTITLE=歌手 / アルバム\r\nDGENRE=J-Pop\r\nTTITLE0=一\r\nTTITLE1=二\r\nTTITLE2=三\r\n.\r\n").toUtf8());
        return test::answer(200, "202 No match\r\n");
    }};
};

TEST_F(CddbCommand, SeveralEntriesAreListedThenTheChosenOneIsPrinted) {
    const QStringList base{folder_ + QStringLiteral("/disc.cue"), QStringLiteral("--server"),
                           server.url(QStringLiteral("/~cddb/cddb.cgi")).toString(), QStringLiteral("--email"),
                           QStringLiteral("taro@example.jp")};
    QString output;
    // With several matches and no choice, the command prints one numbered, tab-separated line per
    // entry and exits with 3.
    EXPECT_EQ(run(base, output), 3);
    EXPECT_EQ(output, QStringLiteral("1\trock\t1a0fce03\tA / B\n2\tmisc\t1a0fce03\t歌手 / アルバム\n"));
    // Choosing 2 picks the misc entry, which makes the command send the read request for that
    // genre and id.
    ASSERT_EQ(run(base + QStringList{QStringLiteral("--choose"), QStringLiteral("2")}, output), 0) << output.toStdString();
    // The lengths follow from the offsets at 75 frames a second: (9700 − 150) / 75 ≈ 127 s gives
    // 2:07, and (25887 − 9700) / 75 ≈ 215 s gives 3:35.
    EXPECT_EQ(output, QStringLiteral("title: アルバム\nartist: 歌手\ntracks: 3\n1\t一\t歌手\t2:07\t\n2\t二\t歌手\t3:35\t\n"
                                     "3\t三\t歌手\t61:42\t\ngenre: J-Pop\ndiscid: 1a0fce03\nsource: cddb\n"));
    // The hello field carries the e-mail address split at "@" into user and host, followed by the
    // client name.
    EXPECT_TRUE(server.requests().first().target.contains("&hello=taro+example.jp+Poremi+"));
}

TEST_F(CddbCommand, AnUnknownDiscOrADeadServerIsAnError) {
    // Resizing the image to another count of 2352-byte sectors changes the disc's query, so the
    // server falls through to 202 No match.
    QFile::resize(folder_ + QStringLiteral("/disc.bin"), qint64(200000 - 150) * 2352);
    QString output;
    EXPECT_EQ(run({folder_ + QStringLiteral("/disc.cue"), QStringLiteral("--server"), server.url(QStringLiteral("/cddb.cgi")).toString()}, output), 1);
    EXPECT_EQ(output, QStringLiteral("CDDBから情報を取得できませんでした"));
    // Port 1 on the loopback address is used as the dead server; the message only has to start
    // with the connection error text.
    EXPECT_EQ(run({folder_ + QStringLiteral("/disc.cue"), QStringLiteral("--server"), QStringLiteral("http://127.0.0.1:1/cddb.cgi")}, output), 1);
    EXPECT_TRUE(output.startsWith(QStringLiteral("インターネットに接続できませんでした（"))) << output.toStdString();
}

}  // namespace
}  // namespace poremi
