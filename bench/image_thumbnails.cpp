// Thumbnails of a folder of 500 JPEG photos of 12 Mpx (4000 × 3000, made here) through the
// background loader and the thumbnail cache, as a picture browser asks for them: cold (no
// cache), warm (every record current) and after touching a tenth of the files; next to
// making the same thumbnails with QImageReader::setScaledSize in a loop, and to reading the
// freedesktop thumbnails of the files when the desktop made any. While the loader works the
// event loop ticks every 5 ms; the longest gap between ticks says how long the window would
// have stood still.

#include "imagelib/file_image_pack.h"
#include "imagelib/image_cache.h"
#include "imagelib/image_load_thread.h"
#include "imagelib/thumbnail.h"
#include "imagelib/thumbnail_provider.h"
#include "render/raster/picture_codecs.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace poremi;

constexpr int kFiles = 500;
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// A photo-like picture: smooth gradients with detail, so that it compresses as photos do.
QImage syntheticPhoto()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    for (int y = 0; y < kHeight; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            row[3 * x] = uchar((x * 255 / kWidth + (x * y) % 23) & 0xFF);
            row[3 * x + 1] = uchar((y * 255 / kHeight + (x ^ y) % 17) & 0xFF);
            row[3 * x + 2] = uchar(((x + y) * 255 / (kWidth + kHeight)) & 0xFF);
        }
    }
    return image;
}

// The files differ by a comment segment after the start marker.
QStringList makeFolder(const QString& folder)
{
    const QByteArray jpeg = encodeJpeg(syntheticPhoto(), 90);
    QStringList files;
    for (int n = 0; n < kFiles; ++n) {
        const QByteArray comment = QByteArray("photo ") + QByteArray::number(n);
        QByteArray segment("\xFF\xFE", 2);
        segment.append(char((comment.size() + 2) >> 8)).append(char((comment.size() + 2) & 0xFF)).append(comment);
        const QString path = QDir(folder).filePath(QStringLiteral("IMG_%1.jpg").arg(n, 4, 10, QLatin1Char('0')));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(jpeg.left(2) + segment + jpeg.mid(2)) < 0)
            std::abort();
        files.append(path);
    }
    std::printf("%d files of %d x %d, %.1f MB each\n", kFiles, kWidth, kHeight, jpeg.size() / 1048576.0);
    return files;
}

struct Run {
    double seconds = 0;
    qint64 longestGapMs = 0;
};

// Every picture of the pack through a loader, as a browser asks for them, newest first.
Run browse(TFileImagePack& pack)
{
    Run run;
    QObject receiver;
    TImageLoadThread loader(pack, &receiver);
    int received = 0;
    QElapsedTimer wall;
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        run.longestGapMs = std::max(run.longestGapMs, sinceTick.restart());
        TPicture picture;
        while (loader.takeResult(picture) >= 0) {
            if (picture.width() != 200)
                std::abort();
            ++received;
        }
    });
    // An idle window: the event loop sleeps between ticks.
    QEventLoop loop;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (received == pack.count())
            loop.quit();
    });
    wall.start();
    sinceTick.start();
    tick.start();
    for (int n = pack.count() - 1; n >= 0; --n)
        loader.request(n);
    loop.exec();
    run.seconds = wall.elapsed() / 1000.0;
    return run;
}

// The thumbnails alone: reading, reduced decoding and fitting, on this thread.
double thumbnailLoop(const QStringList& files)
{
    QElapsedTimer wall;
    wall.start();
    for (const QString& file : files) {
        if (makeThumbnailOfFile(file, cacheThumbnailBox).width() != 200)
            std::abort();
    }
    return wall.elapsed() / 1000.0;
}

double qtScaledLoop(const QStringList& files)
{
    QElapsedTimer wall;
    wall.start();
    for (const QString& file : files) {
        QImageReader reader(file);
        reader.setScaledSize(fittedThumbnailSize(reader.size(), cacheThumbnailBox));
        if (reader.read().width() != 200)
            std::abort();
    }
    return wall.elapsed() / 1000.0;
}

// The freedesktop thumbnail of a file: ~/.cache/thumbnails/normal/<md5 of its URI>.png.
double freedesktopThumbnails(const QStringList& files, int& found)
{
    const QString folder = QDir::homePath() + QStringLiteral("/.cache/thumbnails/normal/");
    QElapsedTimer wall;
    wall.start();
    found = 0;
    for (const QString& file : files) {
        const QByteArray uri = QUrl::fromLocalFile(file).toEncoded();
        const QString name = QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) + QStringLiteral(".png");
        QImage thumbnail;
        if (thumbnail.load(folder + name))
            ++found;
    }
    return wall.elapsed() / 1000.0;
}

void touchTenth(const QStringList& files)
{
    const QDateTime later = QDateTime::currentDateTime().addSecs(60);
    for (int n = 0; n < files.size(); n += 10) {
        QFile file(files[n]);
        if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(later, QFileDevice::FileModificationTime))
            std::abort();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    const QStringList files = makeFolder(folder.path());

    TImageCacheStorage cache;
    cache.open(folder.filePath(QStringLiteral("cache/ImageCache.ic")), false);
    ThumbnailProvider provider(cache);
    TFileImagePack pack;
    pack.setFileNames(files);
    pack.OnFileLoad = [&](TFileImagePackBase&, const QString& file, TPictureEx& picture) { provider.load(file, picture); };

    const Run cold = browse(pack);
    const Run warm = browse(pack);
    touchTenth(files);
    const Run touched = browse(pack);
    const double qt = qtScaledLoop(files);
    const double ours = thumbnailLoop(files);
    int found = 0;
    const double freedesktop = freedesktopThumbnails(files, found);
    cache.close();

    std::printf("cold (no cache)          %7.2f s   longest event-loop gap %lld ms\n", cold.seconds, cold.longestGapMs);
    std::printf("warm (cache current)     %7.2f s   longest event-loop gap %lld ms\n", warm.seconds, warm.longestGapMs);
    std::printf("10 %% touched             %7.2f s   longest event-loop gap %lld ms\n", touched.seconds, touched.longestGapMs);
    std::printf("QImageReader scaled loop %7.2f s\n", qt);
    std::printf("our thumbnails, no cache %7.2f s\n", ours);
    std::printf("freedesktop thumbnails   %7.2f s   (%d of %d present)\n", freedesktop, found, kFiles);
    std::printf("cold / Qt loop %.2f, cold / warm %.1f\n", cold.seconds / qt, cold.seconds / warm.seconds);
    return 0;
}
