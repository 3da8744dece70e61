// The CDDB protocol as we speak it: commands, the query and read answers with every broken
// form a server can send, and the xmcd entry of a submission.

#include "music/album_info.h"
#include "music/cddb/cddb_genres.h"
#include "music/cddb/cddb_protocol.h"

#include <QtCore/QUrlQuery>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// A three-track disc shared by the tests below. Its length is in seconds, and its offsets are in
// frames.
CddbDisc threeTrackDisc() {
    return {QStringLiteral("2a09e403"), {150, 18725, 34390}, 2535};
}

TEST(CddbCommands, QueryAndReadGoToTheServerWithTheHelloAndLevelSix) {
    // The query is the disc id, the count of tracks, every offset, and then the length.
    EXPECT_EQ(cddbQueryCommand(threeTrackDisc()), QStringLiteral("cddb query 2a09e403 3 150 18725 34390 2535"));
    // Spaces around the address are trimmed before it is split at '@' into user and host.
    const CddbHello hello = CddbHello::fromMailAddress(QStringLiteral(" taro@example.jp "), QStringLiteral("0.1"));
    EXPECT_EQ(hello.user, QStringLiteral("taro"));
    EXPECT_EQ(hello.host, QStringLiteral("example.jp"));
    // A read command from category "rock", the disc id and an empty title.
    const QUrl url = cddbCommandUrl(QUrl(QStringLiteral("https://gnudb.gnudb.org/~cddb/cddb.cgi")),
                                    cddbReadCommand({QStringLiteral("rock"), QStringLiteral("2a09e403"), {}}), hello);
    // cmd words are joined with '+'. hello is "user host Poremi version", and proto=6 is appended.
    EXPECT_EQ(url.toString(QUrl::FullyEncoded),
              QStringLiteral("https://gnudb.gnudb.org/~cddb/cddb.cgi?cmd=cddb+read+rock+2a09e403&hello=taro+example.jp+Poremi+0.1&proto=6"));
    // An empty address falls back to the user "anonymous".
    EXPECT_EQ(CddbHello::fromMailAddress(QString(), {}).user, QStringLiteral("anonymous"));
}

// Edge cases covered: 211 (inexact) with one match reads as Exact, and bare LF endings are
// accepted. Failed covers a list cut before its ".", a match line without id and title, HTML,
// invalid UTF-8, empty input, and a status that is too short or not three plain digits.
TEST(CddbQuery, ReadsEveryKindOfAnswer) {
    using Kind = CddbQueryAnswer::Kind;
    const struct {
        const char* answer;
        Kind kind;
        int matches;
    } cases[] = {
        {"200 rock 2a09e403 Artist / Title\r\n", Kind::Exact, 1},
        {"210 Found exact matches, list follows (until terminating `.')\r\nrock 2a09e403 A / B\r\nmisc 2a09e403 C / D\r\n.\r\n", Kind::Several, 2},
        {"211 Found inexact matches, list follows\nfolk 11111111 Only / One\n.\n", Kind::Exact, 1},
        {"202 No match found\r\n", Kind::None, 0},
        {"500 Command syntax error\r\n", Kind::Failed, 0},
        {"210 Found exact matches\r\nrock 2a09e403 A / B\r\n", Kind::Failed, 0},  // cut before its end
        {"210 Found exact matches\r\nbroken\r\n.\r\n", Kind::Failed, 0},
        {"<html><body>Service Unavailable</body></html>", Kind::Failed, 0},
        {"200 rock 2a09e403 \xff\xfe\r\n", Kind::Failed, 0},  // not UTF-8
        {"", Kind::Failed, 0},
        {"2\nTTITLE1=10 rocnd\r\n", Kind::Failed, 0},  // a status line too short
        {"+20 rock 2a09e403 A / B\r\n", Kind::Failed, 0},
    };
    for (const auto& c : cases) {
        const CddbQueryAnswer answer = parseCddbQuery(QByteArray(c.answer));
        EXPECT_EQ(answer.kind, c.kind) << c.answer;
        EXPECT_EQ(answer.matches.size(), c.matches) << c.answer;
        // Each failure has to carry a reason that can be shown to the user.
        if (c.kind == Kind::Failed) {
            EXPECT_FALSE(answer.reason.isEmpty()) << c.answer;
        }
    }
    // The title is everything after the category and the id, with its spaces and " / " kept.
    const CddbQueryAnswer several = parseCddbQuery("211 x\nrock 2a09e403 A / B\nmisc 3b09e403 日本 / 歌\n.\n");
    ASSERT_EQ(several.matches.size(), 2);
    EXPECT_EQ(several.matches[1].category, QStringLiteral("misc"));
    EXPECT_EQ(several.matches[1].discId, QStringLiteral("3b09e403"));
    EXPECT_EQ(several.matches[1].title, QStringLiteral("日本 / 歌"));
}

