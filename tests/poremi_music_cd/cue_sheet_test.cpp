// Ripped discs: cue sheets with one image or a file per track, their inline text in CP932 or
// UTF-8, CD-TEXT files with and without their header, and what cuetools reads from them.

#include "base/error.h"
#include "base/text_codec.h"
#include "cd_fixtures.h"
#include "music/cd/cue_sheet.h"
#include "music/music_info.h"
#include "tests/support/scripted_ui.h"
#include "tool_runner.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <gtest/gtest.h>

namespace poremi {
namespace {

class CueSheet : public test::RippedDiscFolder {
protected:
    // A 44.1 kHz 16-bit stereo WAVE file of the given frames (silence, written sparse).
    void wave(const QString& name, qint64 frames) {
        // A CD frame is 2352 bytes, or 588 stereo 16-bit samples, so frames*2352 is the size of
        // the data chunk.
        const quint32 data = quint32(frames * 2352);
        // The RIFF size is left as four dots. The fmt chunk is 16 bytes: PCM (1), 2 channels,
        // 44100 Hz, 176400 bytes a second, 4-byte sample frames, 16 bits.
        QByteArray header("RIFF....WAVEfmt ");
        const auto le32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); header.append(b, 4); };
        const auto le16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); header.append(b, 2); };
        le32(16);
        le16(1);
        le16(2);
        le32(44100);
        le32(44100 * 4);
        le16(4);
        le16(16);
        // An empty LIST chunk holding only INFO sits between fmt and data, so data is not the
        // chunk right after fmt.
        header.append("LIST");
        le32(4);
        header.append("INFO");
        header.append("data");
        le32(data);
        QFile out(folder_.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(header);
        // Growing the file to the full data size leaves the silence unwritten.
        ASSERT_TRUE(out.resize(header.size() + data));
    }
    CdDisc read(const QString& cueName) { return readCueSheet(folder_.filePath(cueName)); }
    static QList<int> starts(const CdDisc& disc) {
        QList<int> starts;
        for (const CdTocTrack& track : disc.toc.tracks) starts.append(track.start);
        return starts;
    }
};

TEST_F(CueSheet, SingleImageGivesTracksAndLeadOut) {
    image(QStringLiteral("disc.bin"), qint64(30000) * 2352);
    // REM lines and CRLF endings are accepted. Track 2's INDEX 01 at 02:02:00 is 122*75 = 9150
    // frames into the image.
    write(QStringLiteral("disc.cue"),
          "REM GENRE Pop\r\nFILE \"disc.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n"
          "    INDEX 00 02:00:00\r\n    INDEX 01 02:02:00\r\n");
    const CdDisc disc = read(QStringLiteral("disc.cue"));
    // Starts are offset by 150 frames, giving 150 and 9300. The lead-out is the 30000-frame image
    // plus 150.
    EXPECT_EQ(starts(disc), (QList<int>{150, 150 + 9150}));
    EXPECT_EQ(disc.toc.leadOut, 30150);
    EXPECT_FALSE(disc.hasText());
}

TEST_F(CueSheet, FilePerTrackAddsTheAudioOfEachWave) {
    wave(QStringLiteral("01.wav"), 1000);
    wave(QStringLiteral("02.wav"), 2000);
    wave(QStringLiteral("03.wav"), 1500);
    // Track 3's gap is at the end of file 2 (INDEX 00 there, INDEX 01 at the start of file 3).
    write(QStringLiteral("disc.cue"),
          "FILE \"01.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\nFILE \"02.wav\" WAVE\n  TRACK 02 AUDIO\n"
          "    INDEX 01 00:00:00\n  TRACK 03 AUDIO\n    INDEX 00 00:25:00\nFILE \"03.wav\" WAVE\n    INDEX 01 00:00:00\n");
    const CdDisc disc = read(QStringLiteral("disc.cue"));
    // Track 2 starts after file 1, at 150 + 1000. Track 3 starts at the beginning of file 3, at
    // 150 + 1000 + 2000 = 3150, not at its INDEX 00. The lead-out comes 1500 frames later, at
    // 4650.
    EXPECT_EQ(starts(disc), (QList<int>{150, 1150, 3150}));
    EXPECT_EQ(disc.toc.leadOut, 4650);
}

