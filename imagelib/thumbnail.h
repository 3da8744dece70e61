#pragma once
// Thumbnails: a picture fitted into a square box, on white, 24-bit. A JPEG source is decoded
// reduced (an eighth, a quarter or a half) when that still gives at least the fitted size.

#include "render/raster/graphic.h"

#include <QtCore/QSize>
#include <QtGui/QImage>

namespace poremi {

// The box size of the thumbnails the cache keeps.
inline constexpr int cacheThumbnailBox = 200;

// w' = MulDiv(w, box, h); when that exceeds box, h' = MulDiv(h, box, w) and w' = box, else
// h' = box (small pictures are enlarged).
QSize fittedThumbnailSize(QSize picture, int box);
// 8, 4, 2 or 1: the largest reduction whose result stays larger than the fitted size's
// longer side m (8m < M, 4m < M, 2m < M with M the JPEG's longer side).
int jpegReduction(QSize fitted, QSize jpeg);

// The thumbnail of a graphic; a JPEG is decoded reduced on a copy.
QImage makeThumbnail(const TGraphic& graphic, int box);
// The thumbnail of a picture file (refused beyond the picture budget or 256 MiB of file).
QImage makeThumbnailOfFile(const QString& path, int box);

}  // namespace poremi
