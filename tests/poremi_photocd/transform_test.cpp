// The transform codes against Qt's own exact quarter turns and mirrors.

#include "imagelib/photocd/photo_cd_transform.h"

#include <QtGui/QTransform>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// A 3 × 2 picture whose pixels all differ, at 8 and 24 bits a pixel.
QImage asymmetricPicture(QImage::Format format) {
    // Built at 24 bits first; the 8-bit picture is converted from it.
    QImage picture(3, 2, QImage::Format_RGB888);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) picture.setPixel(x, y, qRgb(40 * x + 100 * y, 10 * y, 200 - 30 * x));
    // A threshold dither keeps neighbouring pixels from being mixed during the conversion to a
    // palette.
    return format == QImage::Format_Indexed8 ? picture.convertToFormat(format, Qt::ThresholdDither) : picture;
}

QImage turned(const QImage& image, int degreesClockwise) {
    // With y running downward, QTransform's positive angle turns the picture clockwise; quarter
    // turns move whole pixels.
    return image.transformed(QTransform().rotate(degreesClockwise));
}

TEST(PcdTransform, CodesTurnThenFlip) {
    struct Case {
        int code;
        std::function<QImage(const QImage&)> expected;
    };
    // Code 1 flips top to bottom and code 2 flips left to right. Code 3 is a half turn, and codes
    // 4 and 7 turn 270 and 90 degrees clockwise. Codes 5 and 6 turn 90 or 270 degrees and then
    // flip left to right.
    const Case cases[] = {
        {0, [](const QImage& i) { return i; }},
        {1, [](const QImage& i) { return i.mirrored(false, true); }},
        {2, [](const QImage& i) { return i.mirrored(true, false); }},
        {3, [](const QImage& i) { return turned(i, 180); }},
        {4, [](const QImage& i) { return turned(i, 270); }},
        {5, [](const QImage& i) { return turned(i, 90).mirrored(true, false); }},  // "90" and the horizontal flip
        {6, [](const QImage& i) { return turned(i, 270).mirrored(true, false); }},
        {7, [](const QImage& i) { return turned(i, 90); }},
    };
    for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_Indexed8}) {
        const QImage picture = asymmetricPicture(format);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.code);
            const QImage result = transformPcdImage(picture, c.code);
            // The transform keeps the picture's format, whether 24-bit or indexed.
            EXPECT_EQ(result.format(), picture.format());
            // Both sides are compared in RGB32, so indexed pictures compare by colour rather than
            // by their colour tables.
            EXPECT_EQ(result.convertToFormat(QImage::Format_RGB32), c.expected(picture).convertToFormat(QImage::Format_RGB32));
        }
    }
}

TEST(PcdTransform, TheFilesQuarterTurnsBecomeCodes) {
    // Quarter turns 1 and 3 map to Rotate270 and Rotate90, and a half turn maps to Rotate180.
    EXPECT_EQ(pcdTransformForRotation(0), pcdTransformNone);
    EXPECT_EQ(pcdTransformForRotation(1), pcdTransformRotate270);
    EXPECT_EQ(pcdTransformForRotation(2), pcdTransformRotate180);
    EXPECT_EQ(pcdTransformForRotation(3), pcdTransformRotate90);
}

}  // namespace
}  // namespace poremi