TEST_F(CueSheet, InlineTextInCp932OrUtf8) {
    image(QStringLiteral("disc.bin"), qint64(9000) * 2352);
    const QString sheet = QStringLiteral(
        "PERFORMER \"歌手～\"\nTITLE \"アルバム①\"\nFILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    TITLE \"一曲目\"\n"
        "    PERFORMER \"歌手\"\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    TITLE \"二曲目\"\n    INDEX 01 01:00:00\n");
    // The same sheet as CP932, as UTF-8, and as UTF-8 with a byte order mark must all read alike.
    for (const QByteArray& bytes : {cp932::encode(sheet), sheet.toUtf8(), "\xEF\xBB\xBF" + sheet.toUtf8()}) {
        write(QStringLiteral("disc.cue"), bytes);
        const CdDisc disc = read(QStringLiteral("disc.cue"));
        ASSERT_TRUE(disc.hasText());
        EXPECT_EQ(disc.text.text(disc.text.title), QStringLiteral("アルバム①"));
        EXPECT_EQ(disc.text.text(disc.text.artist), QStringLiteral("歌手～"));
        EXPECT_EQ(disc.text.trackCount, 2);
        EXPECT_EQ(disc.text.text(disc.text.tracks[0].title), QStringLiteral("一曲目"));
        EXPECT_EQ(disc.text.text(disc.text.tracks[0].artist), QStringLiteral("歌手"));
        EXPECT_EQ(disc.text.text(disc.text.tracks[1].title), QStringLiteral("二曲目"));
    }
}

TEST_F(CueSheet, CdTextFileWithOrWithoutHeader) {
    image(QStringLiteral("disc.bin"), qint64(9000) * 2352);
    test::CdTextPackWriter writer;
    writer.run(0x80, 0, {"Packed Album", "Packed One", "Packed Two"});
    writer.sizeInformation(0, 0, 1, 2);
    const QByteArray packs = writer.packs();
    // A four-byte header whose first two bytes hold the pack length plus 2, big-endian. Six packs
    // are 108 bytes, so the header says 110.
    QByteArray header(4, '\0');
    header[0] = char((packs.size() + 2) >> 8);
    header[1] = char((packs.size() + 2) & 0xFF);
    // Bare packs, packs behind the header, and packs behind the header with a trailing NUL all
    // read the same.
    for (const QByteArray& file : {packs, header + packs, header + packs + QByteArray(1, '\0')}) {
        write(QStringLiteral("disc.cdt"), file);
        write(QStringLiteral("disc.cue"),
              "CDTEXTFILE \"disc.cdt\"\nTITLE \"Inline\"\nFILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
              "  TRACK 02 AUDIO\n    INDEX 01 01:00:00\n");
        const CdDisc disc = read(QStringLiteral("disc.cue"));
        // The CD-TEXT file wins over the inline TITLE "Inline".
        EXPECT_EQ(disc.text.title.bytes, QByteArray("Packed Album"));
        EXPECT_EQ(disc.text.tracks[1].title.bytes, QByteArray("Packed Two"));
    }
}

