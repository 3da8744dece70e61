// Every seed of the CDDB fuzz target reads without anything escaping; a huge answer stays bounded.

#include "fuzz/support/untrusted_cddb.h"
#include "tests/support/fuzz_seeds.h"

#include <gtest/gtest.h>

TEST(FuzzCorpus, CddbSeedsRead) {
    const QList<poremi::test::FuzzSeed> seeds = poremi::test::fuzzSeeds(QStringLiteral("cddb"));
    // At least five seeds are required, so a missing or empty corpus fails instead of passing with
    // nothing checked.
    ASSERT_GE(seeds.size(), 5);
    for (const poremi::test::FuzzSeed& seed : seeds) {
        SCOPED_TRACE(seed.name.toStdString());
        int found = -1;
        // The reader must not throw on any seed and must return a count of zero or more.
        EXPECT_NO_THROW(found = poremi::test::readUntrustedCddbAnswer(seed.bytes));
        EXPECT_GE(found, 0);
        if (seed.name == QStringLiteral("read_various.txt")) {
            // 99 × 2 = 198 for the seed read_various.txt.
            EXPECT_EQ(found, 99 * 2) << "tracks up to the last number, read as sent and behind a status";
        }
    }
}

TEST(FuzzCorpus, AnswerOfOneHugeLineReads) {
    // A 1 MiB (1 << 20 bytes) DTITLE on a single line, followed by one track and the end mark.
    const QByteArray line = "210 rock 1 x\nDTITLE=" + QByteArray(1 << 20, 'x') + "\nTTITLE0=a\n.\n";
    EXPECT_EQ(poremi::test::readUntrustedCddbAnswer(line), 2) << "one track, read as sent and behind another status line";
}
