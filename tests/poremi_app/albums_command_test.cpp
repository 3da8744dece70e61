// The album commands on the user's database: an import, the list and one album in the common
// form, an export that another CSV reader (Python's csv module) reads back field by field, and
// albums made from audio files that other tools wrote and from a playlist.

#include "app/cli/command_line.h"
#include "app/cli/commands.h"
#include "app/module/main_data_module.h"
#include "base/text_codec.h"
#include "core/settings.h"
#include "tests/poremi_app/command_line_module.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <gtest/gtest.h>

namespace poremi {
namespace {

class AlbumsCommand : public ::testing::Test {
protected:
    // Each test starts with its own folder and module; database_ is where the tests expect the
    // user's album database, under the user folder given to the module.
    void SetUp() override {
        folder_ = test::freshFolder(QStringLiteral("albums_cli"));
        module_ = test::commandLineModule(folder_, folder_ + QStringLiteral("/user"));
        database_ = folder_ + QStringLiteral("/user/ぽれみ/0.1/Albums.dat");
    }

    // Captures what the command prints to stdout and hands back its return value through exitCode.
    QString run(int (*command)(const QStringList&), const QStringList& arguments, int& exitCode) {
        testing::internal::CaptureStdout();
        exitCode = command(arguments);
        return QString::fromStdString(testing::internal::GetCapturedStdout());
    }

    // An ASSERT here returns only from this helper; the calling test keeps running.
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile out(folder_ + QLatin1Char('/') + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    // The audio files that other tools write (tests/poremi_music_tags/make_fixtures.py), those
    // named kept.
    void makeAudioFiles(const QString& folder, const QStringList& kept) {
        // Runs the fixture script with python3 into folder (waiting up to 120 s), then deletes
        // every file whose name is not in kept; callers wrap it in ASSERT_NO_FATAL_FAILURE so a
        // failed ASSERT here also stops the test.
        QProcess maker;
        maker.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(POREMI_SOURCE_DIR "/tests/poremi_music_tags/make_fixtures.py"), folder});
        ASSERT_TRUE(maker.waitForFinished(120000));
        ASSERT_EQ(maker.exitCode(), 0) << maker.readAllStandardError().toStdString();
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            if (!kept.contains(name)) {
                ASSERT_TRUE(QFile::remove(folder + u'/' + name));
            }
    }

    QString folder_;
    QString database_;
    std::unique_ptr<MainDataModule> module_;
};

TEST_F(AlbumsCommand, ImportListShowAndRefuseWrongArguments) {
    int exitCode = -1;
    // An empty database lists nothing and exits 0.
    EXPECT_EQ(run(runAlbumsCommand, {}, exitCode), QString());
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(database_)) << "listing never creates the database";

    // CP932 CSV with two blocks, each a header, an album line and track lines: "ベスト～①" with 2
    // tracks (one title quoted because it holds a comma) and "Second" with 1.
    writeFile(QStringLiteral("in.csv"),
              cp932::encode(QStringLiteral(",タイトル,時間,アーティスト,アルバム\r\nアルバム,ベスト～①,,歌手,\r\n"
                                           "1,\"歌,その1\",4:05,歌手,ベスト\r\n2,無題,,,\r\n"
                                           ",タイトル,時間,アーティスト,アルバム\r\nアルバム,Second,,Band,\r\n1,Only,1:00,Band,Second\r\n")));
    EXPECT_EQ(run(runAlbumsImportCommand, {folder_ + QStringLiteral("/in.csv")}, exitCode),
              QStringLiteral("2件のアルバムを追加しました\n"));
    EXPECT_EQ(exitCode, 0);
    // Each list line is number, title, artist and track count, tab-separated.
    EXPECT_EQ(run(runAlbumsCommand, {}, exitCode), QStringLiteral("1\tベスト～①\t歌手\t2\n2\tSecond\tBand\t1\n"));
    // "only" matches the track "Only" although the album is named "Second".
    EXPECT_EQ(run(runAlbumsCommand, {QStringLiteral("only")}, exitCode), QStringLiteral("2\tSecond\tBand\t1\n"))
        << "track titles count, case does not";
    // One album shows title, artist and count, then per track: number, title, artist, time, album;
    // the quoted comma comes back inside the title, and empty fields stay as empty tabs.
    EXPECT_EQ(run(runAlbumCommand, {QStringLiteral("1")}, exitCode),
              QStringLiteral("title: ベスト～①\nartist: 歌手\ntracks: 2\n1\t歌,その1\t歌手\t4:05\tベスト\n2\t無題\t\t\t\n"));

