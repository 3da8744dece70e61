// Every seed of the CD fuzz target reads without anything escaping and gives the tracks it
// describes: the sound discs all of theirs, the broken ones what survives.

#include "fuzz/support/untrusted_cd.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <gtest/gtest.h>

TEST(FuzzCorpus, CdSeedsGiveTheirTracks) {
    const QMap<QString, int> expected = {
        {QStringLiteral("backwards_toc.bin"), 0},  {QStringLiteral("bad_check_code.bin"), 3},
        {QStringLiteral("bad_cue.bin"), 0},        {QStringLiteral("foreign_type.bin"), 3},
        {QStringLiteral("sound_cdrdao_toc.bin"), 3},
        {QStringLiteral("huge_length_toc.bin"), 2}, {QStringLiteral("sound_cue_cdtextfile.bin"), 3},
        {QStringLiteral("sound_cue_cp932.bin"), 3}, {QStringLiteral("sound_drive.bin"), 3},
        {QStringLiteral("sound_packs.bin"), 3},    {QStringLiteral("sound_toc.bin"), 2},
        {QStringLiteral("truncated_packs.bin"), 3},
    };
    const QDir corpus(QStringLiteral(POREMI_SOURCE_DIR "/fuzz/corpus/cd"));
    // Seeds the fuzzer added later need only read.
    for (const QString& seed : corpus.entryList(QDir::Files)) {
        QFile in(corpus.filePath(seed));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        int tracks = -1;
        EXPECT_NO_THROW(tracks = poremi::test::readUntrustedCd(in.readAll())) << seed.toStdString();
        EXPECT_EQ(tracks, expected.value(seed, tracks < 0 ? 0 : tracks)) << seed.toStdString();
    }
    EXPECT_TRUE(corpus.exists(QStringLiteral("sound_drive.bin")));
}
