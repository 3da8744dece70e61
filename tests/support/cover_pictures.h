#pragma once
// Pictures that stand for a release's front cover in the tests, and their encoded bytes as a
// cover-art server sends them.

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

namespace poremi::test {

// Left half red, right half blue, so that a picture handed on mirrored or cut wrongly shows.
inline QImage halvesPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// An evening sky with a moon, 500 pixels square like the covers the service sends, for
// pictures people look at.
inline QImage eveningCover() {
    QImage cover(500, 500, QImage::Format_RGB32);
    QPainter painter(&cover);
    QLinearGradient sky(0, 0, 0, 500);
    sky.setColorAt(0, QColor(20, 40, 120));
    sky.setColorAt(1, QColor(240, 160, 90));
    painter.fillRect(cover.rect(), sky);
    painter.setBrush(QColor(250, 240, 200));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(330, 170), 70, 70);
    return cover;
}

inline QByteArray encodedPicture(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

}  // namespace poremi::test
