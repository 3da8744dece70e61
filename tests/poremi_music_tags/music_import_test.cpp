// Playlists and folders into music information, and the byte-level rules below them: Japanese
// texts in fields without an encoding and the MacBinary header.

#include "base/text_codec.h"
#include "music/music_info.h"
#include "music/tags/legacy_tag_text.h"
#include "music/tags/m3u_file_info.h"
#include "music/tags/macbinary.h"
#include "music/tags/music_import.h"
#include "tests/poremi_music_tags/audio_test_files.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QUrl>
#include <QtCore/QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace poremi {
namespace {

using test::taggedMp3;
using test::titles;
using test::writeFile;

// Each test of this fixture works in the folder that freshFolder gives for music_import.
class MusicImport : public test::FolderTest {
protected:
    MusicImport() : FolderTest("music_import") {}
};

TEST_F(MusicImport, PlaylistEntriesResolveAgainstThePlaylistsFolder) {
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("lists"))));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("music/sub"))));
    writeFile(path(QStringLiteral("music/a.mp3")), taggedMp3({{"TIT2", "Tagged A"}}));
    // The title is stored as cp932 bytes in a Latin-1 text frame, so reading it back as 曲Ｂ shows
    // that such frames are decoded as Japanese.
    writeFile(path(QStringLiteral("music/sub/b.mp3")), taggedMp3({{"TIT2", cp932::encode(QStringLiteral("曲Ｂ"))}}));
    writeFile(path(QStringLiteral("music/c.mp3")), taggedMp3({}));
    const QByteArray url = QUrl::fromLocalFile(path(QStringLiteral("music/c.mp3"))).toEncoded();
    // The playlist mixes line ends and reaches the three files three ways: by a relative path with
    // slashes, by one with backslashes, and by a file URL. It ends with an EXTINF entry of length
    // -1 for an http address.
    writeFile(path(QStringLiteral("lists/mix.m3u")),
              "#EXTM3U\n../music/a.mp3\r\n..\\music\\sub\\b.mp3\n" + url + "\n#EXTINF:-1,Radio\nhttp://example.invalid/x\n");

    TMusicInfo info;
    info.setTitle(QStringLiteral("old"));
    ASSERT_TRUE(PlaylistToMusicInfo(path(QStringLiteral("lists/mix.m3u")), info));
    // Tagged files give their tag titles, the untagged c.mp3 gives its file name without
    // extension, and the stream gives its EXTINF title. The album title set to "old" beforehand is
    // expected to be cleared.
    EXPECT_EQ(titles(info), (QStringList{QStringLiteral("Tagged A"), QStringLiteral("曲Ｂ"), QStringLiteral("c"),
                                         QStringLiteral("Radio")}));
    EXPECT_EQ(info.title(), QString());
    // The -1 length from the EXTINF line is kept as it is.
    EXPECT_EQ(info.item(3).length, -1);
    EXPECT_EQ(info.item(0).artist, QString()) << "playlists give titles and lengths only";
}

TEST_F(MusicImport, PlaylistEncodings) {
    // The title mixes kanji, a wave dash and a circled digit, so each playlist passes only if its
    // encoding is read as it was written.
    const QString title = QStringLiteral("曲名～①");
    const struct {
        const char* file;
        QByteArray bytes;
    } playlists[] = {
        {"cp932.m3u", "#EXTINF:61," + cp932::encode(title) + "\r\nx.mp3\r\n"},
        {"utf8.m3u", "\xEF\xBB\xBF#EXTINF:61," + title.toUtf8() + "\nx.mp3\n"},
        {"utf8.m3u8", "#extinf:61," + title.toUtf8() + "\nx.mp3\n"},
        {"nul.m3u8", "#EXTINF:61," + title.toUtf8() + QByteArray("\nx\0y.mp3\n", 9)},
    };
    // The same entry is stored four ways: cp932 with CRLF line ends, UTF-8 with a byte order mark
    // in a .m3u, a lower-case tag in a .m3u8, and a NUL byte inside the file name.
    for (const auto& p : playlists) {
        writeFile(path(QLatin1String(p.file)), p.bytes);
        TM3UFileInfo playlist;
        playlist.setFileName(path(QLatin1String(p.file)));
        ASSERT_TRUE(playlist.read()) << p.file;
        EXPECT_EQ(playlist.title(1), title) << p.file;
        EXPECT_EQ(playlist.length(1), 61) << p.file;
    }
    TM3UFileInfo nul;
    nul.setFileName(path(QStringLiteral("nul.m3u8")));
    ASSERT_TRUE(nul.read());
    // The NUL inside the entry's path is expected to come back as a space.
    EXPECT_TRUE(nul.path(1).endsWith(QStringLiteral("/x y.mp3")));
}

