// Every seed of the CDDB fuzz target reads without anything escaping; a huge answer stays bounded.

#include "fuzz/support/untrusted_cddb.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>

TEST(FuzzCorpus, CddbSeedsRead) {
    const QDir corpus(QStringLiteral(POREMI_SOURCE_DIR "/fuzz/corpus/cddb"));
    const QFileInfoList seeds = corpus.entryInfoList(QDir::Files);
    ASSERT_GE(seeds.size(), 5);
    for (const QFileInfo& seed : seeds) {
        SCOPED_TRACE(seed.fileName().toStdString());
        QFile in(seed.filePath());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        int found = -1;
        EXPECT_NO_THROW(found = poremi::test::readUntrustedCddbAnswer(in.readAll()));
        EXPECT_GE(found, 0);
        if (seed.fileName() == QStringLiteral("read_various.txt")) {
            EXPECT_EQ(found, 99 * 2) << "tracks up to the last number, read as sent and behind a status";
        }
    }
}

TEST(FuzzCorpus, AnswerOfOneHugeLineReads) {
    const QByteArray line = "210 rock 1 x\nDTITLE=" + QByteArray(1 << 20, 'x') + "\nTTITLE0=a\n.\n";
    EXPECT_EQ(poremi::test::readUntrustedCddbAnswer(line), 2) << "one track, read as sent and behind another status line";
}
