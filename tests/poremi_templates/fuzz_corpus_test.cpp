// Every seed of the template index fuzz target reads without anything thrown; the sound seeds
// name genres.

#include "fuzz/support/untrusted_template_index.h"
#include "tests/support/fuzz_seeds.h"

#include <gtest/gtest.h>

TEST(FuzzCorpus, TemplateIndexSeedsReadWithoutErrors) {
    const QList<poremi::test::FuzzSeed> seeds = poremi::test::fuzzSeeds(QStringLiteral("template_index"));
    ASSERT_FALSE(seeds.isEmpty());
    int genres = 0;
    for (const poremi::test::FuzzSeed& seed : seeds) {
        SCOPED_TRACE(seed.name.toStdString());
        genres += poremi::test::readUntrustedTemplateIndex(seed.bytes);
    }
    EXPECT_GE(genres, 6);
}
