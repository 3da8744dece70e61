// The reader's and the import's rules on small files made here byte by byte: playing times,
// genre names, the order of a folder's tracks, the album guessed from the folder's name and a
// playlist entry whose file is missing.

#include "music/music_info.h"
#include "music/tags/genre_names.h"
#include "music/tags/m3u_file_info.h"
#include "music/tags/mp3_file_info.h"
#include "music/tags/music_import.h"
#include "tests/poremi_music_tags/audio_test_files.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::bigEndian;
using test::mpegFrame;
using test::titles;
using test::writeFile;

// Each test of this fixture works in the folder that freshFolder gives for tag_edge_cases, set up
// before the test runs.
class TagEdgeCases : public test::FolderTest {
protected:
    TagEdgeCases() : FolderTest("tag_edge_cases") {}
};

TEST_F(TagEdgeCases, PlayingTimes) {
    // 4,000,000 bytes of frames without a VBR header: 9,592 frames, 136 of them padded.
    QByteArray constant;
    // 9,456 frames of 417 bytes plus 136 of 418 bytes make exactly 4,000,000 bytes. At 128 kbit/s
    // that is 4,000,000 × 8 / 128,000 = 250 seconds, so the expected time follows from the size
    // and bit rate alone.
    for (int i = 0; i < 9592; ++i) constant += mpegFrame(i < 136);
    ASSERT_EQ(constant.size(), 4000000);
    writeFile(path(QStringLiteral("constant.mp3")), constant);

    // A Xing header (after 32 bytes of side information) announcing 10,000 frames.
    QByteArray xing = mpegFrame(false, QByteArray(32, '\0') + "Xing" + bigEndian(3) + bigEndian(10000) + bigEndian(4180000));
    // The file holds only nine frames, so the expected 261 can only come from the header's count:
    // 10,000 frames × 1,152 samples / 44,100 Hz ≈ 261.2 seconds.
    for (int i = 0; i < 8; ++i) xing += mpegFrame();
    writeFile(path(QStringLiteral("xing.mp3")), xing);

    const struct {
        const char* file;
        int seconds;
    } cases[] = {{"constant.mp3", 250}, {"xing.mp3", 261}};
    for (const auto& c : cases) {
        TMP3FileInfo file;
        file.setFileName(path(QLatin1String(c.file)));
        ASSERT_TRUE(file.read()) << c.file;
        EXPECT_EQ(file.duration(), c.seconds) << c.file;
    }
}

// A WAV file is read as one whatever its name.
TEST_F(TagEdgeCases, WavFileWhateverItsName) {
    // Builds a RIFF chunk: the id, the data length as four little-endian bytes, the data, and one
    // zero byte when the length is odd, because RIFF chunks keep even sizes.
    const auto chunk = [](const QByteArray& id, const QByteArray& data) {
        QByteArray size(4, '\0');
        qToLittleEndian(quint32(data.size()), size.data());
        return id + size + data + (data.size() % 2 ? QByteArray(1, '\0') : QByteArray());
    };
    // PCM, mono, 8000 Hz, 16 bits: one second of silence.
    const QByteArray body = "WAVE" + chunk("fmt ", QByteArray::fromHex("01000100401f0000803e000002001000")) +
                            chunk("data", QByteArray(16000, '\0')) + chunk("LIST", "INFO" + chunk("INAM", "Riff\0"));
    // The name ends in .mp3 but the bytes are RIFF. A title of "Riff" and a time of one second
    // (16,000 bytes at 8,000 two-byte samples a second) show that the content, not the name,
    // decides how the file is read.
    writeFile(path(QStringLiteral("pcm.mp3")), chunk("RIFF", body));
    TMP3FileInfo file;
    file.setFileName(path(QStringLiteral("pcm.mp3")));
    ASSERT_TRUE(file.read());
    EXPECT_EQ(file.title(), QStringLiteral("Riff"));
    EXPECT_EQ(file.duration(), 1);
}

