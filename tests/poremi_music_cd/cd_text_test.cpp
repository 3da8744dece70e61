// The CD-TEXT pack parser: blocks, strings across packs, NUL runs, the size information, the
// check codes and the decoding of the disc's bytes.

#include "base/text_codec.h"
#include "cd_fixtures.h"
#include "music/cd/cd_text.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::CdTextPackWriter;

// Decodes a string with the character code of the block it came from.
QString text(const CdTextRecord& record, const CdTextString& string) { return record.text(string); }

// CP932 bytes, used for the double-byte MS-JIS runs.
QByteArray sjis(const QString& text) { return cp932::encode(text); }

// Album title, album artist and three titles in one block, then the size information.
CdTextPackWriter oneBlock() {
    CdTextPackWriter writer;
    // Type 0x80 strings are titles and 0x81 strings are performers. The first string of each run
    // belongs to the album; the rest go to tracks 1 onward.
    writer.run(0x80, 0, {"Album", "First", "Second", "Third"});
    writer.run(0x81, 0, {"Artist", "", "", ""});
    // The size information declares ISO 8859-1 for block 0 and tracks 1 to 3.
    writer.sizeInformation(0, CdTextRecord::kIso8859_1, 1, 3);
    return writer;
}

TEST(CdTextPacks, OneBlockGivesAlbumAndThreeTracks) {
    const CdTextRecord record = parseCdTextPacks(oneBlock().packs());
    EXPECT_EQ(text(record, record.title), QStringLiteral("Album"));
    EXPECT_EQ(text(record, record.artist), QStringLiteral("Artist"));
    ASSERT_EQ(record.trackCount, 3);
    EXPECT_EQ(text(record, record.tracks[0].title), QStringLiteral("First"));
    EXPECT_EQ(text(record, record.tracks[1].title), QStringLiteral("Second"));
    EXPECT_EQ(text(record, record.tracks[2].title), QStringLiteral("Third"));
    EXPECT_EQ(record.characterCodes[0], CdTextRecord::kIso8859_1);
    EXPECT_EQ(record.badPacks, 0);
}

TEST(CdTextPacks, SizeInformationSetsTheTrackCount) {
    CdTextPackWriter writer;
    writer.run(0x80, 0, {"Album", "One", "Two"});
    writer.sizeInformation(0, 0, 1, 5);
    // Size information naming tracks 1 to 5 wins over the two track strings.
    EXPECT_EQ(parseCdTextPacks(writer.packs()).trackCount, 5);
    // Without size information the highest string index counts.
    CdTextPackWriter plain;
    plain.run(0x80, 0, {"Album", "One", "Two"});
    EXPECT_EQ(parseCdTextPacks(plain.packs()).trackCount, 2);
}

TEST(CdTextPacks, StringAcrossPacksIsJoined) {
    CdTextPackWriter writer;
    // Each pack is 18 bytes, 12 of them text. "Album\0" and this 42-byte title with its NUL take
    // 49 bytes, so the title spreads over five packs.
    const QByteArray longTitle = "A title that runs over three packs of text";
    writer.run(0x80, 0, {"Album", longTitle, "Next"});
    ASSERT_GT(writer.packs().size(), 3 * 18);
    const CdTextRecord record = parseCdTextPacks(writer.packs());
    EXPECT_EQ(record.tracks[0].title.bytes, longTitle);
    EXPECT_EQ(record.tracks[1].title.bytes, QByteArray("Next"));
}

TEST(CdTextPacks, DoubleNulIsOneTerminatorAndEmptyStringsTakeNoIndex) {
    CdTextPackWriter writer;
    // Passing true makes a double-byte run, where each string ends in two NULs that the parser
    // takes as one terminator.
    writer.run(0x80, 0, {sjis(QStringLiteral("アルバム")), sjis(QStringLiteral("曲一")), sjis(QStringLiteral("曲二"))}, true);
    const CdTextRecord record = parseCdTextPacks(writer.packs());
    EXPECT_EQ(text(record, record.title), QStringLiteral("アルバム"));
    EXPECT_EQ(text(record, record.tracks[0].title), QStringLiteral("曲一"));
    EXPECT_EQ(text(record, record.tracks[1].title), QStringLiteral("曲二"));
    // The album plus two titles gives a track count of 2.
    EXPECT_EQ(record.trackCount, 2);
    // An empty title right after a terminator is passed over: the next title takes its index.
    CdTextPackWriter empty;
    empty.run(0x80, 0, {"Album", "One", "", "Three"});
    const CdTextRecord skipped = parseCdTextPacks(empty.packs());
    EXPECT_EQ(skipped.tracks[1].title.bytes, QByteArray("Three"));
}

