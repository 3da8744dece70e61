#pragma once
// The reading of a picture file that the user chose for a label: the picture is named by its
// file (ImageID) and held to the size limit, so that a camera's photo does not go onto a label
// at tens of megapixels.

#include "render/raster/picture_ex.h"

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <functional>
#include <optional>

namespace poremi {

// The limit in pixels a side when the setting gives none.
inline constexpr int defaultImageLimitSize = 1500;

// The picture's size fitted into limit × limit keeping its aspect ratio; a picture within the
// limit keeps its size.
QSize limitedPictureSize(QSize picture, int limit);

// The user gave up a choice the loading asked for (the settings of a Photo CD picture): nothing
// is taken and nothing needs saying.
class PictureChoiceCancelled : public Exception {
public:
    PictureChoiceCancelled() : Exception(QString()) {}
};

class PictureLoader {
public:
    // Asks the user how to read a Photo CD file: the picture, or none when cancelled.
    using PhotoCdChooser = std::function<std::optional<QImage>(const QString& path)>;

    explicit PictureLoader(int limit = defaultImageLimitSize);

    int limit() const { return limit_; }
    // Without a chooser, a Photo CD file is read at its smallest resolution in full colour.
    void setPhotoCdChooser(PhotoCdChooser chooser) { photoCd_ = std::move(chooser); }

    // Loads the file into picture with ImageID = path. A picture larger than the limit is drawn
    // smoothly into a 24-bit bitmap of the limited size; a JPEG is decoded reduced first (an
    // eighth, a quarter or a half while that stays larger than the limited size). Answers the
    // reduction used (1 when the pixels were decoded whole). Any failure raises
    // PictureDecodeError ("イメージの読み込みに失敗しました") and leaves picture unchanged.
    // A ".pcd" file goes through the Photo CD chooser first; cancelling it raises
    // PictureChoiceCancelled.
    int load(const QString& path, TPictureEx& picture) const;
    // Pixels from elsewhere (a scanner, a Photo CD) as the picture, held to the limit and named
    // imageId.
    void take(const QImage& image, const QString& imageId, TPictureEx& picture) const;

private:
    QImage photoCdPixels(const QString& path) const;

    int limit_;
    PhotoCdChooser photoCd_;
};

}  // namespace poremi