TEST_F(MusicImport, PlaylistFailuresLeaveTheInformationAlone) {
    // The only entry line after the EXTINF is empty. That playlist has no file, so it must fail
    // just like a playlist that doesn't exist.
    writeFile(path(QStringLiteral("empty.m3u")), "#EXTM3U\r\n#EXTINF:10,Never\r\n\r\n");
    for (const QString& name : {QStringLiteral("empty.m3u"), QStringLiteral("missing.m3u")}) {
        TMusicInfo info;
        info.setTitle(QStringLiteral("kept"));
        EXPECT_FALSE(PlaylistToMusicInfo(path(name), info)) << name.toStdString();
        EXPECT_EQ(info.title(), QStringLiteral("kept"));
        EXPECT_EQ(info.count(), 0);
    }
}

TEST_F(MusicImport, PipesAreNeitherAudioNorPlaylistsAndNeverBlock) {
    // Opening a named pipe for reading waits for a writer, so this test would hang if either pipe
    // were opened like a regular file.
    ASSERT_EQ(mkfifo(QFile::encodeName(path(QStringLiteral("pipe.mp3"))).constData(), 0600), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(path(QStringLiteral("pipe.m3u"))).constData(), 0600), 0);
    writeFile(path(QStringLiteral("list.m3u")), "pipe.mp3\n");
    TM3UFileInfo playlist;
    playlist.setFileName(path(QStringLiteral("list.m3u")));
    ASSERT_TRUE(playlist.read());
    // The entry that names a pipe gives no title, and reading the pipe itself as a playlist fails.
    EXPECT_EQ(playlist.title(1), QString());
    playlist.setFileName(path(QStringLiteral("pipe.m3u")));
    EXPECT_FALSE(playlist.read());
}

TEST_F(MusicImport, NumberedTracksComeFirstThenTheOthersByTitle) {
    // Track numbers 2/3, 3 and 1 are expected to order the titles Mike, Zulu, Alpha. The total
    // after '/' doesn't change the order.
    writeFile(path(QStringLiteral("x.mp3")), taggedMp3({{"TIT2", "Zulu"}, {"TRCK", "2/3"}, {"TALB", "Best"}, {"TPE1", "Band"}}));
    writeFile(path(QStringLiteral("y.mp3")), taggedMp3({{"TIT2", "Alpha"}, {"TRCK", "3"}, {"TALB", "Best"}, {"TPE1", "Band"}}));
    writeFile(path(QStringLiteral("z.mp3")), taggedMp3({{"TIT2", "Mike"}, {"TRCK", "1"}, {"TALB", "Best"}, {"TPE1", "Band"}}));
    // Files without tags follow the numbered ones, ordered by title. "(Guest)Bonus" gives the
    // artist Guest and the title Bonus, and Extra.txt is taken in despite its extension.
    writeFile(path(QStringLiteral("(Guest)Bonus.mp3")), "not audio");
    writeFile(path(QStringLiteral("Extra.txt")), "not audio");
    TMusicInfo info;
    ASSERT_TRUE(FolderToMusicInfo(folder_, musicFolderFiles(folder_), false, info));
    EXPECT_EQ(titles(info), (QStringList{QStringLiteral("Mike"), QStringLiteral("Zulu"), QStringLiteral("Alpha"),
                                         QStringLiteral("Bonus"), QStringLiteral("Extra")}));
    EXPECT_EQ(info.item(3).artist, QStringLiteral("Guest"));
    // 20 frames × 1,152 samples / 44,100 Hz ≈ 0.52 s, which is expected to count as 0 seconds.
    EXPECT_EQ(info.item(0).length, 0) << "20 frames last about half a second";
    // Not every track shares them: the first track that has either gives both.
    EXPECT_EQ(info.title(), QStringLiteral("Best"));
    EXPECT_EQ(info.artist(), QStringLiteral("Band"));

    TMusicInfo literal;
    // With literal names, the part in parentheses stays in the title.
    ASSERT_TRUE(FolderToMusicInfo(folder_, musicFolderFiles(folder_), true, literal));
    EXPECT_TRUE(titles(literal).contains(QStringLiteral("(Guest)Bonus")));
}