// One "artist|title" string per track, so a single comparison checks both fields.
QStringList trackTexts(const TAlbumInfo& album) {
    QStringList texts;
    for (qsizetype i = 0; i < album.tracks().count(); ++i)
        texts.append(album.tracks()[i].artist() + QStringLiteral("|") + album.tracks()[i].title());
    return texts;
}

TEST(CddbRead, JoinsContinuedLinesDecodesEscapesAndSplitsArtists) {
    const QByteArray entry =
        "210 misc 2a09e403 CD database entry follows (until terminating `.')\r\n"
        "# xmcd\r\n#\r\nDISCID=2a09e403\r\n"
        "DTITLE=山田 太郎 / 長い長いアル\r\nDTITLE=バム\r\n"
        "DYEAR=1999\r\nDGENRE=J-Pop\r\n"
        "TTITLE0=一曲目\r\n"
        "TTITLE1=tab\\there\\nand \\\\ back\r\n"
        "TTITLE2=三曲目\r\n"
        "EXTD=\r\nPLAYORDER=\r\n.\r\n";
    TAlbumInfo album;
    CddbEntry read;
    QString reason;
    ASSERT_TRUE(parseCddbRead(entry, album, read, reason)) << reason.toStdString();
    EXPECT_EQ(album.artist(), QStringLiteral("山田 太郎"));
    EXPECT_EQ(album.title(), QStringLiteral("長い長いアルバム"));
    EXPECT_EQ(read.year, QStringLiteral("1999"));
    EXPECT_EQ(read.genre, QStringLiteral("J-Pop"));
    EXPECT_EQ(trackTexts(album), (QStringList{"山田 太郎|一曲目", "山田 太郎|tab\there\nand \\ back", "山田 太郎|三曲目"}));
    // A read answer carries no track lengths, so every time stays empty.
    for (qsizetype i = 0; i < album.tracks().count(); ++i) EXPECT_TRUE(album.tracks()[i].time().isEmpty());

    // With album artist "Various Artists", track titles are split at " / ". A track without the
    // separator ("Two") takes the album artist.
    const QByteArray various = "210 rock 11111111 x\nDTITLE=Various Artists / Hits\nTTITLE0=A / One\nTTITLE1=Two\n.\n";
    ASSERT_TRUE(parseCddbRead(various, album, read, reason));
    EXPECT_EQ(trackTexts(album), (QStringList{"A|One", "Various Artists|Two"}));
    // A DTITLE without " / " serves as both artist and title, and track titles stay whole.
    const QByteArray noSeparator = "210 rock 11111111 x\nDTITLE=Same\nTTITLE0=X / Y\n.\n";
    ASSERT_TRUE(parseCddbRead(noSeparator, album, read, reason));
    EXPECT_EQ(album.artist(), QStringLiteral("Same"));
    EXPECT_EQ(album.title(), QStringLiteral("Same"));
    EXPECT_EQ(trackTexts(album), QStringList{"Same|X / Y"}) << "only various-artist discs split track titles";
}

