// Every seed of the merge fuzz target reads without anything escaping, and hostile sizes stay
// bounded.

#include "fuzz/support/untrusted_merge.h"
#include "tests/support/fuzz_seeds.h"

#include <gtest/gtest.h>

TEST(FuzzCorpus, MergeSeedsRead) {
    const QList<poremi::test::FuzzSeed> seeds = poremi::test::fuzzSeeds(QStringLiteral("merge"));
    ASSERT_GE(seeds.size(), 5);
    for (const poremi::test::FuzzSeed& seed : seeds) {
        SCOPED_TRACE(seed.name.toStdString());
        int records = -1;
        EXPECT_NO_THROW(records = poremi::test::readUntrustedMergeData(seed.bytes));
        EXPECT_GE(records, 0);
        if (seed.name == QStringLiteral("header.csv")) {
            EXPECT_EQ(records, 2) << "its first byte asks for the header mode";
        }
    }
}

// A long line of one quoted field, and one of many tiny fields.
TEST(FuzzCorpus, LongMergeLinesRead) {
    QByteArray quoted(4 << 20, 'x');
    quoted[0] = '"';
    EXPECT_EQ(poremi::test::readUntrustedMergeData(quoted), 1);
    QByteArray commas(1 << 20, ',');
    commas[0] = 'a';
    EXPECT_EQ(poremi::test::readUntrustedMergeData(commas), 1);
}
