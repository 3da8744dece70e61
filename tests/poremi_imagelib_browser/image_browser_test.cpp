// The thumbnail browser over a folder of pictures: thumbnails arriving from the loader in
// place of the waiting picture, the report's columns with sizes in KB and the desktop's type
// names, sorting by a column both ways, captions shortened to the thumbnail, and under Xvfb
// both views of a folder of 200 pictures pictured for people to look at.

#include "imagelib/browser/browser_models.h"
#include "imagelib/browser/image_browser.h"
#include "imagelib/browser/thumbnail_delegate.h"
#include "imagelib/file_image_pack.h"
#include "imagelib/thumbnail.h"
#include "imagelib/thumbnail_provider.h"
#include "render/raster/picture_codecs.h"
#include "tests/support/test_environment.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListView>
#include <QtWidgets/QTreeView>

#include <gtest/gtest.h>

namespace poremi {
namespace {

TEST(ImageBrowserTexts, sizesAreWholeKilobytesWithGroupedThousands) {
    EXPECT_EQ(kilobyteText(0), QStringLiteral("0KB"));
    EXPECT_EQ(kilobyteText(1536 + 1), QStringLiteral("2KB"));
    EXPECT_EQ(kilobyteText(1234 * 1024), QStringLiteral("1,234KB"));
    EXPECT_EQ(kilobyteText(qint64(1234567) * 1024), QStringLiteral("1,234,567KB"));
}

TEST(ImageBrowserTexts, captionsAreShortenedToTheThumbnailWidth) {
    const QFontMetrics metrics(QApplication::font());
    const QString name = QStringLiteral("とても長い名前の写真ファイル_2026年12月13日.jpg");
    const QString shown = shortenedCaption(name, metrics, 100);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("...")));
    EXPECT_LE(metrics.horizontalAdvance(shown), 100);
    EXPECT_TRUE(name.startsWith(shown.chopped(3)));
    EXPECT_EQ(shortenedCaption(QStringLiteral("a.jpg"), metrics, 100), QStringLiteral("a.jpg"));
}

