// The album CSV file: what an export writes, how a line splits, and what an import builds.

#include "base/error.h"
#include "base/text_codec.h"
#include "music/album_csv.h"
#include "music/album_info.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_environment.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// An album titled Best by Group with one track: Song, 4:05, Group, Best.
void fillBestByGroup(TAlbumInfo& album) {
    album.setTitle(QStringLiteral("Best"));
    album.setArtist(QStringLiteral("Group"));
    TTrackInfo& track = album.tracks().add();
    track.setTitle(QStringLiteral("Song"));
    track.setTime(QStringLiteral("4:05"));
    track.setArtist(QStringLiteral("Group"));
    track.setAlbum(QStringLiteral("Best"));
}

// Returns an empty array when the file cannot be opened, so a missing file never equals the
// expected bytes.
QByteArray fileBytes(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Reads each item from the column of the same index: number 0, title 1, time 2, artist 3, album 4,
// the order of a default export.
AlbumCsvMapping ownItems() {
    AlbumCsvMapping mapping;
    mapping.fields = {0, 1, 2, 3, 4};
    return mapping;
}

// Line numbers are passed from 1, as the error messages count them; the import is local, so each
// album is copied out with assign before it goes away.
std::vector<std::unique_ptr<TAlbumInfo>> importLines(const QStringList& lines, const AlbumCsvMapping& mapping) {
    AlbumCsvImport import(mapping);
    for (qsizetype i = 0; i < lines.size(); ++i) import.readLine(lines[i], int(i) + 1);
    import.finish();
    std::vector<std::unique_ptr<TAlbumInfo>> albums;
    for (const TAlbumInfo* album : import.albums()) {
        albums.push_back(std::make_unique<TAlbumInfo>());
        albums.back()->assign(*album);
    }
    return albums;
}

// The default layout writes a header line, an album line with the title in column 1 and the artist
// in column 3, then one numbered line per track.
TEST(AlbumCsvExport, HeaderAlbumAndTrackLines) {
    TAlbumInfo album;
    fillBestByGroup(album);
    EXPECT_EQ(albumCsvBlock(album, AlbumCsvLayout{}).lines,
              (QStringList{QStringLiteral(",タイトル,時間,アーティスト,アルバム"), QStringLiteral("アルバム,Best,,Group,"),
                           QStringLiteral("1,Song,4:05,Group,Best")}));
}

// Only values with a comma are quoted, and quotes inside a value are written as they are; the
// second track has only a title, so its later columns stay empty.
TEST(AlbumCsvExport, CommasQuotedQuotesUnchangedAndColumnsInTheirOrder) {
    TAlbumInfo album;
    fillBestByGroup(album);
    album.tracks()[0].setTitle(QStringLiteral("a,b"));
    album.tracks().add().setTitle(QStringLiteral("say \"hi\""));
    AlbumCsvLayout layout;
    layout.headerLine = false;
    layout.albumLine = false;
    EXPECT_EQ(albumCsvBlock(album, layout).lines,
              (QStringList{QStringLiteral("1,\"a,b\",4:05,Group,Best"), QStringLiteral("2,say \"hi\",,,")}));
    // "時間" first, "No." left out: the inclusion travels with the column.
    layout.columns = {{AlbumCsvItem::Time}, {AlbumCsvItem::Number, false}, {AlbumCsvItem::Title},
                      {AlbumCsvItem::Artist}, {AlbumCsvItem::Album}};
    // With the header and album lines off, the first line is track 1, in the new column order and
    // without its number.
    EXPECT_EQ(albumCsvBlock(album, layout).lines.first(), QStringLiteral("4:05,\"a,b\",Group,Best"));
}

// Each album gets its own header and album line; a line break inside a value is written as a space
// and counted in valuesWithLineBreaks.
TEST(AlbumCsvExport, WritesCp932WithCrLfAndReplacesTheFileOnlyWhenComplete) {
    const QString path = test::freshFolder(QStringLiteral("export")) + QStringLiteral("/out.csv");
    TAlbumInfo first;
    fillBestByGroup(first);
    TAlbumInfo second;
    fillBestByGroup(second);
    second.setTitle(QStringLiteral("～①"));
    second.tracks()[0].setTitle(QStringLiteral("two\r\nlines"));
    {
        AlbumCsvWriter writer(path, AlbumCsvLayout{}, AlbumCsvEncoding::Cp932);
        writer.write(first);
        writer.write(second);
        const AlbumCsvExportResult result = writer.commit();
        EXPECT_EQ(result.albums, 2);
        EXPECT_EQ(result.valuesWithLineBreaks, 1);
        EXPECT_EQ(result.valuesNotInCp932, 0);
    }
    const QByteArray expected = cp932::encode(QStringLiteral(
        ",タイトル,時間,アーティスト,アルバム\r\nアルバム,Best,,Group,\r\n1,Song,4:05,Group,Best\r\n"
        ",タイトル,時間,アーティスト,アルバム\r\nアルバム,～①,,Group,\r\n1,two lines,4:05,Group,Best\r\n"));
    EXPECT_EQ(fileBytes(path), expected);

    // A write that cannot complete leaves the old file as it was.
    {
        // While full is in scope, 50 albums cannot be written; the throw must leave the file from
        // the first export byte for byte.
        const test::FileSizeLimit full(64);
        EXPECT_THROW(
            {
                AlbumCsvWriter writer(path, AlbumCsvLayout{}, AlbumCsvEncoding::Utf8);
                for (int i = 0; i < 50; ++i) writer.write(second);
                writer.commit();
            },
            Exception);
    }
    EXPECT_EQ(fileBytes(path), expected);
    // A path under a file's name cannot be created, and the writer's constructor throws.
    EXPECT_THROW(AlbumCsvWriter(path + QStringLiteral("/no/folder.csv"), AlbumCsvLayout{}, AlbumCsvEncoding::Cp932), Exception);
}

// splitAlbumCsvLine keeps the quotes; albumCsvFields removes only a pair that encloses a whole
// field and never undoes doubled quotes: "a""b" gives a""b.
TEST(AlbumCsvSplit, QuotesGroupCommasAndOnlyEnclosingPairsGo) {
    const struct {
        const char* line;
        QStringList raw;
        QStringList fields;
    } cases[] = {
        {"", {""}, {""}},
        {"a,,b", {"a", "", "b"}, {"a", "", "b"}},
        {"\"a,b\",c", {"\"a,b\"", "c"}, {"a,b", "c"}},
        {"say \"hi\",x", {"say \"hi\"", "x"}, {"say \"hi\"", "x"}},
        // A lone quote has no partner later in the line: an ordinary character.
        {"5\" disc,x", {"5\" disc", "x"}, {"5\" disc", "x"}},
        {"\"a\"\"b\",c", {"\"a\"\"b\"", "c"}, {"a\"\"b", "c"}},
        {"\",\"", {"\",\""}, {","}},
        {"\"", {"\""}, {"\""}},
        {"アルバム,\"～,①\"", {"アルバム", "\"～,①\""}, {"アルバム", "～,①"}},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(splitAlbumCsvLine(line), c.raw) << c.line;
        EXPECT_EQ(albumCsvFields(line), c.fields) << c.line;
    }
}

// The same text in CP932, in UTF-8 and in UTF-8 with a byte order mark gives the same lines; CR
// LF, LF and CR each end a line.
TEST(AlbumCsvLines, Cp932Utf8AndEveryLineEnd) {
    const QString text = QStringLiteral("～①,a\r\nb\nc\rd");
    const QStringList expected{QStringLiteral("～①,a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    EXPECT_EQ(albumCsvLines(cp932::encode(text)), expected);
    EXPECT_EQ(albumCsvLines(text.toUtf8()), expected);
    EXPECT_EQ(albumCsvLines("\xEF\xBB\xBF" + text.toUtf8()), expected);
    // An empty line between others is kept, a final line end adds no line, and empty input gives
    // no lines.
    EXPECT_EQ(albumCsvLines(QByteArray("a\r\n\r\nb\r\n")), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(albumCsvLines(QByteArray()).isEmpty());
    EXPECT_THROW(readAlbumCsvLines(test::freshFolder(QStringLiteral("none")) + QStringLiteral("/missing.csv")), Exception);
}

// The track before the first album line forms an album of its own with an empty title.
TEST(AlbumCsvImport, AlbumLinesStartAlbumsAndEarlierTracksFormTheirOwn) {
    const auto albums = importLines({QStringLiteral("1,loose,1:00,x,y"), QStringLiteral("アルバム,First,,A,"),
                                     QStringLiteral("1,s1,2:00,A,First"), QStringLiteral("アルバム,Second,,B,"),
                                     QStringLiteral("1,s2,3:00,B,Second")},
                                    ownItems());
    ASSERT_EQ(albums.size(), 3u);
    EXPECT_EQ(albums[0]->title(), QString());
    EXPECT_EQ(albums[0]->tracks()[0].title(), QStringLiteral("loose"));
    EXPECT_EQ(albums[1]->title(), QStringLiteral("First"));
    EXPECT_EQ(albums[1]->artist(), QStringLiteral("A"));
    EXPECT_EQ(albums[2]->tracks()[0].time(), QStringLiteral("3:00"));
}

// Only the title is mapped, to column 1, so the album line is read as a track titled First.
TEST(AlbumCsvImport, WithoutANumberMappingEverythingIsOneAlbum) {
    AlbumCsvMapping mapping;
    mapping.fields[std::size_t(AlbumCsvItem::Title)] = 1;
    const auto albums = importLines({QStringLiteral("アルバム,First"), QStringLiteral("1,\"a\"\"b\"")}, mapping);
    ASSERT_EQ(albums.size(), 1u);
    ASSERT_EQ(albums[0]->trackCount(), 2);
    EXPECT_EQ(albums[0]->tracks()[0].title(), QStringLiteral("First"));
    EXPECT_EQ(albums[0]->tracks()[1].title(), QStringLiteral("a\"\"b")) << "doubled quotes stay doubled";
}

TEST(AlbumCsvImport, EmptyLinesAndMissingFields) {
    AlbumCsvMapping first;
    // Only the title is mapped, to column 0; an empty line still has that column and makes a track
    // with an empty title.
    first.fields = {-1, 0, -1, -1, -1};
    const auto albums = importLines({QString(), QStringLiteral("x")}, first);
    ASSERT_EQ(albums.size(), 1u);
    EXPECT_EQ(albums[0]->trackCount(), 2);
    EXPECT_EQ(albums[0]->tracks()[0].title(), QString());

    // A mapping past the line's fields ends the import there; finished albums stay.
    AlbumCsvImport import(ownItems());
    import.readLine(QStringLiteral("アルバム,A,,x,"), 1);
    import.readLine(QStringLiteral("1,t,1:00,x,A"), 2);
    import.readLine(QStringLiteral("アルバム,B,,y,"), 3);
    // The empty line has only column 0, so the title's column 1 is missing; the message counts
    // columns from 1 and names it as 2.
    try {
        import.readLine(QString(), 4);
        FAIL() << "an empty line has no field 2";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), QStringLiteral("4行目に項目2がありません"));
    }
    // Album A was finished when album line B began; B, cut off before finish, is not among the
    // albums.
    ASSERT_EQ(import.albums().size(), 1);
    EXPECT_EQ(import.albums()[0]->title(), QStringLiteral("A"));
}

// One track has the header's title text and the values carry commas, quotes and characters beyond
// ASCII; each album must read back equal in both encodings, with the header lines before the
// albums passed over.
TEST(AlbumCsvImport, AnExportReadsBackTheSameAlbumsWithHeadersPassedOver) {
    TAlbumInfo tricky;
    tricky.setTitle(QStringLiteral("Title, with comma"));
    tricky.setArtist(QStringLiteral("～①"));
    for (const QString& title : {QStringLiteral("plain"), QStringLiteral("a,b"), QStringLiteral("say \"hi\""),
                                 QStringLiteral("タイトル")}) {
        TTrackInfo& track = tricky.tracks().add();
        track.setTitle(title);
        track.setTime(QStringLiteral("1:23"));
        track.setArtist(QStringLiteral("①"));
        track.setAlbum(QStringLiteral("～"));
    }
    TAlbumInfo plain;
    fillBestByGroup(plain);
    for (const AlbumCsvEncoding encoding : {AlbumCsvEncoding::Cp932, AlbumCsvEncoding::Utf8}) {
        const QString path = test::freshFolder(QStringLiteral("roundtrip")) + QStringLiteral("/albums.csv");
        {
            AlbumCsvWriter writer(path, AlbumCsvLayout{}, encoding);
            writer.write(tricky);
            writer.write(plain);
            writer.commit();
        }
        const auto albums = importLines(readAlbumCsvLines(path), ownItems());
        ASSERT_EQ(albums.size(), 2u);
        EXPECT_TRUE(albums[0]->sameAs(tricky));
        EXPECT_TRUE(albums[1]->sameAs(plain));
    }
}

TEST(AlbumCsvImport, AHandWrittenFileOfTheOlderFormatImports) {
    // As an earlier version wrote it: CP932, CR LF, header and album line before every album,
    // the time column moved first and the number column left out.
    const QByteArray file = cp932::encode(QStringLiteral(
        "時間,タイトル,アーティスト,アルバム\r\n,ベスト,歌手,\r\n4:05,歌,歌手,ベスト\r\n3:10,\"歌,その2\",歌手,ベスト\r\n"));
    AlbumCsvMapping mapping;
    // Time from column 0, title 1, artist 2, album 3, and no number column.
    mapping.fields = {-1, 1, 0, 2, 3};
    const auto albums = importLines(albumCsvLines(file), mapping);
    ASSERT_EQ(albums.size(), 1u);
    // Without the number column there is no album line: every line but the header is a track.
    ASSERT_EQ(albums[0]->trackCount(), 3);
    EXPECT_EQ(albums[0]->tracks()[0].title(), QStringLiteral("ベスト"));
    EXPECT_EQ(albums[0]->tracks()[2].title(), QStringLiteral("歌,その2"));
    EXPECT_EQ(albums[0]->tracks()[2].time(), QStringLiteral("3:10"));
}

}  // namespace
}  // namespace poremi
