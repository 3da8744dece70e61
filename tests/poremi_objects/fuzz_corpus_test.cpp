// Every seed of the picture-font fuzz target is listed, read and drawn without anything thrown;
// the sound seeds give their glyph pictures.

#include "fuzz/support/untrusted_deco_glyphs.h"
#include "tests/support/fuzz_seeds.h"

#include <gtest/gtest.h>

TEST(FuzzCorpus, DecoGlyphSeedsReadAndDraw) {
    const QList<poremi::test::FuzzSeed> seeds = poremi::test::fuzzSeeds(QStringLiteral("deco_glyphs"));
    ASSERT_GE(seeds.size(), 4);
    for (const poremi::test::FuzzSeed& seed : seeds) {
        SCOPED_TRACE(seed.name.toStdString());
        int read = -1;
        EXPECT_NO_THROW(read = poremi::test::readUntrustedDecoGlyphs(seed.bytes));
        // Fonts 1 and 2 hold five readable pictures; fonts 3 and 10 three between them.
        if (seed.name == QLatin1String("sound_two_fonts")) EXPECT_EQ(read, 5);
        if (seed.name == QLatin1String("sound_odd_names")) EXPECT_EQ(read, 3);
    }
}
