/*
 * Maps the file's rotation onto the transform codes and applies a code to an image. Both the flips
 * and the turn happen in one pass over the output pixels: each output pixel is traced back to its
 * source pixel and copied. This works for any whole-byte pixel depth, and the colour table is
 * carried over unchanged.
 */
#include "imagelib/photocd/photo_cd_transform.h"

#include "render/raster/pixel_layout.h"

#include <cstring>

namespace poremi {

int pcdTransformForRotation(int quarterTurns) {
    static constexpr int codes[4] = {pcdTransformNone, pcdTransformRotate270, pcdTransformRotate180,
                                     pcdTransformRotate90};
    // Only the low two bits are used, so 5 acts like 1 and −1 like 3.
    return codes[quarterTurns & 3];
}

QImage transformPcdImage(const QImage& image, int code) {
    // Bit 4 is the quarter turn, which swaps width and height; codes 4 to 7 all turn.
    const bool turn = code & pcdTransformRotate270;
    const int width = turn ? image.height() : image.width();
    const int height = turn ? image.width() : image.height();
    QImage result = allocateImage(width, height, image.format());
    result.setColorTable(image.colorTable());
    const int pixelBytes = image.depth() / 8;
    for (int y = 0; y < height; ++y) {
        // Flips act on the turned picture, so they are undone first.
        const int turnedY = code & pcdTransformFlipVertical ? height - 1 - y : y;
        std::uint8_t* out = result.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const int turnedX = code & pcdTransformFlipHorizontal ? width - 1 - x : x;
            // A quarter turn counter-clockwise puts the source's last column on the first row.
            const int sourceX = turn ? image.width() - 1 - turnedY : turnedX;
            const int sourceY = turn ? turnedX : turnedY;
            std::memcpy(out + x * pixelBytes, image.constScanLine(sourceY) + sourceX * pixelBytes, size_t(pixelBytes));
        }
    }
    return result;
}

}  // namespace poremi