TEST(GenreNames, NumbersAndGenreFrames) {
    const struct {
        int number;
        const char* name;
    } numbers[] = {{0, "Blues"}, {17, "Rock"}, {79, "Hard Rock"}, {80, "Folk(WINAMP)"}, {125, "Dance Hall(WINAMP)"},
                   {126, "Unknown(126)"}, {200, "Unknown(200)"}, {-1, "Unknown(-1)"}};
    // The cases expect the (WINAMP) mark at 80 and 125, and Unknown(n) rather than a failure for
    // 126, 200 and -1.
    for (const auto& n : numbers) EXPECT_EQ(id3v1GenreName(n.number), QLatin1String(n.name)) << n.number;

    const struct {
        QStringList values;
        const char* text;
    } frames[] = {{{QStringLiteral("(17)")}, "Rock"},
                  {{QStringLiteral("17")}, "Rock"},
                  {{QStringLiteral("4"), QStringLiteral("Eurodisco")}, "Disco / Eurodisco"},
                  {{QStringLiteral("(80)Live")}, "Folk(WINAMP)Live"},
                  {{QStringLiteral("((Beat)")}, "(Beat)"},
                  {{QStringLiteral("(RX)"), QStringLiteral("(CR)")}, "Remix / Cover"},
                  {{QStringLiteral("Drum & Bass")}, "Drum & Bass"},
                  {{QStringLiteral("(open")}, "(open"},
                  {{}, ""}};
    // The frame forms are a number with or without parentheses, several values joined by " / ", a
    // number followed by text, a doubled "((" kept as one literal "(", the RX and CR codes, free
    // text, an unclosed "(" left as it is, and no values giving an empty text.
    for (const auto& f : frames) EXPECT_EQ(genreText(f.values), QString::fromUtf8(f.text)) << f.values.join('|').toStdString();
}

TEST_F(TagEdgeCases, UntaggedFilesOrderByNumberOnlyWhenBothTitlesBeginWithDigits) {
    for (const char* name : {"10 Song.mp3", "2 Intro.mp3", "notes.txt", "._2 Intro.mp3"})
        writeFile(path(QLatin1String(name)), "not audio");
    TMusicInfo info;
    ASSERT_TRUE(FolderToMusicInfo(folder_, musicFolderFiles(folder_), false, info));
    // The "._" file is left out and notes.txt is titled "notes". "2 Intro" comes before "10 Song"
    // by number, even though text order would put it after.
    EXPECT_EQ(titles(info), (QStringList{QStringLiteral("2 Intro"), QStringLiteral("10 Song"), QStringLiteral("notes")}));
}

TEST_F(TagEdgeCases, FolderNameGivesArtistAndAlbumUnlessNamesAreLiteral) {
    const QString folder = path(QStringLiteral("Artist「Album」"));
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(folder + QStringLiteral("/1 First.mp3"), "not audio");
    for (const bool literal : {false, true}) {
        TMusicInfo info;
        ASSERT_TRUE(FolderToMusicInfo(folder, musicFolderFiles(folder), literal, info));
        // With literal false, the folder name Artist「Album」 splits into the artist before the
        // brackets and the album title inside them. With literal true, both stay empty.
        EXPECT_EQ(info.artist(), literal ? QString() : QStringLiteral("Artist")) << literal;
        EXPECT_EQ(info.title(), literal ? QString() : QStringLiteral("Album")) << literal;
    }
}

TEST_F(TagEdgeCases, PlaylistEntryKeepsItsExtendedInformationWhenTheFileIsMissing) {
    writeFile(path(QStringLiteral("list.m3u")), "#EXTM3U\r\n#EXTINF:245,Song A\r\nmissing.mp3\r\n");
    TM3UFileInfo playlist;
    playlist.setFileName(path(QStringLiteral("list.m3u")));
    ASSERT_TRUE(playlist.read());
    ASSERT_EQ(playlist.count(), 1);
    // Entries are numbered from 1. Entry 1 keeps its EXTINF title and 245 seconds even though
    // missing.mp3 doesn't exist, while 2 and 0, outside the single entry, give an empty title and
    // a zero length.
    EXPECT_EQ(playlist.title(1), QStringLiteral("Song A"));
    EXPECT_EQ(playlist.length(1), 245);
    EXPECT_EQ(playlist.title(2), QString());
    EXPECT_EQ(playlist.length(0), 0);
}

}  // namespace
}  // namespace poremi
