// Every seed of the image-file and catalogue fuzz targets reads without anything escaping; the
// sound ones give their records, resources or genres.

#include "fuzz/support/untrusted_catalogue.h"
#include "fuzz/support/untrusted_images.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Reads every seed of the corpus folder; a seed named "sound…" must give at least soundCount.
void readSeeds(const char* folder, const std::function<int(const QByteArray&)>& read, int soundCount) {
    const QDir corpus(QStringLiteral(POREMI_SOURCE_DIR "/fuzz/corpus/") + QLatin1String(folder));
    const QFileInfoList seeds = corpus.entryInfoList(QDir::Files);
    ASSERT_GE(seeds.size(), 4);
    for (const QFileInfo& seed : seeds) {
        SCOPED_TRACE(seed.fileName().toStdString());
        QFile in(seed.filePath());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        testing::internal::CaptureStderr();
        int count = -1;
        EXPECT_NO_THROW(count = read(in.readAll()));
        testing::internal::GetCapturedStderr();
        EXPECT_GE(count, seed.fileName().startsWith(QStringLiteral("sound")) ? soundCount : 0);
    }
}

TEST(FuzzCorpus, ImageFileSeedsRead) { readSeeds("images", poremi::test::readUntrustedImageFile, 1); }

TEST(FuzzCorpus, GalleryCatalogueSeedsRead) { readSeeds("gallery_catalogue", poremi::test::readUntrustedCatalogue, 2); }

}  // namespace
