// CD-TEXT written by an independent writer (libburn) and read back by cdrskin: a two-block disc,
// English in block 0 and MS-JIS Japanese in block 1.

#include "base/text_codec.h"
#include "music/cd/cd_text.h"
#include "music/cd/cue_sheet.h"
#include "tool_runner.h"

#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <libburn/libburn.h>

namespace poremi {
namespace {

// libburn's header puts its C interface in a namespace of its own when read as C++.
using namespace burn;

const QStringList kJapaneseTitles = {QStringLiteral("曲①～序"), QStringLiteral("曲②"), QStringLiteral("曲③～終わり～")};
const QStringList kJapaneseArtists = {QStringLiteral("歌手１"), QStringLiteral("歌手２"), QStringLiteral("歌手３")};

// A double-byte string as libburn takes it: CP932 bytes and two NULs.
QByteArray doubleByte(const QString& text) { return cp932::encode(text) + QByteArray(2, '\0'); }
QByteArray singleByte(const QByteArray& text) { return text + QByteArray(1, '\0'); }

void setSession(burn_session* session, int block, const char* type, QByteArray payload, bool wide) {
    ASSERT_GT(burn_session_set_cdtext(session, block, 0, const_cast<char*>(type), reinterpret_cast<unsigned char*>(payload.data()),
                                      int(payload.size()), wide ? 1 : 0),
              0);
}

void setTrack(burn_track* track, int block, const char* type, QByteArray payload, bool wide) {
    ASSERT_GT(burn_track_set_cdtext(track, block, 0, const_cast<char*>(type), reinterpret_cast<unsigned char*>(payload.data()),
                                    int(payload.size()), wide ? 1 : 0),
              0);
}

// The packs libburn makes of the two-block disc.
QByteArray libburnPacks() {
    EXPECT_GT(burn_initialize(), 0);
    burn_session* session = burn_session_create();
    int codes[8] = {0x00, 0x80, -1, -1, -1, -1, -1, -1};
    int copyrights[8] = {0, 0, -1, -1, -1, -1, -1, -1};
    int languages[8] = {0x09, 0x69, -1, -1, -1, -1, -1, -1};
    EXPECT_GT(burn_session_set_cdtext_par(session, codes, copyrights, languages, 0), 0);
    setSession(session, 0, "TITLE", singleByte("English Album"), false);
    setSession(session, 0, "PERFORMER", singleByte("The Band"), false);
    setSession(session, 1, "TITLE", doubleByte(QStringLiteral("日本語のアルバム～①")), true);
    setSession(session, 1, "PERFORMER", doubleByte(QStringLiteral("バンド")), true);
    for (int i = 0; i < 3; ++i) {
        burn_track* track = burn_track_create();
        burn_track_define_data(track, 0, 0, 0, BURN_AUDIO);
        setTrack(track, 0, "TITLE", singleByte("English title number " + QByteArray::number(i + 1)), false);
        setTrack(track, 0, "PERFORMER", singleByte("Player"), false);
        setTrack(track, 1, "TITLE", doubleByte(kJapaneseTitles[i]), true);
        setTrack(track, 1, "PERFORMER", doubleByte(kJapaneseArtists[i]), true);
        burn_session_add_track(session, track, BURN_POS_END);
        burn_track_free(track);
    }
    unsigned char* packs = nullptr;
    int count = 0;
    EXPECT_GT(burn_cdtext_from_session(session, &packs, &count, 0), 0);
    const QByteArray bytes(reinterpret_cast<const char*>(packs), count * 18);
    std::free(packs);
    burn_session_free(session);
    burn_finish();
    return bytes;
}

// "Key = value" lines of the last block cdrskin reports.
QMap<QString, QString> cdrskinLastBlock(const QByteArray& packs) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("disc.cdt")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    const int length = int(packs.size()) + 2;
    file.write(QByteArray(1, char(length >> 8)) + QByteArray(1, char(length & 0xFF)) + QByteArray(2, '\0') + packs);
    file.close();
    bool ok = false;
    const QByteArray out = test::runTool(QStringLiteral("cdrskin"), {QStringLiteral("textfile_to_v07t=") + file.fileName()}, &ok);
    QMap<QString, QString> values;
    for (const QByteArray& line : out.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0) continue;
        const QString key = QString::fromLatin1(line.left(equals)).trimmed();
        if (key == QLatin1String("Input Sheet Version")) values.clear();
        values[key] = cp932::decode(line.mid(equals + 1)).trimmed();
    }
    return values;
}

