// cdrdao's table-of-contents files as ripped discs: the tracks and ids that cdrdao's own
// toc2cddb reads from the same file, the CD_TEXT blocks, and files that describe no disc.

#include "base/error.h"
#include "base/text_codec.h"
#include "cd_fixtures.h"
#include "music/cd/cdrdao_toc.h"
#include "music/cd/cue_sheet.h"
#include "music/cd/disc_ids.h"
#include "tool_runner.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// Gives each test a temporary folder for the toc file and its images.
class CdrdaoToc : public test::RippedDiscFolder {};

// Octal escapes of the bytes, as cdrdao writes text outside ASCII.
QByteArray escaped(const QByteArray& bytes) {
    // Bytes below 0x80 pass through unchanged; any other byte becomes a backslash and its octal
    // value, so 0xE9 is written as \351.
    QByteArray text;
    for (char c : bytes) text += static_cast<unsigned char>(c) < 0x80 ? QByteArray(1, c) : "\\" + QByteArray::number(static_cast<unsigned char>(c), 8);
    return text;
}

TEST_F(CdrdaoToc, TracksAndIdAsToc2cddbReadsThem) {
    // 20000 frames of 2352 bytes, and 7000 frames plus 100 bytes that do not fill a frame.
    image(QStringLiteral("a.bin"), qint64(20000) * 2352);
    image(QStringLiteral("b.raw"), qint64(7000) * 2352 + 100);
    // The file exercises comments, NO COPY, SILENCE before START, PREGAP, AUDIOFILE, and starts
    // and lengths given both as MSF and as plain numbers.
    const QString toc = write(QStringLiteral("disc.toc"),
                              "CD_DA\n// a comment\nTRACK AUDIO\nNO COPY\nFILE \"a.bin\" 0 03:00:00\n"
                              "TRACK AUDIO\nSILENCE 00:02:00\nSTART\nFILE \"a.bin\" 03:00:00 1000000\n"
                              "TRACK AUDIO\nPREGAP 00:01:30\nFILE \"a.bin\" 5880000\n"
                              "TRACK AUDIO\nAUDIOFILE \"b.raw\" 0\n");
    bool ok = false;
    // toc2cddb, run in the image folder, prints one "# offset" line per track and a DISCID line.
    const QString out = QString::fromLatin1(test::runTool(QStringLiteral("toc2cddb"), {toc}, &ok, folder_.path()));
    QList<int> offsets;
    static const QRegularExpression offset(QStringLiteral("^#\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    for (auto match = offset.globalMatch(out); match.hasNext();) offsets.append(match.next().captured(1).toInt());
    const CdDisc disc = readRippedDisc(toc);
    QList<int> starts;
    for (const CdTocTrack& track : disc.toc.tracks) starts.append(track.start);
    // The track starts read here must be exactly the offsets toc2cddb printed.
    EXPECT_EQ(starts, offsets);
    EXPECT_EQ(cddbDiscId(disc.toc), QRegularExpression(QStringLiteral("DISCID=(\\w+)")).match(out).captured(1));
    EXPECT_FALSE(disc.hasText());
}

TEST_F(CdrdaoToc, CdTextBlocksWithTheLaterOneShown) {
    image(QStringLiteral("a.bin"), qint64(9000) * 2352);
    const QByteArray japanese = escaped(cp932::encode(QStringLiteral("日本のアルバム～")));
    const QByteArray song = escaped(cp932::encode(QStringLiteral("曲①")));
    // Language 0 is EN and language 1 has code 105. Both blocks set the album fields, and each
    // track carries its own CD_TEXT, including escaped quotes.
    const QByteArray toc = "CD_DA\nCD_TEXT {\n  LANGUAGE_MAP { 0 : EN 1 : 105 }\n  LANGUAGE 0 { TITLE \"Album\" PERFORMER \"Band\" }\n"
                           "  LANGUAGE 1 { TITLE \"" + japanese + "\" PERFORMER \"\" }\n}\n"
                           "TRACK AUDIO\nCD_TEXT { LANGUAGE 0 { TITLE \"Song \\\"1\\\"\" } LANGUAGE 1 { TITLE \"" + song + "\" } }\n"
                           "FILE \"a.bin\" 0 01:00:00\nTRACK AUDIO\nCD_TEXT { LANGUAGE 0 { TITLE \"Caf\\351\" } }\nFILE \"a.bin\" 01:00:00\n";
    const CdDisc disc = readRippedDisc(write(QStringLiteral("disc.toc"), toc));
    ASSERT_TRUE(disc.hasText());
    // Block 1 comes later, so its CP932 title is the one shown.
    EXPECT_EQ(disc.text.text(disc.text.title), QStringLiteral("日本のアルバム～"));
    EXPECT_EQ(disc.text.text(disc.text.tracks[0].title), QStringLiteral("曲①"));
    // Track 2 has a title only in language 0, and that title stays, with \351 read as é.
    EXPECT_EQ(disc.text.text(disc.text.tracks[1].title), QStringLiteral("Café"));
    EXPECT_EQ(disc.text.trackCount, 2);
    // The whole 9000-frame image is used: 150 + 9000 = 9150.
    EXPECT_EQ(disc.toc.leadOut, 9150);
}

// Words read ahead for optional arguments are handled one after another, however many follow.
TEST_F(CdrdaoToc, LongRunsOfStatementsAreRead) {
    // 150000 START words in a row, each taken as a possible optional argument, then one second of
    // silence.
    const QByteArray toc = "CD_DA\nTRACK AUDIO\n" + QByteArray("START ").repeated(150000) + "SILENCE 00:01:00\n";
    const CdDisc disc = readRippedDisc(write(QStringLiteral("long.toc"), toc));
    // One second is 75 frames, after the 150-frame start.
    EXPECT_EQ(disc.toc.leadOut, 150 + 75);
}

TEST_F(CdrdaoToc, FilesThatDescribeNoDiscAreRefused) {
    image(QStringLiteral("a.bin"), qint64(9000) * 2352);
    // Each file must throw an Exception whose message contains the given text. The cases are: no
    // tracks, a missing file, a file shorter than the track taken from it, an unclosed CD_TEXT
    // brace, 99 seconds, and two 200-minute tracks that are too long together.
    const struct {
        const char* toc;
        const char* message;
    } cases[] = {
        {"CD_DA\n", "トラックがありません"},
        {"CD_DA\nTRACK AUDIO\nFILE \"gone.bin\" 0\n", "gone.bin が見つかりません"},
        {"CD_DA\nTRACK AUDIO\nFILE \"a.bin\" 03:00:00\nTRACK AUDIO\nFILE \"a.bin\" 02:00:00 00:00:00\n", "がトラックより短い"},
        {"CD_DA\nCD_TEXT { LANGUAGE 0 { TITLE \"x\" }\n", "CD_TEXT が閉じていません"},
        {"CD_DA\nTRACK AUDIO\nSILENCE 00:99:00\n", "時間 00:99:00"},
        {"CD_DA\nTRACK AUDIO\nSILENCE 200:00:00\nTRACK AUDIO\nSILENCE 200:00:00\n", "長すぎます"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toc);
        try {
            readRippedDisc(write(QStringLiteral("bad.toc"), c.toc));
            ADD_FAILURE() << "read";
        } catch (const Exception& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.message))) << error.message().toStdString();
        }
    }
}

}  // namespace
}  // namespace poremi