    // A well-formed number with no album is a plain Exception; a non-number, no argument or 0 are
    // usage errors.
    EXPECT_THROW(runAlbumCommand({QStringLiteral("3")}), Exception);
    for (const QStringList& wrong : {QStringList{QStringLiteral("x")}, QStringList{}, QStringList{QStringLiteral("0")}})
        EXPECT_THROW(runAlbumCommand(wrong), UsageError);
    // Each of these --map values is refused as a usage error before anything is read.
    for (const QString& map : {QStringLiteral("1,2"), QStringLiteral("1,1,0,0,0"), QStringLiteral("0,0,0,0,0"),
                               QStringLiteral("a,2,3,4,5")})
        EXPECT_THROW(runAlbumsImportCommand({folder_ + QStringLiteral("/in.csv"), QStringLiteral("--map"), map}), UsageError)
            << map.toStdString();
    EXPECT_THROW(runAlbumsExportCommand({QStringLiteral("--nonsense")}), UsageError);

    // A line without a mapped field fails the whole import: nothing is added twice on a retry.
    writeFile(QStringLiteral("short.csv"), QByteArray("A,B,C\r\nD\r\n"));
    // "D" has no field 2, which the map asks for, so the whole import throws.
    EXPECT_THROW(runAlbumsImportCommand({folder_ + QStringLiteral("/short.csv"), QStringLiteral("--map"),
                                         QStringLiteral("0,2,0,0,0")}),
                 Exception);
    // Still two albums (two list lines): the failed import added none.
    EXPECT_EQ(run(runAlbumsCommand, {}, exitCode).count(QLatin1Char('\n')), 2);
}

TEST_F(AlbumsCommand, ExportReadsBackInPythonsCsvModule) {
    int exitCode = -1;
    // UTF-8, no header line and bare "\n" line ends.
    writeFile(QStringLiteral("in.csv"),
              QStringLiteral("アルバム,ベスト～①,,歌手,\n1,\"a,b\",4:05,歌手,ベスト\n2,say \"hi\",,,\n").toUtf8());
    // A UTF-8 file imports as well as a CP932 one.
    run(runAlbumsImportCommand, {folder_ + QStringLiteral("/in.csv")}, exitCode);
    ASSERT_EQ(exitCode, 0);
    const QString out = folder_ + QStringLiteral("/out.csv");
    run(runAlbumsExportCommand, {out, QStringLiteral("--no-header")}, exitCode);
    ASSERT_EQ(exitCode, 0);

    // The script fails unless every line ends in CRLF with no bare LF, then decodes CP932, parses
    // with csv.reader and prints each row joined by '|'.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, sys\n"
                                 "raw = open(sys.argv[1], 'rb').read()\n"
                                 "assert raw.endswith(b'\\r\\n') and b'\\n' not in raw.replace(b'\\r\\n', b'')\n"
                                 "rows = list(csv.reader(raw.decode('cp932').splitlines()))\n"
                                 "for row in rows: print('|'.join(row))\n"),
                  out});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // The comma and the doubled quotes survive the round trip as single fields.
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()),
              QStringLiteral("アルバム|ベスト～①||歌手|\n1|a,b|4:05|歌手|ベスト\n2|say \"hi\"|||\n"));

    const QString utf8 = folder_ + QStringLiteral("/utf8.csv");
    // --utf8 writes UTF-8; --no-album-lines drops the album line but keeps the header and track
    // lines.
    run(runAlbumsExportCommand, {utf8, QStringLiteral("--utf8"), QStringLiteral("--no-album-lines")}, exitCode);
    QFile in(utf8);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(in.readAll()),
              QStringLiteral(",タイトル,時間,アーティスト,アルバム\r\n1,\"a,b\",4:05,歌手,ベスト\r\n2,say \"hi\",,,\r\n"));
}

