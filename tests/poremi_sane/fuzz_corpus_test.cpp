// Every seed of the scan and scanner-pipe fuzz targets is read without anything escaping.

#include "fuzz/support/untrusted_scan.h"
#include "fuzz/support/untrusted_scanner_messages.h"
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

// Every seed of the scanner-pipe fuzz target holds messages that decode.
TEST(FuzzCorpus, ScannerMessageSeedsRead) {
    const QList<poremi::test::FuzzSeed> seeds = poremi::test::fuzzSeeds(QStringLiteral("scanner_messages"));
    ASSERT_GE(seeds.size(), 7);
    for (const poremi::test::FuzzSeed& seed : seeds) {
        SCOPED_TRACE(seed.name.toStdString());
        EXPECT_GT(poremi::test::readUntrustedScannerMessages(seed.bytes), 0);
    }
}
