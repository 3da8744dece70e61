/*
 * Loads picture files for labels and keeps their pixels within a size limit. Photo CD files are
 * read through a chooser or TPCDAccess and then passed to take(). Other files load as TPictureEx:
 * metafiles and pictures within the limit are kept as they are. Larger ones are drawn smoothly
 * onto a white 24-bit bitmap of the fitted size, and a JPEG may be decoded reduced first. Failures
 * become PictureDecodeError, and the picture passed in is assigned only at the end, after every
 * check has passed.
 */
#include "imagelib/picture_loader.h"

#include "imagelib/photocd/pcd_access.h"
#include "imagelib/thumbnail.h"
#include "render/geometry/rect.h"
#include "render/raster/graphic.h"
#include "render/raster/picture_codecs.h"
#include "render/raster/pixel_layout.h"
#include "render/raster/safety_bitmap.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPainter>

namespace poremi {

QSize limitedPictureSize(QSize picture, int limit) {
    if (picture.width() <= limit && picture.height() <= limit) return picture;
    const TRect fitted = fitSizeInside({0, 0, picture.width(), picture.height()}, QSize(limit, limit));
    // The max keeps a very thin picture from fitting to a zero-pixel side.
    return {std::max(rectWidth(fitted), 1), std::max(rectHeight(fitted), 1)};
}

// A limit of 0 or below becomes 1, so a fitted size always has at least one pixel.
PictureLoader::PictureLoader(int limit) : limit_(std::max(limit, 1)) {}

namespace {

// The pixels to shrink from: a JPEG decoded at the reduction, any other graphic as it is.
QImage sourcePixels(const TGraphic& graphic, int reduction) {
    // A reduction other than 1 only comes from the JPEG branch in load(), which the cast below
    // relies on.
    if (reduction == 1) return graphic.image();
    std::unique_ptr<TGraphic> reduced = graphic.clone();
    // The reduction is set on a clone, so the loaded graphic keeps its full-size decoding.
    static_cast<EncodedGraphic&>(*reduced).setJpegScale(reduction);
    return reduced->image();
}

}  // namespace

QImage PictureLoader::photoCdPixels(const QString& path) const {
    if (photoCd_) {
        const std::optional<QImage> chosen = photoCd_(path);
        // An empty answer means the user cancelled, which is kept apart from a failed read.
        if (!chosen) throw PictureChoiceCancelled();
        return *chosen;
    }
    try {
        TPCDAccess access;
        // 24 bits picks full colour; a failed open or an EPCDError gives a null image, which
        // take() reports as PictureDecodeError.
        return access.open(path, 24) ? access.load() : QImage();
    } catch (const EPCDError&) {
        return {};
    }
}

void PictureLoader::take(const QImage& image, const QString& imageId, TPictureEx& picture) const {
    if (image.isNull()) throw PictureDecodeError();
    const QSize target = limitedPictureSize(image.size(), limit_);
    // Even a picture within the limit is converted, so the stored bitmap is always 24-bit.
    QImage limited = image.convertToFormat(QImage::Format_RGB888);
    if (target != image.size()) {
        limited = allocateImage(target.width(), target.height(), QImage::Format_RGB888);
        // The white beneath shows wherever the drawn image has transparent pixels.
        limited.fill(Qt::white);
        QPainter painter(&limited);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(limited.rect()), image);
    }
    TPictureEx taken;
    taken.setGraphic(std::make_unique<BitmapGraphic>(TSafetyBitmap(std::move(limited))));
    taken.setImageID(imageId);
    picture.assign(taken);
}

int PictureLoader::load(const QString& path, TPictureEx& picture) const {
    // The ".pcd" test is case-insensitive and runs before any other loader. Cancelling or failing
    // here escapes the try below, so PictureChoiceCancelled reaches the caller unchanged.
    if (QFileInfo(path).suffix().compare(QLatin1String("pcd"), Qt::CaseInsensitive) == 0) {
        take(photoCdPixels(path), path, picture);
        return 1;
    }
    TPictureEx loaded;
    int reduction = 1;
    try {
        loaded.loadFromFile(path);
        const TGraphic& graphic = *loaded.graphic();
        // Vector pictures have no pixels to hold to the limit.
        if (graphic.format() == GraphicFormat::Metafile) {
            picture.assign(loaded);
            return reduction;
        }
        const QSize target = limitedPictureSize(graphic.size(), limit_);
        if (target == graphic.size()) {
            // Broken pixel data shows only when decoded: decode now, while the file can be refused.
            if (graphic.image().isNull()) throw PictureDecodeError();
            picture.assign(loaded);
            return reduction;
        }
        if (graphic.format() == GraphicFormat::Jpeg) reduction = jpegReduction(target, graphic.size());
        const QImage source = sourcePixels(graphic, reduction);
        if (source.isNull()) throw PictureDecodeError();
        QImage limited = allocateImage(target.width(), target.height(), QImage::Format_RGB888);
        limited.fill(Qt::white);
        {
            QPainter painter(&limited);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(limited.rect()), source);
        }
        loaded.setGraphic(std::make_unique<BitmapGraphic>(TSafetyBitmap(std::move(limited))));
        loaded.setImageID(path);
    } catch (const OutOfMemoryError&) {
        throw;
    } catch (const Exception&) {
        // Whatever failed (a missing file, an unknown extension, broken data), the user learns
        // only that the picture did not load.
        throw PictureDecodeError();
    }
    picture.assign(loaded);
    return reduction;
}

}  // namespace poremi