TEST_F(MusicImport, ProgressCanCancelTheFolderImport) {
    for (int i = 0; i < 4; ++i) writeFile(path(QStringLiteral("%1.mp3").arg(i)), "not audio");
    QList<QPair<int, int>> told;
    TMusicInfo info;
    // The callback is told (done, total) as the files go, and returning false stops the import. It
    // answers true for 0 and 1 and false at 2, so it is called three times for four files, and the
    // import returns false with no items kept.
    EXPECT_FALSE(FolderToMusicInfo(folder_, musicFolderFiles(folder_), false, info, [&](int done, int total) {
        told.append({done, total});
        return done < 2;
    }));
    EXPECT_EQ(told, (QList<QPair<int, int>>{{0, 4}, {1, 4}, {2, 4}}));
    EXPECT_EQ(info.count(), 0);
}

TEST_F(MusicImport, FolderIsChosenByAnyOfItsFiles) {
    test::ScriptedUserInterface ui;
    ui.answerFile(path(QStringLiteral("song.mp3")));
    // The user picks a file, and the folder holding it is returned. The question's title is
    // expected to be パスの選択.
    EXPECT_EQ(askMusicFolder(ui, folder_), folder_);
    EXPECT_EQ(ui.fileQuestions().value(0).title, QStringLiteral("パスの選択"));
    // A second call with no directory and no scripted answer is expected to give nullopt, as a
    // cancelled question would.
    EXPECT_EQ(askMusicFolder(ui), std::nullopt) << "cancelled";
}

TEST(LegacyTagText, Utf8ElseCp932OrLatin1WhenTheUserSaysSo) {
    const struct {
        QByteArray bytes;
        LegacyTagEncoding encoding;
        QString text;
    } cases[] = {
        {"plain  ", LegacyTagEncoding::Japanese, QStringLiteral("plain")},
        {QStringLiteral("日本").toUtf8(), LegacyTagEncoding::Japanese, QStringLiteral("日本")},
        {cp932::encode(QStringLiteral("日本～")), LegacyTagEncoding::Japanese, QStringLiteral("日本～")},
        {QByteArray("Caf\xE9\0junk", 9), LegacyTagEncoding::Latin1, QStringLiteral("Café")},
        {QByteArray("title\0\0\0", 8), LegacyTagEncoding::Japanese, QStringLiteral("title")},
    };
    // The cases check that trailing spaces are trimmed, valid UTF-8 is taken as such in Japanese
    // mode, and other bytes are decoded as cp932. In Latin-1 mode the text ends at the first NUL,
    // and trailing NULs are dropped.
    for (const auto& c : cases) EXPECT_EQ(decodeLegacyTagText(c.bytes, c.encoding), c.text) << c.bytes.toHex().toStdString();
}

TEST(MacBinaryHeader, DataForkOnlyWhenTheHeaderHoldsTogether) {
    // Builds a 128-byte header with the name length at byte 1, a chosen byte 74, and the data and
    // resource lengths as big-endian 32-bit numbers at bytes 83 and 87.
    const auto header = [](int nameLength, qint32 data, qint32 resource, int byte74 = 0) {
        QByteArray bytes(128, '\0');
        bytes[1] = char(nameLength);
        bytes[74] = char(byte74);
        qToBigEndian(data, bytes.data() + 83);
        qToBigEndian(resource, bytes.data() + 87);
        return bytes;
    };
    const struct {
        QByteArray header;
        qint64 fileSize;
        std::optional<qint64> length;
    } cases[] = {
        {header(8, 1000, 0), 2000, 1000},
        {header(8, 5000, 0), 2000, 1872},  // cut at the end of the file
        {header(0, 1000, 0), 2000, std::nullopt},
        {header(32, 1000, 0), 2000, std::nullopt},
        {header(8, 1000, 0, 1), 2000, std::nullopt},
        {header(8, -1, 0), 2000, std::nullopt},
        {header(8, 1000, -5), 2000, std::nullopt},
        {header(8, 1000, 0), 128, std::nullopt},
        {header(8, 1000, 0).left(100), 2000, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each fork that is found starts right after the 128-byte header. A data length of 5,000
        // in a 2,000-byte file is cut to 2,000 − 128 = 1,872. A name length of 0 or 32, a nonzero
        // byte 74, a negative length, a file no longer than the header, or a header shorter than
        // 128 bytes give no fork.
        const auto fork = macBinaryDataFork(c.header, c.fileSize);
        ASSERT_EQ(fork.has_value(), c.length.has_value()) << c.header.toHex().toStdString();
        if (fork) {
            EXPECT_EQ(fork->offset, 128);
            EXPECT_EQ(fork->length, *c.length);
        }
    }
}

}  // namespace
}  // namespace poremi
