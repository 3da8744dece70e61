/*
 * Computes the size of a picture fitted into a square box and paints the picture into a white
 * 24-bit image of that size. A JPEG is decoded on a clone at the reduced scale jpegReduction
 * picks, and a graphic that yields no painted image is drawn directly instead. makeThumbnailOfFile
 * reads the file and hands it to makeThumbnail.
 */
#include "imagelib/thumbnail.h"

#include "base/arithmetic.h"
#include "render/raster/picture_codecs.h"
#include "render/raster/pixel_layout.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QPainter>

#include <algorithm>

namespace poremi {

QSize fittedThumbnailSize(QSize picture, int box)
{
    const int w = picture.width();
    const int h = picture.height();
    if (w <= 0 || h <= 0)
        return {};
    // For example, 400×300 in a box of 200 gives a width of about 267, which exceeds the box, so
    // the result is 200×150; a 300×400 picture gives a width of 150, so 150×200.
    const int fittedWidth = mulDiv(w, box, h);
    if (fittedWidth > box)
        return {box, std::max(1, mulDiv(h, box, w))};
    return {std::max(1, fittedWidth), box};
}

int jpegReduction(QSize fitted, QSize jpeg)
{
    const std::int64_t m = std::max(fitted.width(), fitted.height());
    const std::int64_t longest = std::max(jpeg.width(), jpeg.height());
    for (int reduction : {8, 4, 2}) {
        // For example, fitted 200×150 and a 3000×2000 JPEG give 8·200 = 1600 < 3000, so the image
        // is decoded at an eighth, 375 pixels wide.
        if (reduction * m < longest)
            return reduction;
    }
    return 1;
}

QImage makeThumbnail(const TGraphic& graphic, int box)
{
    const QSize fitted = fittedThumbnailSize(graphic.size(), box);
    if (fitted.isEmpty())
        throw PictureDecodeError();
    QImage source;
    if (graphic.format() == GraphicFormat::Jpeg) {
        const std::unique_ptr<TGraphic> reduced = graphic.clone();
        static_cast<EncodedGraphic&>(*reduced).setJpegScale(jpegReduction(fitted, graphic.size()));
        source = reduced->paintedImage();
    } else {
        source = graphic.paintedImage();
    }
    QImage thumbnail = allocateImage(fitted.width(), fitted.height(), QImage::Format_RGB888);
    thumbnail.fill(Qt::white);
    QPainter painter(&thumbnail);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // When no painted image is available, the graphic draws itself straight into the thumbnail.
    if (source.isNull())
        graphic.draw(painter, thumbnail.rect());
    else
        painter.drawImage(QRectF(thumbnail.rect()), source);
    return thumbnail;
}

QImage makeThumbnailOfFile(const QString& path, int box)
{
    // Files above 256 MiB are refused before anything is read.
    constexpr qint64 maxFileSize = qint64(256) << 20;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileSize)
        throw PictureDecodeError();
    const std::unique_ptr<TGraphic> graphic = graphicFromFile(file.readAll(), QLatin1Char('.') + QFileInfo(path).suffix());
    return makeThumbnail(*graphic, box);
}

}  // namespace poremi
