// Every seed of the MusicBrainz fuzz target reads without anything escaping.

#include "fuzz/support/untrusted_musicbrainz.h"
#include "tests/support/fuzz_seeds.h"

#include <gtest/gtest.h>

// Each seed must be read without a thrown exception. The three named seeds must give their known
// track counts of 2, 4 and 2, and every other seed must give none.
TEST(FuzzCorpus, MusicBrainzSeedsRead) {
    const QList<poremi::test::FuzzSeed> seeds = poremi::test::fuzzSeeds(QStringLiteral("musicbrainz"));
    ASSERT_GE(seeds.size(), 5);
    for (const poremi::test::FuzzSeed& seed : seeds) {
        SCOPED_TRACE(seed.name.toStdString());
        int tracks = -1;
        EXPECT_NO_THROW(tracks = poremi::test::readUntrustedMusicBrainzAnswer(seed.bytes));
        const int expected = seed.name == QStringLiteral("two_media.json")   ? 2
                             : seed.name == QStringLiteral("toc_lookup.json") ? 4
                             : seed.name == QStringLiteral("odd_types.json")  ? 2
                                                                                 : 0;
        EXPECT_EQ(tracks, expected);
    }
}
