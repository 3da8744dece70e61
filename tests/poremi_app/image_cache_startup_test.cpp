// Opening the thumbnail cache at start: in the per-user cache folder, sized from the
// settings, a damaged file set aside and a new one started, and a cache that cannot be made
// never stopping the start.

#include "app/module/image_cache_settings.h"
#include "app/module/main_data_module.h"
#include "core/settings.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <climits>

namespace poremi {
namespace {

// Checks that MainDataModule opens its thumbnail cache from the FrameEnvironment built here: under
// the cache folder's poremi subfolder, replacing an unreadable file while keeping the old one
// beside it under a damaged- name, and staying closed without throwing when the folder cannot be
// made. Each test gets fresh folders and a new module in SetUp. The limit test drives the
// CacheEnabl and CacheLimit settings through configuredCacheLimit and applyCacheSettings, so
// TearDown writes back enabled with a zero limit for the tests that follow.
class ImageCacheStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        cacheFolder_ = test::freshFolder(QStringLiteral("xdg-cache"));
        FrameEnvironment env;
        // The program path only has to point into a fresh folder; the cache tests never read it.
        env.executablePath = test::freshFolder(QStringLiteral("program")) + QStringLiteral("/poremi");
        env.appDataFolder = test::freshFolder(QStringLiteral("user"));
        env.cacheFolder = cacheFolder_;
        module_ = std::make_unique<MainDataModule>(env);
    }
    void TearDown() override
    {
        setting::write(setting::CacheEnabl, true);
        setting::write(setting::CacheLimit, 0);
    }
    // The cache is expected inside a poremi subfolder of the cache folder, not directly in it.
    QString cacheFile() const { return cacheFolder_ + QStringLiteral("/poremi/ImageCache.ic"); }

    QString cacheFolder_;
    std::unique_ptr<MainDataModule> module_;
};

TEST_F(ImageCacheStartup, theCacheLivesInTheUsersCacheFolder) {
    module_->openImageCache();
    EXPECT_TRUE(module_->imageCache().isOpen());
    EXPECT_EQ(module_->imageCache().fileName(), cacheFile());
    EXPECT_TRUE(QFileInfo::exists(cacheFile()));
    module_->closeImageCache();
}

TEST_F(ImageCacheStartup, aDamagedCacheIsSetAsideAndStartedAnew) {
    // The folder is made by hand so that the damaged file is present before the module first opens
    // the cache.
    QDir().mkpath(QFileInfo(cacheFile()).path());
    QFile damaged(cacheFile());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a compound file at all");
    damaged.close();
    module_->openImageCache();
    EXPECT_TRUE(module_->imageCache().isOpen());
    // Exactly one set-aside copy shows that the damaged file was renamed once rather than deleted
    // or kept in place.
    const QStringList aside = QDir(QFileInfo(cacheFile()).path()).entryList({QStringLiteral("ImageCache.ic.damaged-*")});
    EXPECT_EQ(aside.size(), 1);
}

TEST_F(ImageCacheStartup, aCacheThatCannotBeMadeDoesNotStopTheStart) {
    // A file where the cache's folder should be.
    QFile blocker(cacheFolder_ + QStringLiteral("/poremi"));
    // A plain file named poremi stops the cache folder from being created, so opening must fail.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_NO_THROW(module_->openImageCache());
    EXPECT_FALSE(module_->imageCache().isOpen());
}

TEST_F(ImageCacheStartup, theLimitComesFromTheSettings) {
    struct Case {
        bool enabled;
        int limit;
        int applied;
    } cases[] = {{true, 0, INT_MAX}, {true, 50, 50}, {false, 50, 0}, {false, 0, 0}};
    module_->openImageCache();
    for (const Case& c : cases) {
        setting::write(setting::CacheEnabl, c.enabled);
        setting::write(setting::CacheLimit, c.limit);
        EXPECT_EQ(configuredCacheLimit(), c.applied);
        // The cache is opened once before the loop, so each case checks that applying the settings
        // updates an open cache.
        applyCacheSettings(module_->imageCache());
        EXPECT_EQ(module_->imageCache().limit(), c.applied);
    }
}

}  // namespace
}  // namespace poremi
