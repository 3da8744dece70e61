#include "render/raster/mime_picture.h"

#include "render/raster/pixel_layout.h"

#include <QtCore/QMimeData>
#include <QtGui/QImage>
#include <algorithm>

namespace poremi {

namespace {

// The picture formats read from their bytes, with the extension their reader goes by.
QString pictureExtension(const QString& format) {
    if (format == u"image/png") return QStringLiteral(".png");
    if (format == u"image/jpeg") return QStringLiteral(".jpg");
    if (format == u"image/bmp") return QStringLiteral(".bmp");
    if (format == u"image/gif") return QStringLiteral(".gif");
    return {};
}

// Qt's own picture form, already decoded by the sending side of Qt.
bool isQtImage(const QString& format) { return format == u"application/x-qt-image"; }

std::unique_ptr<TGraphic> qtImageGraphic(const QMimeData& mime) {
    const QImage image = qvariant_cast<QImage>(mime.imageData());
    if (image.isNull() || !isAcceptablePictureSize(image.width(), image.height())) return nullptr;
    return EncodedGraphic::pngFromImage(image);
}

}  // namespace

bool isPictureFormat(const QString& format) { return !pictureExtension(format).isEmpty() || isQtImage(format); }

// The picture of one of the picture formats.
std::unique_ptr<TGraphic> pictureOfFormat(const QMimeData& mime, const QString& format) {
    if (isQtImage(format)) return qtImageGraphic(mime);
    return graphicFromFile(mime.data(format), pictureExtension(format));
}

bool holdsPicture(const QMimeData* mime) {
    if (!mime) return false;
    const QStringList formats = mime->formats();
    return std::any_of(formats.begin(), formats.end(), isPictureFormat);
}

std::unique_ptr<TGraphic> pictureFrom(const QMimeData& mime) {
    const QStringList formats = mime.formats();
    for (const QString& format : formats)
        if (isPictureFormat(format)) return pictureOfFormat(mime, format);
    return nullptr;
}

}  // namespace poremi