TEST_F(AlbumsCommand, AlbumFromAudioFilesAndPlaylists) {
    const QString music = folder_ + QStringLiteral("/music");
    ASSERT_NO_FATAL_FAILURE(makeAudioFiles(music, {QStringLiteral("v24.mp3"), QStringLiteral("tags.flac"), QStringLiteral("v23_utf16.mp3")}));

    int exitCode = -1;
    // The album name is 12 repetitions of a long phrase, to check that a long tag name comes out
    // whole.
    const QString album = QStringLiteral("とても長いアルバムの名前").repeated(12);
    const QString tracks = QStringLiteral("tracks: 3\n1\tVier\tBänd\t0:02\tAlbum 4\n2\tフラックの曲\t楽団\t0:04\t無損失\n"
                                          "3\tタイトル①\tアーティスト\t0:03\t") + album + QStringLiteral("\n");
    // The tracks share no album: the first track's album and artist name it.
    EXPECT_EQ(run(runAlbumFromCommand, {music}, exitCode),
              QStringLiteral("title: Album 4\nartist: Bänd\n") + tracks + QStringLiteral("source: tags\n"));
    // Without --save, nothing is written to the database.
    EXPECT_FALSE(QFileInfo::exists(database_));
    // --save prints the same album plus "saved: 1".
    EXPECT_EQ(run(runAlbumFromCommand, {music, QStringLiteral("--save")}, exitCode),
              QStringLiteral("title: Album 4\nartist: Bänd\n") + tracks + QStringLiteral("source: tags\nsaved: 1\n"));
    EXPECT_EQ(run(runAlbumsCommand, {}, exitCode), QStringLiteral("1\tAlbum 4\tBänd\t3\n"));

    // The missing file is still a track, from its EXTINF line: 245 s = 4 × 60 + 5 gives "4:05";
    // the second entry takes its title and time from the file.
    writeFile(QStringLiteral("list.m3u8"), "#EXTM3U\n#EXTINF:245,Song A\nmissing.mp3\nmusic/v24.mp3\n");
    EXPECT_EQ(run(runAlbumFromCommand, {folder_ + QStringLiteral("/list.m3u8")}, exitCode),
              QStringLiteral("title: \nartist: \ntracks: 2\n1\tSong A\t\t4:05\t\n2\tVier\t\t0:02\t\nsource: playlist\n"));
    EXPECT_EQ(exitCode, 0);

    // The text file and the playlist with --literal-names are usage errors, as are no arguments
    // and an unknown option.
    writeFile(QStringLiteral("notes.txt"), "text");
    for (const QStringList& wrong : {QStringList{}, QStringList{music, QStringLiteral("--bogus")},
                                     QStringList{folder_ + QStringLiteral("/notes.txt")},
                                     QStringList{folder_ + QStringLiteral("/list.m3u8"), QStringLiteral("--literal-names")}})
        EXPECT_THROW(runAlbumFromCommand(wrong), UsageError) << wrong.join(u' ').toStdString();
    // UsageError is caught before Exception, so a usage error is reported as the wrong kind of
    // failure; only a general Exception is checked for its message.
    try {
        runAlbumFromCommand({folder_ + QStringLiteral("/none.m3u")});
        ADD_FAILURE() << "a missing playlist is an error";
    } catch (const UsageError&) {
        ADD_FAILURE() << "not a usage error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), QStringLiteral("プレイリストの読み込みに失敗したか、内容が正しくありません"));
    }
    // A folder that does not exist throws.
    EXPECT_THROW(runAlbumFromCommand({folder_ + QStringLiteral("/no folder")}), Exception);
}

// CP932 in frames marked Latin-1 reads as Japanese, unless the user's setting says such frames
// are Latin-1.
TEST_F(AlbumsCommand, AlbumFromTagsReadsLatin1FramesAsTheSettingSays) {
    const QString music = folder_ + QStringLiteral("/music");
    ASSERT_NO_FATAL_FAILURE(makeAudioFiles(music, {QStringLiteral("cp932.mp3")}));
    int exitCode = -1;
    for (const bool latin1 : {false, true}) {
        // The setting is written before each run, so each pass reads frames its own way.
        setting::write(setting::Latin1Tags, latin1);
        // With the setting on, the expected title is the CP932 bytes read back one Latin-1
        // character per byte.
        const QString title = latin1 ? QString::fromLatin1(cp932::encode(QStringLiteral("日本語の曲"))) : QStringLiteral("日本語の曲");
        EXPECT_TRUE(run(runAlbumFromCommand, {music}, exitCode).contains(u'\t' + title + u'\t')) << latin1;
    }
    // The setting is put back to false before a last run.
    setting::write(setting::Latin1Tags, false);
    run(runAlbumFromCommand, {music}, exitCode);
}

}  // namespace
}  // namespace poremi
