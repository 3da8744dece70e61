// Every seed of the image-file and catalogue fuzz targets reads without anything escaping; the
// sound ones give their records, resources or genres.

#include "fuzz/support/untrusted_catalogue.h"
#include "fuzz/support/untrusted_images.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

TEST(FuzzCorpus, ImageFileSeedsRead) {
    const QDir corpus(QStringLiteral(POREMI_SOURCE_DIR "/fuzz/corpus/images"));
    const QFileInfoList seeds = corpus.entryInfoList(QDir::Files);
    ASSERT_GE(seeds.size(), 4);
    for (const QFileInfo& seed : seeds) {
        SCOPED_TRACE(seed.fileName().toStdString());
        QFile in(seed.filePath());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        testing::internal::CaptureStderr();
        int read = -1;
        EXPECT_NO_THROW(read = poremi::test::readUntrustedImageFile(in.readAll()));
        testing::internal::GetCapturedStderr();
        if (seed.fileName().startsWith(QStringLiteral("sound")))
            EXPECT_GE(read, 1);
        else
            EXPECT_GE(read, 0);
    }
}

// Every seed of the catalogue fuzz target reads; the sound ones give genres.
TEST(FuzzCorpus, GalleryCatalogueSeedsRead) {
    const QDir corpus(QStringLiteral(POREMI_SOURCE_DIR "/fuzz/corpus/gallery_catalogue"));
    const QFileInfoList seeds = corpus.entryInfoList(QDir::Files);
    ASSERT_GE(seeds.size(), 4);
    for (const QFileInfo& seed : seeds) {
        SCOPED_TRACE(seed.fileName().toStdString());
        QFile in(seed.filePath());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        int read = -1;
        EXPECT_NO_THROW(read = poremi::test::readUntrustedCatalogue(in.readAll()));
        if (seed.fileName().startsWith(QStringLiteral("sound"))) {
            EXPECT_GE(read, 2);
        }
    }
}