TEST(LibburnCdText, SecondBlockAsCdrskinReadsIt) {
    const QByteArray packs = libburnPacks();
    ASSERT_FALSE(packs.isEmpty());
    const QMap<QString, QString> sheet = cdrskinLastBlock(packs);
    ASSERT_EQ(sheet.value(QStringLiteral("Text Code")), QStringLiteral("MS-JIS"));
    const CdTextRecord record = parseCdTextPacks(packs);
    EXPECT_EQ(record.badPacks, 0);
    EXPECT_EQ(record.trackCount, sheet.value(QStringLiteral("Last Track Number")).toInt());
    EXPECT_EQ(record.text(record.title), sheet.value(QStringLiteral("Album Title")));
    EXPECT_EQ(record.text(record.title), QStringLiteral("日本語のアルバム～①"));
    EXPECT_EQ(record.text(record.artist), sheet.value(QStringLiteral("Artist Name")));
    for (int n = 1; n <= 3; ++n) {
        const CdTextRecord::Track& track = record.tracks[std::size_t(n - 1)];
        EXPECT_EQ(record.text(track.title), sheet.value(QStringLiteral("Track %1 Title").arg(n, 2, 10, QLatin1Char('0'))));
        EXPECT_EQ(record.text(track.title), kJapaneseTitles[n - 1]);
        // libburn writes the artists' packs without the double-byte flag, and cdrskin then takes
        // each double NUL for two strings; the artists are the ones given to libburn.
        EXPECT_EQ(record.text(track.artist), kJapaneseArtists[n - 1]);
    }
}

TEST(LibburnCdText, BrokenPackLosesOnlyItsOwnText) {
    QByteArray packs = libburnPacks();
    const CdTextRecord sound = parseCdTextPacks(packs);
    // The fourth block-1 title pack: the end of the second title and the start of the third.
    qsizetype broken = -1;
    int seen = 0;
    for (qsizetype at = 0; at < packs.size() && broken < 0; at += 18)
        if (static_cast<unsigned char>(packs[at]) == 0x80 && (packs[at + 3] & 0x70) == 0x10 && ++seen == 4) broken = at;
    ASSERT_GE(broken, 0);
    ASSERT_EQ(packs.mid(broken + 4, 2), QByteArray(2, '\0'));
    packs[broken + 9] = char(packs[broken + 9] ^ 0x01);
    const CdTextRecord record = parseCdTextPacks(packs);
    EXPECT_EQ(record.badPacks, 1);
    EXPECT_EQ(record.text(record.title), QStringLiteral("日本語のアルバム～①"));
    EXPECT_EQ(record.text(record.tracks[0].title), kJapaneseTitles[0]);
    // The two titles the pack touches keep what block 0 gave them.
    EXPECT_EQ(record.tracks[1].title.bytes, QByteArray("English title number 2"));
    EXPECT_EQ(record.tracks[2].title.bytes, QByteArray("English title number 3"));
    EXPECT_EQ(record.text(record.tracks[2].artist), kJapaneseArtists[2]);
    EXPECT_EQ(record.trackCount, sound.trackCount);
}

// The same packs as a ripped disc's CD-TEXT file.
TEST(LibburnCdText, CdTextFileOfACueSheet) {
    const QByteArray packs = libburnPacks();
    const CdTextRecord record = parseCdTextPacks(cdTextFilePacks(QByteArray(1, char((packs.size() + 2) >> 8)) +
                                                                 QByteArray(1, char((packs.size() + 2) & 0xFF)) +
                                                                 QByteArray(2, '\0') + packs));
    EXPECT_EQ(record.text(record.tracks[2].title), kJapaneseTitles[2]);
}

}  // namespace
}  // namespace poremi
