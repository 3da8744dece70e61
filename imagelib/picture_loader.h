#pragma once
// The reading of a picture file that the user chose for a label: the picture is named by its
// file (ImageID) and held to the size limit, so that a camera's photo does not go onto a label
// at tens of megapixels.

#include "render/raster/picture_ex.h"

#include <QtCore/QSize>
#include <QtCore/QString>

namespace poremi {

// The limit in pixels a side when the setting gives none.
inline constexpr int defaultImageLimitSize = 1500;

// The picture's size fitted into limit × limit keeping its aspect ratio; a picture within the
// limit keeps its size.
QSize limitedPictureSize(QSize picture, int limit);

class PictureLoader {
public:
    explicit PictureLoader(int limit = defaultImageLimitSize);

    int limit() const { return limit_; }

    // Loads the file into picture with ImageID = path. A picture larger than the limit is drawn
    // smoothly into a 24-bit bitmap of the limited size; a JPEG is decoded reduced first (an
    // eighth, a quarter or a half while that stays larger than the limited size). Answers the
    // reduction used (1 when the pixels were decoded whole). Any failure raises
    // PictureDecodeError ("イメージの読み込みに失敗しました") and leaves picture unchanged.
    int load(const QString& path, TPictureEx& picture) const;

private:
    int limit_;
};

}  // namespace poremi
