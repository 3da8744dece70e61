// Every seed of the Photo CD fuzz target reads without anything escaping; the sound ones load
// their pictures.

#include "fuzz/support/untrusted_photo_cd.h"
#include "tests/support/fuzz_seeds.h"

#include <gtest/gtest.h>

TEST(FuzzCorpus, PhotoCdSeedsRead) {
    const QList<poremi::test::FuzzSeed> seeds = poremi::test::fuzzSeeds(QStringLiteral("photo_cd"));
    ASSERT_GE(seeds.size(), 4);
    for (const poremi::test::FuzzSeed& seed : seeds) {
        SCOPED_TRACE(seed.name.toStdString());
        int loaded = -2;
        EXPECT_NO_THROW(loaded = poremi::test::readUntrustedPhotoCd(seed.bytes));
        // Base/16 at full colour, then in greys and 256 colours in every transform.
        if (seed.name.startsWith(QStringLiteral("sound"))) EXPECT_EQ(loaded, 17);
        else EXPECT_EQ(loaded, -1);
    }
}
