/*
 * Turns PhotoYCC planes into 24-bit colour or 8-bit grey pixels. Both chroma planes are upsampled
 * to full size first. Each pixel's luma is scaled, and the two chroma values are looked up in
 * offset tables. These values are mixed into R, G and B, and every channel passes through
 * displayValue(), which fits the extended range into 0..255.
 */
#include "imagelib/photocd/photo_ycc.h"

#include "render/raster/pixel_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace poremi {
namespace {

constexpr double lumaScale = 1.3584;
constexpr double chroma1Scale = 2.2179;
constexpr double chroma2Scale = 1.8215;
constexpr int chroma1Zero = 156;
constexpr int chroma2Zero = 137;
// The extended range reaches 1.3584 × 255; scaled by 1024 / 1388 its top lands on 255.
constexpr double rangeScale = 1024.0 / 1388.0;

std::uint8_t displayValue(double value) {
    // Full luma 255 gives 346.39, then 255.55, which rounds to 256 and is clamped to 255; negative
    // sums clamp to 0.
    return std::uint8_t(std::clamp(std::lround(value * rangeScale), 0L, 255L));
}

// A chroma plane of (width / 2) × (height / 2) brought to width × height: each pixel the
// rounded mean of the samples at or beside it (one, two or four).
QByteArray upsampleChroma(const QByteArray& half, QSize size) {
    const int width = size.width();
    const int height = size.height();
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    auto sample = [&](int x, int y) { return int(std::uint8_t(half[qsizetype(y) * halfWidth + x])); };
    QByteArray full(qsizetype(width) * height, Qt::Uninitialized);
    char* out = full.data();
    for (int y = 0; y < height; ++y) {
        const int top = y / 2;
        // Odd rows and columns also take the next sample, clamped at the last; row 1 of a 128-row
        // image averages half rows 0 and 1, row 127 reads half row 63 twice.
        const int bottom = y % 2 ? std::min(top + 1, halfHeight - 1) : top;
        for (int x = 0; x < width; ++x) {
            const int left = x / 2;
            const int right = x % 2 ? std::min(left + 1, halfWidth - 1) : left;
            *out++ = char((sample(left, top) + sample(right, top) + sample(left, bottom) + sample(right, bottom) + 2) / 4);
        }
    }
    return full;
}

std::array<double, 256> chromaTable(double scale, int zero) {
    std::array<double, 256> table{};
    // Each entry is the chroma's signed offset from its zero: chroma1 value 156 gives 0, value 0
    // gives −346.
    for (int i = 0; i < 256; ++i) table[i] = scale * (i - zero);
    return table;
}

}  // namespace

QImage photoYccToRgb(const PhotoCdPlanes& planes) {
    // Static tables are built once, on the first call, and shared by every later call.
    static const std::array<double, 256> chroma1 = chromaTable(chroma1Scale, chroma1Zero);
    static const std::array<double, 256> chroma2 = chromaTable(chroma2Scale, chroma2Zero);
    const int width = planes.size.width();
    const int height = planes.size.height();
    const QByteArray c1 = upsampleChroma(planes.chroma1, planes.size);
    const QByteArray c2 = upsampleChroma(planes.chroma2, planes.size);
    QImage image = allocateImage(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = image.scanLine(y);
        const qsizetype start = qsizetype(y) * width;
        for (int x = 0; x < width; ++x) {
            const double l = lumaScale * std::uint8_t(planes.luma[start + x]);
            const double b = chroma1[std::uint8_t(c1[start + x])];
            // chroma1 feeds blue and chroma2 feeds red; green takes a share of both.
            const double r = chroma2[std::uint8_t(c2[start + x])];
            *out++ = displayValue(l + r);
            *out++ = displayValue(l - 0.194 * b - 0.509 * r);
            *out++ = displayValue(l + b);
        }
    }
    return image;
}

QImage photoYccToGrey(const PhotoCdPlanes& planes) {
    const int width = planes.size.width();
    const int height = planes.size.height();
    QImage image = createGreyBitmap(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = image.scanLine(y);
        const qsizetype start = qsizetype(y) * width;
        // Only luma is used, on the same scale as colour, so grey matches the brightness of the
        // RGB output.
        for (int x = 0; x < width; ++x) out[x] = displayValue(lumaScale * std::uint8_t(planes.luma[start + x]));
    }
    return image;
}

}  // namespace poremi
