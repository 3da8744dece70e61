// Thumbnails: the fitted sizes and the JPEG reduction, and the provider that takes them from
// a folder's preview file, from the cache, or makes them and keeps them in the cache.

#include "imagelib/file_image_pack.h"
#include "imagelib/thumbnail.h"
#include "imagelib/thumbnail_provider.h"
#include "render/raster/picture_codecs.h"
#include "tests/poremi_imagelib/image_fixtures.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace poremi {
namespace {

// The longer side becomes 200 and the other side follows the same ratio, enlarging small pictures.
// For example, 100x50 becomes 200x100. 1000x1 keeps a height of 1, and a size with a zero side
// gives an empty size.
TEST(Thumbnail, picturesAreFittedIntoTheBoxAndSmallOnesEnlarged) {
    struct Case {
        QSize picture;
        QSize fitted;
    } cases[] = {
        {{100, 50}, {200, 100}}, {{50, 100}, {100, 200}}, {{4000, 3000}, {200, 150}},
        {{3000, 4000}, {150, 200}}, {{7, 7}, {200, 200}}, {{1000, 1}, {200, 1}}, {{0, 10}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittedThumbnailSize(c.picture, 200), c.fitted) << c.picture.width() << "x" << c.picture.height();
}

// Going by the cases, a reduction of 8, 4 or 2 is chosen only while the reduced width stays
// strictly above the fitted width. For example, 1601/8 ≈ 200.1 gives 8, but 1600/8 = 200 falls
// back to 4. 100x50 is enlarged, so it gets 1.
TEST(Thumbnail, jpegsAreDecodedAtTheLargestReductionThatStillSuffices) {
    struct Case {
        QSize jpeg;
        int reduction;
    } cases[] = {
        {{4000, 3000}, 8}, {{1601, 1000}, 8}, {{1600, 1000}, 4}, {{801, 600}, 4}, {{800, 600}, 2}, {{401, 300}, 2},
        {{400, 300}, 1}, {{100, 50}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jpegReduction(fittedThumbnailSize(c.jpeg, 200), c.jpeg), c.reduction) << c.jpeg.width();
}

// Red alternates in stripes 8 pixels wide, green rises from top to bottom, and blue is constant at
// 128.
QImage photo(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, QColor((x / 8) % 2 ? 230 : 20, y * 255 / h, 128));
    return image;
}

// At 1600x1200 into 200, each 8-pixel red stripe shrinks to about one pixel, so red depends on the
// resampling. Only green and blue are compared, within 24 of a plain smooth scale.
TEST(Thumbnail, aReducedJpegGivesTheSamePictureAsAFullOne) {
    const QImage source = photo(1600, 1200);
    const TSafetyJPEGImage jpeg(encodeJpeg(source, 90), QStringLiteral("TJPEGImage"));
    const QImage thumbnail = makeThumbnail(jpeg, 200);
    ASSERT_EQ(thumbnail.size(), QSize(200, 150));
    EXPECT_EQ(thumbnail.format(), QImage::Format_RGB888);
    const QImage reference = source.scaled(200, 150, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QColor a = thumbnail.pixelColor(100, 75);
    const QColor b = reference.pixelColor(100, 75);
    EXPECT_NEAR(a.green(), b.green(), 24);
    EXPECT_NEAR(a.blue(), b.blue(), 24);
}

// Each test opens its own cache file under a fresh folder. TearDown closes it.
class ThumbnailFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = test::freshFolder(QStringLiteral("thumbs"));
        cache_.open(folder_ + QStringLiteral("/cache/ImageCache.ic"), false);
    }
    void TearDown() override { cache_.close(); }
    QString write(const QString& name, const QByteArray& bytes) { return test::writeTestFile(folder_, name, bytes); }
    QString folder_;
    TImageCacheStorage cache_;
};

// The first load makes a 200x100 JPEG thumbnail. It writes it to the cache under the file's path,
// stamped as current for that file.
TEST_F(ThumbnailFolder, aThumbnailIsMadeOnceAndThenTakenFromTheCache) {
    const QString path = write(QStringLiteral("a.jpg"), encodeJpeg(photo(800, 400)));
    ThumbnailProvider provider(cache_);
    TPictureEx picture;
    provider.load(path, picture);
    EXPECT_EQ(QSize(picture.width(), picture.height()), QSize(200, 100));
    EXPECT_EQ(picture.graphic()->className(), QStringLiteral("TJPEGImage"));

    TImageCacheItem item;
    ASSERT_TRUE(cache_.read(path, item));
    EXPECT_TRUE(TImageCacheStorage::isCurrent(item, path));
    EXPECT_EQ(item.picture().data(), picture.data());

    // Replace the record's picture: a provider that reads the cache hands out that one.
    item.picture().setGraphic(EncodedGraphic::jpegFromImage(photo(20, 10)));
    cache_.write(path, item);
    provider.load(path, picture);
    EXPECT_EQ(picture.width(), 20);

    // A touched file is made again.
    QFile touched(path);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    touched.close();
    provider.load(path, picture);
    EXPECT_EQ(picture.width(), 200);
}

// Preview.ic in the picture's own folder holds a record keyed by the bare file name and stamped
// for the file. Its 33-wide picture wins over making a thumbnail, and nothing goes into the main
// cache.
TEST_F(ThumbnailFolder, aFoldersPreviewFileComesFirstWhenCurrent) {
    const QString path = write(QStringLiteral("b.jpg"), encodeJpeg(photo(300, 300)));
    {
        TImageCacheStorage preview;
        preview.open(folder_ + QStringLiteral("/Preview.ic"), false);
        TImageCacheItem item;
        TImageCacheStorage::stamp(item, path);
        item.picture().setGraphic(EncodedGraphic::jpegFromImage(photo(33, 33)));
        preview.write(QStringLiteral("b.jpg"), item);
        ASSERT_TRUE(preview.close());
    }
    ThumbnailProvider provider(cache_);
    TPictureEx picture;
    provider.load(path, picture);
    EXPECT_EQ(picture.width(), 33);
    TImageCacheItem item;
    EXPECT_FALSE(cache_.read(path, item)) << "the main cache is not written";
}

// The pack loads each file through the provider. The good 64x32 file comes back enlarged to 200
// wide. The truncated JPEG and the huge PNG both come back as the picture passed to
// setErrorPicture.
TEST_F(ThumbnailFolder, aBrokenPictureInAFilePackShowsTheErrorPicture) {
    const QString good = write(QStringLiteral("good.jpg"), encodeJpeg(photo(64, 32)));
    const QString bad = write(QStringLiteral("bad.jpg"), QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(100, 'z'));
    const QString huge = write(QStringLiteral("huge.png"), QByteArray("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\x7F\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x08\x02\0\0\0", 29));
    ThumbnailProvider provider(cache_);
    TFileImagePack pack;
    pack.setFileNames({good, bad, huge});
    pack.OnFileLoad = [&](TFileImagePackBase&, const QString& file, TPictureEx& picture) { provider.load(file, picture); };
    TPicture error;
    setErrorPicture(error);
    TPicture picture;
    pack.getImage(picture, 0);
    EXPECT_EQ(picture.width(), 200);
    for (int broken : {1, 2}) {
        pack.getImage(picture, broken);
        EXPECT_EQ(picture.data(), error.data()) << broken;
    }
}

}  // namespace
}  // namespace poremi
