// Every seed of the merge fuzz target reads without anything escaping, and hostile sizes stay
// bounded.

#include "fuzz/support/untrusted_merge.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>

TEST(FuzzCorpus, MergeSeedsRead) {
    const QDir corpus(QStringLiteral(POREMI_SOURCE_DIR "/fuzz/corpus/merge"));
    const QFileInfoList seeds = corpus.entryInfoList(QDir::Files);
    ASSERT_GE(seeds.size(), 5);
    for (const QFileInfo& seed : seeds) {
        SCOPED_TRACE(seed.fileName().toStdString());
        QFile in(seed.filePath());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        int records = -1;
        EXPECT_NO_THROW(records = poremi::test::readUntrustedMergeData(in.readAll()));
        EXPECT_GE(records, 0);
        if (seed.fileName() == QStringLiteral("header.csv")) {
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
