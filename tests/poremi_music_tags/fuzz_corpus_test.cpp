// Every seed of the audio fuzz target reads without anything escaping, and the sound ones give
// texts or a playing time.

#include "fuzz/support/untrusted_audio.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>

TEST(FuzzCorpus, AudioSeedsRead) {
    const QDir corpus(QStringLiteral(POREMI_SOURCE_DIR "/fuzz/corpus/audio"));
    const QFileInfoList seeds = corpus.entryInfoList(QDir::Files);
    ASSERT_GE(seeds.size(), 10);
    for (const QFileInfo& seed : seeds) {
        SCOPED_TRACE(seed.fileName().toStdString());
        QFile in(seed.filePath());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        int used = -1;
        EXPECT_NO_THROW(used = poremi::test::readUntrustedAudio(in.readAll()));
        EXPECT_GE(used, 0);
        if (seed.fileName().startsWith(QStringLiteral("sound"))) {
            EXPECT_GE(used, 1);
        }
    }
}
