// The thumbnail cache file: keys of long, odd and Windows-style paths, records with their
// currency, a damaged record or file, the limit evicting the least recently written records
// and rewriting the file compactly.

#include "document/container/doc_stream.h"
#include "document/container/storage_mode.h"
#include "imagelib/image_cache.h"
#include "render/raster/graphic.h"
#include "tests/poremi_imagelib/image_fixtures.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace poremi {
namespace {

// A path becomes backslash-separated storage names. The leading "/" is dropped, "//", "." and ".."
// are resolved, and a drive such as "C:" becomes "C?Drive", while a bare relative name stays as it
// is.
TEST(ImageCacheKey, pathsBecomeStoragesAndAStream) {
    const QString longName(40, QLatin1Char('x'));
    struct Case {
        QString path;
        QString key;
    } cases[] = {
        {QStringLiteral("/home/user/Pictures/a.jpg"), QStringLiteral("home\\user\\Pictures\\a.jpg")},
        {QStringLiteral("/home//user/./x/../b.png"), QStringLiteral("home\\user\\b.png")},
        {QStringLiteral("C:\\Pictures\\a.jpg"), QStringLiteral("C?Drive\\Pictures\\a.jpg")},
        {QStringLiteral("a.jpg"), QStringLiteral("a.jpg")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imageCacheKey(c.path), c.key) << c.path.toStdString();

    // Names a stream cannot bear become "~" and 30 hexadecimal digits, the same each time and
    // different for different names.
    const QStringList parts = imageCacheKey(QStringLiteral("/p/") + longName + QStringLiteral("/a:b!.jpg")).split(QLatin1Char('\\'));
    ASSERT_EQ(parts.size(), 3);
    for (const QString& part : parts.mid(1)) {
        EXPECT_EQ(part.size(), 31);
        EXPECT_TRUE(part.startsWith(QLatin1Char('~')));
    }
    EXPECT_NE(imageCacheKey(QStringLiteral("/") + longName + QLatin1Char('1')), imageCacheKey(QStringLiteral("/") + longName + QLatin1Char('2')));
    EXPECT_EQ(imageCacheKey(QStringLiteral("/") + longName), imageCacheKey(QStringLiteral("/") + longName));
}

TEST(ImageCacheItem, recordsKeepSizeTimeAndPicture) {
    TImageCacheItem item;
    // Size and time use values whose bytes all differ, so that any byte swapped or misplaced in
    // the 16-byte header shows up in the comparison.
    item.setSize(0x89ABCDEF);
    item.setTime(0x0123456789ABCDEFLL);
    item.picture().setGraphic(EncodedGraphic::jpegFromImage(QImage(20, 10, QImage::Format_RGB888)));
    const QByteArray record = item.record();
    EXPECT_EQ(record.left(16), QByteArray("\0\0\0\0\xEF\xCD\xAB\x89\xEF\xCD\xAB\x89\x67\x45\x23\x01", 16));
    EXPECT_EQ(record.mid(16, 11), QByteArray("\x0ATJPEGImage"));

    TImageCacheItem read;
    read.setRecord(record);
    EXPECT_EQ(read.size(), item.size());
    EXPECT_EQ(read.time(), item.time());
    EXPECT_EQ(read.picture().data(), item.picture().data());

    // A later version is read as empty; a short record is broken.
    QByteArray later = record;
    // Raising the first byte makes the record a later version, which is read without error as no
    // picture and size 0. A record cut below the 16-byte header throws instead.
    later[0] = 1;
    read.setRecord(later);
    EXPECT_FALSE(read.picture().hasGraphic());
    EXPECT_EQ(read.size(), 0u);
    EXPECT_ANY_THROW(read.setRecord(record.left(15)));
}

// Each test gets a fresh folder; the cache file lies in a poremi subfolder that does not exist
// yet.
class CacheFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = test::freshFolder(QStringLiteral("cache"));
        cacheFile_ = folder_ + QStringLiteral("/poremi/ImageCache.ic");
    }
    QString file(const QString& name, const QByteArray& bytes) { return test::writeTestFile(folder_, name, bytes); }
    // A record whose picture does not compress: about bytes long.
    static std::unique_ptr<TImageCacheItem> bulkyItem(int bytes)
    {
        // The side is chosen so that side*side*3 RGB bytes come near the request; for 512 KiB the
        // side is 418, giving 524172 bytes. Random noise keeps PNG from compressing it much.
        const int side = int(std::sqrt(bytes / 3.0));
        QImage noise(side, side, QImage::Format_RGB888);
        for (int y = 0; y < side; ++y) {
            auto* row = noise.scanLine(y);
            for (int x = 0; x < side * 3; ++x)
                row[x] = uchar(QRandomGenerator::global()->bounded(256));
        }
        auto item = std::make_unique<TImageCacheItem>();
        item->picture().setGraphic(EncodedGraphic::pngFromImage(noise));
        return item;
    }
    QString folder_;
    QString cacheFile_;
};

