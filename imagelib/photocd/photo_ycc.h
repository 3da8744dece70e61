#pragma once
// PhotoYCC planes turned into pixels. The chroma is first brought to the full size (samples
// kept at the even pixels, the others the rounded mean of their neighbours), then Kodak's
// conversion gives R, G and B on a range that reaches 1.3584 × 255 to keep highlights above
// white; that whole range is scaled into 0..255.

#include "imagelib/photocd/photo_cd_file.h"

#include <QtGui/QImage>

namespace poremi {

// A 24-bit image (Format_RGB888) of the planes.
QImage photoYccToRgb(const PhotoCdPlanes& planes);
// An 8-bit image with the grey colour table: the luma on the same scale.
QImage photoYccToGrey(const PhotoCdPlanes& planes);

}  // namespace poremi