TEST(CdTextPacks, LaterBlockOverwritesEarlierOne) {
    CdTextPackWriter writer;
    writer.run(0x80, 0, {"English Album", "One", "Two"});
    writer.sizeInformation(0, CdTextRecord::kIso8859_1, 1, 2);
    writer.run(0x80, 1, {sjis(QStringLiteral("日本のアルバム")), sjis(QStringLiteral("一")), sjis(QStringLiteral("二"))}, true);
    writer.sizeInformation(1, CdTextRecord::kMsJis, 1, 2);
    const CdTextRecord record = parseCdTextPacks(writer.packs());
    EXPECT_EQ(text(record, record.title), QStringLiteral("日本のアルバム"));
    EXPECT_EQ(text(record, record.tracks[1].title), QStringLiteral("二"));
    // title.block records which block the kept string came from, so text() can use block 1's
    // character code.
    EXPECT_EQ(record.title.block, 1);
    EXPECT_EQ(record.characterCodes[1], CdTextRecord::kMsJis);
}

TEST(CdTextPacks, PackTypeOutsideTheRangeEndsTheParseKeepingWhatWasRead) {
    CdTextPackWriter writer;
    writer.run(0x80, 0, {"Album", "One"});
    // 0x70 is outside the accepted pack types. Parsing stops there, so the artist run after it is
    // never read.
    writer.run(0x70, 0, {"junk"});
    writer.run(0x81, 0, {"Artist"});
    const CdTextRecord record = parseCdTextPacks(writer.packs());
    EXPECT_EQ(record.title.bytes, QByteArray("Album"));
    EXPECT_EQ(record.tracks[0].title.bytes, QByteArray("One"));
    EXPECT_TRUE(record.artist.bytes.isEmpty());
}

TEST(CdTextPacks, StringsAreCutAt160BytesAndTracksAbove99Dropped) {
    // A 200-byte album title, then 101 track titles, T1 to T101.
    QList<QByteArray> strings = {QByteArray(200, 'x')};
    for (int n = 1; n <= 101; ++n) strings.append("T" + QByteArray::number(n));
    CdTextPackWriter writer;
    writer.run(0x80, 0, strings);
    const CdTextRecord record = parseCdTextPacks(writer.packs());
    // The title keeps its first 160 bytes, and tracks 100 and 101 are dropped, leaving 99.
    EXPECT_EQ(record.title.bytes.size(), 160);
    EXPECT_EQ(record.trackCount, 99);
    EXPECT_EQ(record.tracks[98].title.bytes, QByteArray("T99"));
}

TEST(CdTextPacks, LoneTabRepeatsThePreviousTrack) {
    CdTextPackWriter writer;
    // The tab at index 2 gives track 2 the artist of track 1; track 3 keeps its own.
    writer.run(0x81, 0, {"Album Artist", "Singer", "\t", "Other"});
    const CdTextRecord record = parseCdTextPacks(writer.packs());
    EXPECT_EQ(record.tracks[1].artist.bytes, QByteArray("Singer"));
    EXPECT_EQ(record.tracks[2].artist.bytes, QByteArray("Other"));
}

