#pragma once
// The transforms of a Photo CD picture as codes 0 to 7: 4 turns the picture a quarter
// counter-clockwise ("270" clockwise), then 1 flips it top to bottom and 2 left to right.
// So 3 is a half turn and 7 a quarter turn clockwise ("90").

#include <QtGui/QImage>

namespace poremi {

inline constexpr int pcdTransformNone = 0;
inline constexpr int pcdTransformFlipVertical = 1;
inline constexpr int pcdTransformFlipHorizontal = 2;
inline constexpr int pcdTransformRotate180 = 3;
inline constexpr int pcdTransformRotate270 = 4;
inline constexpr int pcdTransformRotate90 = 7;

// The transform that stands a picture upright which needs quarterTurns counter-clockwise.
int pcdTransformForRotation(int quarterTurns);

// The image (8, 24 or 32 bits a pixel) transformed by the code.
QImage transformPcdImage(const QImage& image, int code);

}  // namespace poremi