TEST_F(CacheFolder, recordsSurviveClosingAndReopening) {
    const QString photo = file(QStringLiteral("photo.jpg"), "pretend");
    {
        TImageCacheStorage cache;
        // open answers the path of a damaged file it set aside, so an empty string means the cache
        // opened normally.
        EXPECT_TRUE(cache.open(cacheFile_, false).isEmpty());
        TImageCacheItem item;
        // stamp records the file's size and modification time and empties the picture, so a
        // picture is set afterwards.
        TImageCacheStorage::stamp(item, photo);
        item.picture().setGraphic(EncodedGraphic::jpegFromImage(QImage(8, 8, QImage::Format_RGB888)));
        cache.write(photo, item);
        // Nothing is written beside the cache file while it is open, only the cache file itself.
        EXPECT_FALSE(QFileInfo::exists(cacheFile_ + QStringLiteral(".x"))) << "nothing beside it yet";
        EXPECT_TRUE(cache.close());
    }
    TImageCacheStorage cache;
    // The second argument true opens the cache read-only, and the later write is ignored.
    cache.open(cacheFile_, true);
    TImageCacheItem item;
    ASSERT_TRUE(cache.read(photo, item));
    EXPECT_TRUE(TImageCacheStorage::isCurrent(item, photo));
    EXPECT_FALSE(cache.read(folder_ + QStringLiteral("/other.jpg"), item));
    TImageCacheItem ignored;
    cache.write(folder_ + QStringLiteral("/other.jpg"), ignored);
    EXPECT_FALSE(cache.read(folder_ + QStringLiteral("/other.jpg"), item)) << "a read-only cache takes nothing";
}

TEST_F(CacheFolder, aTouchedFileIsNoLongerCurrent) {
    const QString photo = file(QStringLiteral("photo.jpg"), "twelve bytes");
    TImageCacheItem item;
    TImageCacheStorage::stamp(item, photo);
    // "twelve bytes" is 12 characters, so the stamped size is 12.
    EXPECT_EQ(item.size(), 12u);
    EXPECT_FALSE(TImageCacheStorage::isCurrent(item, photo)) << "stamping empties the picture";
    item.picture().setGraphic(EncodedGraphic::jpegFromImage(QImage(8, 8, QImage::Format_RGB888)));
    EXPECT_TRUE(TImageCacheStorage::isCurrent(item, photo));

    QFile touched(photo);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    // Moving the modification time 60 seconds on keeps the size but makes the record out of date,
    // as does removing the file.
    ASSERT_TRUE(touched.setFileTime(QFileInfo(photo).lastModified().addSecs(60), QFileDevice::FileModificationTime));
    touched.close();
    EXPECT_FALSE(TImageCacheStorage::isCurrent(item, photo)) << "same size, new time";
    QFile::remove(photo);
    EXPECT_FALSE(TImageCacheStorage::isCurrent(item, photo));
}

TEST_F(CacheFolder, aDamagedRecordIsDeletedWhenItFailsToRead) {
    const QString photo = file(QStringLiteral("photo.jpg"), "x");
    QDir().mkpath(QFileInfo(cacheFile_).path());
    // A record whose picture data claims more bytes than it holds.
    {
        // The cache file is built directly through the storage API under the photo's key: an
        // all-zero header, then a picture record whose data is cut short.
        TFileStorage root(cacheFile_, fmCreate);
        {
            TDocStream stream(root, fmCreate, imageCacheKey(photo));
            stream.writeBytes(QByteArray(16, '\0') + QByteArray("\x0ATJPEGImage\x40\0\0\0short", 20));
        }
        root.commit();
    }
    TImageCacheStorage cache;
    cache.open(cacheFile_, false);
    TImageCacheItem item;
    // The first read throws on the damaged record and deletes it, so the second read just answers
    // false.
    EXPECT_ANY_THROW(cache.read(photo, item));
    EXPECT_FALSE(cache.read(photo, item)) << "the record is gone";
}