// A pack whose check code is wrong loses its own text; the strings after it keep their tracks.
TEST(CdTextPacks, BrokenCheckCodeLosesOnlyThatPacksText) {
    // The title run is "Album\0" (6) + "First title\0" (12) + "Second title\0" (13) + "Third
    // title\0" (12) + "Fourth\0" (7) = 50 bytes, filling packs 0 to 4. The 19 artist bytes fill
    // packs 5 and 6, and the size information is packs 7 to 9.
    const QList<QByteArray> titles = {"Album", "First title", "Second title", "Third title", "Fourth"};
    CdTextPackWriter writer;
    writer.run(0x80, 0, titles);
    writer.run(0x81, 0, {"Artist", "A1", "A2", "A3", "A4"});
    writer.sizeInformation(0, 0, 1, 4);
    const struct {
        int pack;
        QList<int> lostTitles;  // 0 is the album
        bool artistsKept;
    } cases[] = {
        {0, {0, 1}, true},      // "Album\0First t": both strings touch it
        {2, {2, 3}, true},      // inside the second and third titles
        {4, {4}, true},         // the last title pack
        {5, {}, false},         // the first artist pack: the album artist, A1 and A2 are lost
        {8, {}, true},          // a size-information pack: the track count falls back to the strings
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        QByteArray packs = writer.packs();
        // Spoils the first check-code byte, which sits at offset 16 of the pack's 18 bytes.
        packs[c.pack * 18 + 16] = char(packs[c.pack * 18 + 16] ^ 0x5A);
        const CdTextRecord record = parseCdTextPacks(packs);
        EXPECT_EQ(record.badPacks, 1);
        for (int i = 0; i < titles.size(); ++i) {
            const QByteArray got = i == 0 ? record.title.bytes : record.tracks[std::size_t(i - 1)].title.bytes;
            EXPECT_EQ(got, c.lostTitles.contains(i) ? QByteArray() : titles[i]) << i;
        }
        // A4 lies in pack 6, which no case spoils, so track 4 keeps its artist every time.
        EXPECT_EQ(record.tracks[3].artist.bytes, QByteArray("A4"));
        EXPECT_EQ(record.artist.bytes.isEmpty(), !c.artistsKept);
        // The count stays 4 even when a size-information pack is broken, because it comes from the
        // four track strings.
        EXPECT_EQ(record.trackCount, 4);
    }
}

TEST(CdTextPacks, CheckCodesOfZeroAreNotChecked) {
    QByteArray packs = oneBlock().packs();
    // Sets both check-code bytes of every pack to zero.
    for (qsizetype at = 0; at < packs.size(); at += 18) packs[at + 16] = packs[at + 17] = 0;
    const CdTextRecord record = parseCdTextPacks(packs);
    EXPECT_EQ(record.badPacks, 0);
    EXPECT_EQ(record.title.bytes, QByteArray("Album"));
}

TEST(CdTextPacks, CheckCodeIsTheInvertedCcittCrc) {
    // A pack as a disc carries it.
    const QByteArray pack = QByteArray::fromHex("8000000045 6e676c69736820416c6275e486");
    // The check code is computed over the 16 bytes before it. For this pack it must equal the
    // pack's own last two bytes, E4 86.
    EXPECT_EQ(cdTextPackCrc(pack), 0xE486);
}

TEST(CdTextPacks, DecodingFollowsTheBlocksCharacterCode) {
    CdTextRecord record;
    // Block 0 is ISO 8859-1, so byte 0xE9 decodes as é. Block 1 is MS-JIS and is decoded as CP932.
    record.characterCodes[0] = CdTextRecord::kIso8859_1;
    record.characterCodes[1] = CdTextRecord::kMsJis;
    EXPECT_EQ(record.text({QByteArray("Caf\xE9"), 0}), QStringLiteral("Café"));
    EXPECT_EQ(record.text({sjis(QStringLiteral("曲～①")), 1}), QStringLiteral("曲～①"));
    // UTF-8 bytes in an MS-JIS block still decode to the same text.
    EXPECT_EQ(record.text({QStringLiteral("曲～①").toUtf8(), 1}), QStringLiteral("曲～①"));
    // Block 2 has no character code set, yet its CP932 bytes still decode.
    EXPECT_EQ(record.text({sjis(QStringLiteral("ソ")), 2}), QStringLiteral("ソ"));
}

TEST(CdTextPacks, ShortOrEmptyInputGivesNothing) {
    EXPECT_TRUE(parseCdTextPacks(QByteArray()).isEmpty());
    // 17 bytes is one short of a whole 18-byte pack.
    EXPECT_TRUE(parseCdTextPacks(QByteArray(17, '\x80')).isEmpty());
}

}  // namespace
}  // namespace poremi