TEST_F(CueSheet, CuetoolsReadTheSameTracks) {
    image(QStringLiteral("disc.bin"), qint64(40000) * 2352);
    const QString cue = write(QStringLiteral("disc.cue"),
                              "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n"
                              "    INDEX 00 03:58:10\n    INDEX 01 04:00:00\n  TRACK 03 AUDIO\n    INDEX 01 07:30:20\n"
                              "  TRACK 04 AUDIO\n    INDEX 01 08:01:74\n");
    const CdDisc disc = readCueSheet(cue);
    bool ok = false;
    // cueprint with a disc template of %N and an empty track template prints only the track count.
    const QByteArray count = test::runTool(QStringLiteral("cueprint"), {QStringLiteral("-d"), QStringLiteral("%N\\n"), QStringLiteral("-t"), QString(), cue}, &ok);
    EXPECT_EQ(count.trimmed().toInt(), disc.toc.tracks.size());
    // Where each track after the first begins in the image, as minutes:seconds.frames.
    const QList<QByteArray> points = test::runTool(QStringLiteral("cuebreakpoints"), {cue}, &ok).trimmed().split('\n');
    ASSERT_EQ(points.size(), disc.toc.tracks.size() - 1);
    for (qsizetype i = 0; i < points.size(); ++i) {
        // cuebreakpoints counts from the image start, so the 150-frame offset is taken off. Track
        // 2 at 150 + 18000 gives 4:00.00.
        const CdMsf msf = CdMsf::fromFrames(disc.toc.tracks[i + 1].start - 150);
        EXPECT_EQ(QString::fromLatin1(points[i]), QStringLiteral("%1:%2.%3").arg(msf.minutes).arg(msf.seconds, 2, 10, QLatin1Char('0')).arg(msf.frames, 2, 10, QLatin1Char('0')));
    }
}

TEST_F(CueSheet, MusicImportAsksForTheSheet) {
    image(QStringLiteral("disc.bin"), qint64(9000) * 2352);
    const QString cue = write(QStringLiteral("disc.cue"),
                              "TITLE \"Ripped\"\nFILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    TITLE \"One\"\n    INDEX 01 00:00:00\n");
    test::ScriptedUserInterface ui;
    // The first file question gets the sheet; the second is cancelled.
    ui.answerFile(cue);
    ui.cancelFile();
    TMusicInfo info;
    ASSERT_TRUE(CueSheetToMusicInfo(ui, info));
    EXPECT_EQ(info.title(), QStringLiteral("Ripped"));
    ASSERT_EQ(info.count(), 1);
    EXPECT_EQ(info.item(0).title, QStringLiteral("One"));
    // 9000 frames at 75 a second make 120 seconds.
    EXPECT_EQ(info.item(0).length, 120);
    EXPECT_EQ(ui.fileQuestions().first().title, QStringLiteral("キューシートから"));
    // A cancelled question gives false and leaves the info as it was.
    EXPECT_FALSE(CueSheetToMusicInfo(ui, info));
    EXPECT_EQ(info.title(), QStringLiteral("Ripped"));
}

TEST_F(CueSheet, SheetsThatDescribeNoDiscAreRefused) {
    image(QStringLiteral("disc.bin"), qint64(9000) * 2352);
    // Each sheet must throw an Exception whose message contains the given text. The cases are: no
    // tracks, TRACK before FILE, no INDEX 01, a track starting before the one before it, 61
    // seconds, track numbers out of order, a missing file, a WAVE file whose audio length can't be
    // found, an image shorter than an INDEX, and a POSTGAP far too long.
    const struct {
        const char* sheet;
        const char* message;
    } cases[] = {
        {"REM nothing\n", "キューシートにトラックがありません"},
        {"TRACK 01 AUDIO\n", "TRACK の前に FILE がありません"},
        {"FILE \"disc.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 00 00:00:00\n", "INDEX 01 がありません"},
        {"FILE \"disc.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:10:00\nTRACK 02 AUDIO\nINDEX 01 00:05:00\n", "前です"},
        {"FILE \"disc.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:61:00\n", "時間 00:61:00"},
        {"FILE \"disc.bin\" BINARY\nTRACK 02 AUDIO\nINDEX 01 00:00:00\nTRACK 01 AUDIO\nINDEX 01 00:10:00\n", "トラック番号 01"},
        {"FILE \"gone.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", "gone.bin が見つかりません"},
        {"FILE \"disc.bin\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", "音声の長さがわかりません"},
        {"FILE \"disc.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 01 05:00:00\n", "INDEXの時間より短い"},
        {"FILE \"disc.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nPOSTGAP 999:00:00\n", "長すぎます"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        write(QStringLiteral("bad.cue"), c.sheet);
        try {
            read(QStringLiteral("bad.cue"));
            ADD_FAILURE() << "read";
        } catch (const Exception& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.message))) << error.message().toStdString();
        }
    }
}

}  // namespace
}  // namespace poremi
