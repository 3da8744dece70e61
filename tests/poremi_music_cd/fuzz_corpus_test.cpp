// Every seed of the CD fuzz target reads without anything escaping, and the sound ones give
// their tracks.

#include "fuzz/support/untrusted_cd.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>

TEST(FuzzCorpus, CdSeedsRead) {
    const QDir corpus(QStringLiteral(POREMI_SOURCE_DIR "/fuzz/corpus/cd"));
    const QFileInfoList seeds = corpus.entryInfoList(QDir::Files);
    ASSERT_GE(seeds.size(), 10);
    for (const QFileInfo& seed : seeds) {
        SCOPED_TRACE(seed.fileName().toStdString());
        QFile in(seed.filePath());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        int tracks = -1;
        EXPECT_NO_THROW(tracks = poremi::test::readUntrustedCd(in.readAll()));
        EXPECT_GE(tracks, 0);
        if (seed.fileName().startsWith(QStringLiteral("sound"))) {
            EXPECT_GE(tracks, 2);
        }
    }
}
