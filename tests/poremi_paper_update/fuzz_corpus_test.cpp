// Every seed of the paper update fuzz target reads without anything escaping.

#include "fuzz/support/untrusted_paper_update.h"
#include "tests/support/fuzz_seeds.h"

#include <gtest/gtest.h>

// Each seed's name decides what the read must report. Every seed is expected to read without an
// exception leaving readUntrustedPaperUpdate.
TEST(FuzzCorpus, PaperUpdateSeedsRead) {
    const QList<poremi::test::FuzzSeed> seeds = poremi::test::fuzzSeeds(QStringLiteral("paper_update"));
    // Five seeds or more must be present, so an empty or misplaced corpus folder fails here
    // instead of passing with no iterations.
    ASSERT_GE(seeds.size(), 5);
    for (const poremi::test::FuzzSeed& seed : seeds) {
        SCOPED_TRACE(seed.name.toStdString());
        // Starts at -1, so a read that throws leaves a value that also fails the count check below
        // rather than matching 0.
        qint64 found = -1;
        EXPECT_NO_THROW(found = poremi::test::readUntrustedPaperUpdate(seed.bytes));
        if (seed.name == QStringLiteral("small.ppz")) {
            EXPECT_EQ(found, 1000);
        } else if (seed.name.endsWith(QLatin1String("date.vup")) || seed.name == QStringLiteral("quoted.vup")) {
            EXPECT_EQ(found, 12 + 10) << "release 12 and the file name (a date that does not exist reads as none)";
        } else {
            // Any seed not named above must be refused, which the read reports as 0.
            EXPECT_EQ(found, 0) << "refused";
        }
    }
}