TEST_F(CacheFolder, aFileThatIsNoCacheIsSetAsideAndANewOneStarted) {
    QDir().mkpath(QFileInfo(cacheFile_).path());
    QFile damaged(cacheFile_);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The bytes are not a usable cache, and open must cope without throwing.
    damaged.write("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 and then nothing sensible");
    damaged.close();

    TImageCacheStorage cache;
    // open renames the bad file to cacheFile_ plus ".damaged-" and a suffix, keeps its bytes,
    // answers that path, and starts a new cache that takes writes at once.
    const QString aside = cache.open(cacheFile_, false);
    ASSERT_FALSE(aside.isEmpty());
    EXPECT_TRUE(aside.startsWith(cacheFile_ + QStringLiteral(".damaged-")));
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().endsWith("nothing sensible"));
    EXPECT_TRUE(cache.isOpen());
    const QString photo = file(QStringLiteral("p.jpg"), "x");
    TImageCacheItem item;
    item.picture().setGraphic(EncodedGraphic::jpegFromImage(QImage(8, 8, QImage::Format_RGB888)));
    cache.write(photo, item);
    EXPECT_TRUE(cache.read(photo, item));
}

TEST_F(CacheFolder, aLimitDropsTheLeastRecentlyWrittenAndCompactsTheFile) {
    TImageCacheStorage cache;
    cache.open(cacheFile_, false);
    constexpr int records = 12;
    constexpr int bytesEach = 512 * 1024;
    // Written in reverse name order, so that the oldest are not the first names listed.
    for (int i = records - 1; i >= 0; --i) {
        cache.write(QStringLiteral("/pictures/%1.png").arg(i, 2, 10, QLatin1Char('0')), *bulkyItem(bytesEach));
        QThread::msleep(2);
    }
    ASSERT_GT(cache.fileSize(), std::uint64_t(5) << 20);
    // The limit of 3 is checked against 3 MiB; setting it evicts the oldest records at once and
    // compacts the file.
    cache.setLimit(3);
    EXPECT_LE(cache.fileSize(), std::uint64_t(3) << 20);
    TImageCacheItem item;
    std::vector<int> kept;
    for (int i = 0; i < records; ++i) {
        if (cache.read(QStringLiteral("/pictures/%1.png").arg(i, 2, 10, QLatin1Char('0')), item))
            kept.push_back(i);
    }
    // The newest records are the lowest numbers; enough of them stay to fill most of the limit.
    ASSERT_FALSE(kept.empty());
    // The kept records must be a run from 0 with no gaps, the newest writes. At least 3 of them,
    // about 1.5 MiB, remain.
    EXPECT_EQ(kept.front(), 0);
    EXPECT_EQ(kept.back(), int(kept.size()) - 1);
    EXPECT_GE(kept.size(), 3u);
    EXPECT_TRUE(cache.close());
    EXPECT_LE(QFileInfo(cacheFile_).size(), qint64(3) << 20);

    // Beyond the limit nothing more is written.
    cache.open(cacheFile_, false);
    // With a limit of 0 the next write is dropped, so the record cannot be read back.
    cache.setLimit(0);
    cache.write(QStringLiteral("/pictures/new.png"), *bulkyItem(1000));
    EXPECT_FALSE(cache.read(QStringLiteral("/pictures/new.png"), item));
}

TEST_F(CacheFolder, clearingStartsTheFileAnewEmpty) {
    TImageCacheStorage cache;
    cache.open(cacheFile_, false);
    cache.write(QStringLiteral("/p/a.png"), *bulkyItem(3000));
    // clear drops every record but leaves a cache file in place that can still be closed normally.
    cache.clear();
    TImageCacheItem item;
    EXPECT_FALSE(cache.read(QStringLiteral("/p/a.png"), item));
    EXPECT_TRUE(QFileInfo::exists(cacheFile_));
    EXPECT_TRUE(cache.close());
}

}  // namespace
}  // namespace poremi
