// Every seed of the scan fuzz target is taken or refused without anything escaping.

#include "fuzz/support/untrusted_scan.h"
#include "tests/support/fuzz_seeds.h"

#include <gtest/gtest.h>

TEST(FuzzCorpus, ScanSeedsRead) {
    const QList<poremi::test::FuzzSeed> seeds = poremi::test::fuzzSeeds(QStringLiteral("scan"));
    ASSERT_GE(seeds.size(), 5);
    for (const poremi::test::FuzzSeed& seed : seeds) {
        SCOPED_TRACE(seed.name.toStdString());
        qint64 pixels = -1;
        EXPECT_NO_THROW(pixels = poremi::test::readUntrustedScan(seed.bytes));
        EXPECT_GT(pixels, 0) << "each seed is a picture a device could send";
    }
}
