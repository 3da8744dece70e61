#pragma once
// Pictures in clipboard and drag data: PNG, JPEG, BMP and GIF bytes, and Qt's own decoded
// picture form.

#include "render/raster/graphic.h"

#include <QtCore/QString>
#include <memory>

class QMimeData;

namespace poremi {

// Whether a picture is read from data of this format.
bool isPictureFormat(const QString& format);
// The picture held in that format; none beyond the picture budget. Broken bytes raise the
// decoder's error.
std::unique_ptr<TGraphic> pictureOfFormat(const QMimeData& mime, const QString& format);

// Whether the data hold a picture in a format a picture is read from. Looks at the formats
// only.
bool holdsPicture(const QMimeData* mime);
// The first picture of the data in their own order of formats; none when they hold none or
// it exceeds the picture budget. Broken bytes raise the decoder's error.
std::unique_ptr<TGraphic> pictureFrom(const QMimeData& mime);

}  // namespace poremi
