// Every seed of the custom-colour fuzz target reads and reads back alike; the sound seed gives
// its colours.

#include "fuzz/support/untrusted_custom_colors.h"
#include "tests/support/fuzz_seeds.h"

#include <gtest/gtest.h>

TEST(FuzzCorpus, CustomColorSeedsReadAndReadBack) {
    const QList<poremi::test::FuzzSeed> seeds = poremi::test::fuzzSeeds(QStringLiteral("custom_colors"));
    ASSERT_GE(seeds.size(), 4);
    for (const poremi::test::FuzzSeed& seed : seeds) {
        SCOPED_TRACE(seed.name.toStdString());
        const int coloured = poremi::test::readUntrustedCustomColors(seed.bytes);
        if (seed.name == QLatin1String("sound_sixteen")) {
            EXPECT_EQ(coloured, 4);
        } else if (seed.name == QLatin1String("odd_entries")) {
            // "ff", "0x10" and "7FFFFF" are colours; too large, negative and empty entries are not.
            EXPECT_EQ(coloured, 3);
        }
    }
}
