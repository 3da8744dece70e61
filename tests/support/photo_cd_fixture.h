#pragma once
// Photo CD files written by ImageMagick from a smooth photo-like picture, and what ImageMagick
// reads back from them at each resolution: an independent writer and reader of the format.

#include "tests/support/test_environment.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace poremi::test {

inline const QString imageMagick = QStringLiteral("/usr/bin/convert");

// Soft colour waves over a gradient with a bright sky, a dark corner and a saturated patch,
// like a photograph: smooth enough that the halved chroma of the format loses little. Its edges
// fade to dark like a lens's vignette, which also keeps ImageMagick's reading fair: it repeats
// the second chroma sample of the first row for its fourth pixel.
inline QImage photoLikePicture(QSize size = QSize(900, 600)) {
    QImage picture(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const double u = double(x) / size.width();
            const double v = double(y) / size.height();
            const double vignette = std::min({1.0, 12 * u, 12 * (1 - u), 12 * v, 12 * (1 - v)});
            const double red = 128 + 100 * std::sin(x / 60.0) + 20 * std::cos(y / 35.0);
            const double green = 128 + 90 * std::cos((x + y) / 80.0) - 60 * v;
            const double blue = 128 + 110 * std::sin(y / 50.0 + x / 200.0) + 40 * (1 - u);
            auto channel = [vignette](double value) { return std::clamp(int(vignette * value), 0, 255); };
            picture.setPixel(x, y, qRgb(channel(red), channel(green), channel(blue)));
        }
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 250, 245));
    painter.drawEllipse(QRectF(0.6 * size.width(), 0.05 * size.height(), 0.3 * size.width(), 0.2 * size.height()));
    painter.setBrush(QColor(20, 15, 10));
    painter.drawEllipse(QRectF(-0.1 * size.width(), 0.75 * size.height(), 0.3 * size.width(), 0.4 * size.height()));
    painter.setBrush(QColor(230, 30, 40));
    painter.drawEllipse(QRectF(0.4 * size.width(), 0.45 * size.height(), 0.15 * size.width(), 0.2 * size.height()));
    painter.end();
    return picture;
}

// Writes the picture as a Photo CD file at path through ImageMagick; false when that failed.
inline bool writePhotoCdWithImageMagick(const QImage& picture, const QString& path) {
    const QString png = path + QStringLiteral(".source.png");
    if (!picture.save(png)) return false;
    QProcess convert;
    convert.start(imageMagick, {png, path});
    return convert.waitForFinished(60000) && convert.exitCode() == 0 && QFile::exists(path);
}

// What ImageMagick reads from the file at a resolution (1 Base/16, 2 Base/4, 3 Base); null on
// failure.
inline QImage readPhotoCdWithImageMagick(const QString& path, int resolution) {
    QProcess convert;
    convert.start(imageMagick, {QStringLiteral("%1[%2]").arg(path).arg(resolution), QStringLiteral("png:-")});
    if (!convert.waitForFinished(60000) || convert.exitCode() != 0) return {};
    return QImage::fromData(convert.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB888);
}

// The largest difference of one channel between two images of the same size; -1 when the
// sizes differ.
inline int largestChannelDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    const QImage left = a.convertToFormat(QImage::Format_RGB888);
    const QImage right = b.convertToFormat(QImage::Format_RGB888);
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        const uchar* p = left.constScanLine(y);
        const uchar* q = right.constScanLine(y);
        for (int i = 0; i < 3 * left.width(); ++i) largest = std::max(largest, std::abs(int(p[i]) - int(q[i])));
    }
    return largest;
}

// The file's bytes with the attribute byte of its information sector replaced.
inline QByteArray withPhotoCdAttributes(QByteArray file, std::uint8_t attributes) {
    file[0xE02] = char(attributes);
    return file;
}

inline QByteArray readAllOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAllTo(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A suite's folder holding a Photo CD file that ImageMagick wrote from the photo-like picture,
// and copies of it changed by the tests.
class PhotoCdSuite : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new QString(freshFolder(QStringLiteral("photocd")));
        ASSERT_TRUE(writePhotoCdWithImageMagick(photoLikePicture(), path()));
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static QString path() { return inFolder(QStringLiteral("photo.pcd")); }
    static QString inFolder(const QString& name) { return *folder_ + QLatin1Char('/') + name; }
    // A copy of the file changed by edit, under name.
    static QString variant(const QString& name, const std::function<QByteArray(QByteArray)>& edit) {
        const QString variantPath = inFolder(name);
        EXPECT_TRUE(writeAllTo(variantPath, edit(readAllOf(path()))));
        return variantPath;
    }

private:
    static inline QString* folder_ = nullptr;
};

}  // namespace poremi::test
