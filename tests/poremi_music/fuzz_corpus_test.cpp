// Every seed of the album fuzz target reads without anything escaping, and the sound ones give
// their albums.

#include "fuzz/support/untrusted_albums.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>

TEST(FuzzCorpus, AlbumSeedsRead) {
    const QDir corpus(QStringLiteral(POREMI_SOURCE_DIR "/fuzz/corpus/albums"));
    const QFileInfoList seeds = corpus.entryInfoList(QDir::Files);
    ASSERT_GE(seeds.size(), 6);
    for (const QFileInfo& seed : seeds) {
        SCOPED_TRACE(seed.fileName().toStdString());
        QFile in(seed.filePath());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        testing::internal::CaptureStderr();
        int albums = -1;
        EXPECT_NO_THROW(albums = poremi::test::readUntrustedAlbums(in.readAll()));
        testing::internal::GetCapturedStderr();
        EXPECT_GE(albums, 0);
        if (seed.fileName().startsWith(QStringLiteral("sound"))) {
            EXPECT_GE(albums, 1);
        }
    }
}