// Every answer here is refused, and the album keeps its title "before". The album is filled only
// once a whole entry has been read.
TEST(CddbRead, RefusesWhatIsNoWholeEntryAndLeavesTheAlbum) {
    const char* broken[] = {
        "210 rock 1 x\nDTITLE=A / B\nTTITLE0=one\n",            // no end
        "210 rock 1 x\nDTITLE=A / B\n.\n",                      // no tracks
        "210 rock 1 x\nDTITLE=A / B\nTTITLE500=one\n.\n",       // no disc has that track
        "401 rock 1 No such CD entry in database\n",
        "<html>Internal Server Error</html>",
        "210 rock 1 x\nDTITLE=\xc3\n.\n",                       // not UTF-8
    };
    for (const char* answer : broken) {
        TAlbumInfo album;
        album.setTitle(QStringLiteral("before"));
        CddbEntry read;
        QString reason;
        EXPECT_FALSE(parseCddbRead(QByteArray(answer), album, read, reason)) << answer;
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(album.title(), QStringLiteral("before")) << "no half-filled album";
    }
}

TEST(CddbSubmit, TheEntryNamesTrackArtistsOnlyWhenOneDiffers) {
    TAlbumInfo album;
    album.setTitle(QStringLiteral("アルバム"));
    album.setArtist(QStringLiteral("歌手"));
    for (const char* title : {"一", "二"}) {
        TTrackInfo& track = album.tracks().add();
        track.setTitle(QString::fromUtf8(title));
        track.setArtist(album.artist());
    }
    // The genre is written as given, "&" included. All track artists equal the album artist, so
    // TTITLE lines hold the bare title. Lines end in LF, and offsets appear as "#\t<offset>".
    const QByteArray same = cddbSubmitEntry(album, threeTrackDisc(), QStringLiteral("R&B"), QStringLiteral("0.1"));
    EXPECT_TRUE(same.startsWith("# xmcd\n"));
    EXPECT_TRUE(same.contains("#\t18725\n"));
    EXPECT_TRUE(same.contains("# Disc length: 2535 seconds\n"));
    EXPECT_TRUE(same.contains(QStringLiteral("DTITLE=歌手 / アルバム\n").toUtf8()));
    EXPECT_TRUE(same.contains("DGENRE=R&B\n"));
    EXPECT_TRUE(same.contains(QStringLiteral("TTITLE1=二\n").toUtf8()));
    album.tracks()[1].setArtist(QStringLiteral("客演"));
    // Once one track artist differs, every track gets "artist / title", even those that match the
    // album artist.
    const QByteArray differs = cddbSubmitEntry(album, threeTrackDisc(), QString(), QStringLiteral("0.1"));
    EXPECT_TRUE(differs.contains(QStringLiteral("TTITLE0=歌手 / 一\n").toUtf8()));
    EXPECT_TRUE(differs.contains(QStringLiteral("TTITLE1=客演 / 二\n").toUtf8()));

    // A long title continues on further lines, none over 256 bytes, and reads back whole.
    album.setTitle(QString(300, QChar(0x3042)) + QStringLiteral("\\"));
    const QByteArray entry = cddbSubmitEntry(album, threeTrackDisc(), QString(), QStringLiteral("0.1"));
    // Each line, continuation lines included, stays within 256 bytes.
    for (const QByteArray& line : entry.split('\n')) EXPECT_LE(line.size(), 256);
    TAlbumInfo back;
    CddbEntry read;
    QString reason;
    ASSERT_TRUE(parseCddbRead("210 misc 2a09e403 x\n" + entry + ".\n", back, read, reason)) << reason.toStdString();
    EXPECT_EQ(back.title(), album.title());
    // Read back, "歌手" is not "Various Artists", so track titles are not split and keep their
    // "artist / " prefix.
    EXPECT_EQ(trackTexts(back), (QStringList{"歌手|歌手 / 一", "歌手|客演 / 二"}));
}

// Eleven category names in this exact order, and none with an empty list of genres.
TEST(CddbGenres, ElevenCategoriesEachWithItsGenres) {
    const QList<CddbCategory>& categories = cddbCategories();
    QStringList names;
    for (const CddbCategory& category : categories) {
        names.append(category.name);
        EXPECT_FALSE(category.genres.isEmpty()) << category.name.toStdString();
    }
    EXPECT_EQ(names, (QStringList{"blues", "classical", "country", "data", "folk", "jazz", "misc", "newage", "reggae", "rock",
                                  "soundtrack"}));
}

}  // namespace
}  // namespace poremi