// A folder of n small photos of different sizes and colours, and a browser over it.
class BrowserFolder : public ::testing::Test {
protected:
    void makeFolder(int n)
    {
        folder_ = test::freshFolder(QStringLiteral("photos"));
        for (int i = 0; i < n; ++i) {
            QImage photo(80 + (i % 5) * 20, 60 + (i % 3) * 20, QImage::Format_RGB888);
            photo.fill(QColor::fromHsv((i * 37) % 360, 160, 220));
            for (int y = 0; y < photo.height(); y += 10)
                for (int x = 0; x < photo.width(); ++x)
                    photo.setPixelColor(x, y, Qt::darkGray);
            QFile out(folder_ + QStringLiteral("/photo_%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(encodeJpeg(photo));
        }
        QFile broken(folder_ + QStringLiteral("/zz_broken.jpg"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(64, 'x'));
        broken.close();
        cache_.open(folder_ + QStringLiteral("/cache/ImageCache.ic"), false);
        pack_.OnFileLoad = [this](TFileImagePackBase&, const QString& file, TPictureEx& picture) { provider_.load(file, picture); };
        pack_.setFileMask(folder_ + QStringLiteral("/*.jpg"));
        browser_.setSourcePack(&pack_);
        // A browser nobody sees drops its thumbnails.
        browser_.show();
    }
    void TearDown() override
    {
        browser_.setSourcePack(nullptr);
        cache_.close();
    }
    // Asks for every thumbnail and waits until they all arrived.
    bool loadAll()
    {
        QSet<int> arrived;
        const auto connection = QObject::connect(&browser_, &TfrmImageBrowser::thumbnailArrived, [&](int index) { arrived.insert(index); });
        TPicture picture;
        for (int i = 0; i < pack_.count(); ++i)
            browser_.thumbnails().getImage(picture, i);
        QElapsedTimer timer;
        timer.start();
        while (arrived.size() < pack_.count() && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QObject::disconnect(connection);
        return arrived.size() == pack_.count();
    }

    QString folder_;
    TImageCacheStorage cache_;
    ThumbnailProvider provider_{cache_};
    TFolderImagePack pack_;
    TfrmImageBrowser browser_;
};

TEST_F(BrowserFolder, thumbnailsReplaceTheWaitingPictureAsTheyArrive) {
    makeFolder(6);
    browser_.setThumbnailSize(100);
    EXPECT_EQ(browser_.thumbnails().cacheLimit(), 10485760 / (100 * 100 * 3));
    TPicture waiting;
    browser_.thumbnails().getImage(waiting, 0);
    ASSERT_TRUE(loadAll());
    TPicture thumbnail;
    browser_.thumbnails().getImage(thumbnail, 0);
    EXPECT_NE(thumbnail.data(), waiting.data());
    EXPECT_EQ(thumbnail.width(), 100) << "fitted into the 100-pixel box";
    TPicture broken;
    browser_.thumbnails().getImage(broken, 6);
    TPicture error;
    setErrorPicture(error);
    EXPECT_EQ(QSize(broken.width(), broken.height()), fittedThumbnailSize(QSize(error.width(), error.height()), 100))
        << "the error picture, fitted";

    browser_.hide();
    QElapsedTimer timer;
    timer.start();
    while (!browser_.thumbnails().cachedIndices().empty() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(browser_.thumbnails().cachedIndices().empty()) << "a hidden browser keeps no thumbnails";
}

TEST_F(BrowserFolder, theReportListsTheFilesAndSortsByAColumnBothWays) {
    makeFolder(4);
    browser_.setViewStyle(TfrmImageBrowser::ViewStyle::Report);
    QAbstractItemModel* model = browser_.reportView()->model();
    ASSERT_EQ(model->rowCount(), 5);
    ASSERT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("名前"));
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("更新日時"));
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("photo_000.jpg"));
    EXPECT_TRUE(model->index(0, 1).data().toString().endsWith(QStringLiteral("KB")));
    EXPECT_FALSE(model->index(0, 2).data().toString().isEmpty()) << "the desktop's name of the type";
    EXPECT_FALSE(model->index(0, 3).data().toString().isEmpty());

    browser_.reportView()->sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("zz_broken.jpg"));
    browser_.reportView()->sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("photo_000.jpg"));

    int activated = -1;
    QObject::connect(&browser_, &TfrmImageBrowser::activated, [&](int index) { activated = index; });
    browser_.reportView()->sortByColumn(0, Qt::DescendingOrder);
    emit browser_.reportView()->doubleClicked(model->index(0, 0));
    EXPECT_EQ(activated, 4) << "the index in the source pack, whatever the order shown";
}

TEST_F(BrowserFolder, ImageBrowserUnderXShowsBothViewsOf200Pictures) {
    makeFolder(200);
    browser_.resize(900, 640);
    browser_.setThumbnailSize(96);
    browser_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser_));
    ASSERT_TRUE(loadAll());
    QTest::qWait(50);
    const QImage icons = browser_.grab().toImage();
    icons.save(test::outputFolder() + QStringLiteral("/image_browser_icons.png"));
    // The first cell shows a thumbnail, not the waiting text on white.
    const QRect first = browser_.iconView()->visualRect(browser_.iconView()->model()->index(0, 0));
    const QColor centre = icons.pixelColor(browser_.iconView()->viewport()->mapTo(&browser_, first.center() - QPoint(0, 8)));
    EXPECT_GT(centre.saturation(), 60) << "a coloured photo";

    browser_.setViewStyle(TfrmImageBrowser::ViewStyle::Report);
    browser_.reportView()->header()->resizeSections(QHeaderView::ResizeToContents);
    QTest::qWait(50);
    browser_.grab().save(test::outputFolder() + QStringLiteral("/image_browser_report.png"));
    EXPECT_EQ(browser_.reportView()->model()->rowCount(), 201);
}

}  // namespace
}  // namespace poremi
