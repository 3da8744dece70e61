// The background of a face: cover fit clipped to the face, the hole left white, the frame
// band, the blend picture, the blank state, older documents and its stream.

#include "document/model/object_site.h"
#include "objects/picture_back_image.h"
#include "tests/poremi_objects/picture_test_support.h"

#include <QtGui/QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace poremi {
namespace {

using test::paintObject;
using test::setPicturePixels;

constexpr QRgb kCanvas = 0xFF808080;

class PictureBackImage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::registerPictureTestClasses(); }
};

// 4:3, orange in the middle, with blue and green marker columns at the left and right edges
// that a cover fit on a square face crops away.
QImage landscapeWithMarkers() {
    // 80 × 60 RGB32 image. Blue where x < 4, green where x >= 76, and otherwise red 255 with green
    // rising as 120 + y. Every middle pixel therefore has red 255 and blue 0. A cover fit on a
    // 1200-unit square scales the 60-pixel height to 1200 and the width to 1600. The 400 extra
    // units, split over both sides, drop 10 source pixels from each side, more than the 4-pixel
    // markers.
    QImage image(80, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            image.setPixel(x, y, x < 4 ? qRgb(0, 0, 255) : x >= 76 ? qRgb(0, 255, 0) : qRgb(255, 120 + y, 0));
    return image;
}

// A 1200-unit doughnut face at the sheet origin. The tests give the object the same rect, so face
// and object coincide.
TFaceInfo discFace() {
    TFaceInfo face;
    face.faceRect = {0, 0, 1200, 1200};
    face.faceShape = fsDoughnut;
    return face;
}

// The object's rect and the face's rect are both the 1200-unit disc, so the painted disc fills the
// whole 300 × 300 image at scale 0.25. Its centre is at (150, 150) and its radius is 150 pixels.
TEST_F(PictureBackImage, aLandscapeOnADiscCoversTheDiscAndLeavesTheOutsideAndTheHoleAlone) {
    TLOBackImage back;
    back.setRect({0, 0, 1200, 1200});
    back.setFaceInfo(discFace());
    back.fillColor().setKind(TColorSpecKind::cskBitmap);
    // The pixels go into the fill's own image data. Only after the kind is cskBitmap does the fill
    // paint them instead of a plain colour.
    setPicturePixels(back.fillColor().imageData().picture(), landscapeWithMarkers());
    back.fillColor().setKind(TColorSpecKind::cskBitmap);
    const QImage painted = paintObject(back, {300, 300}, 0.25, QColor(kCanvas));
    test::saveSample(painted, QStringLiteral("picture_back_image_disc"));

    // The test takes the hole as 410 units across: 410 × 0.25 / 2 = 51.25 pixels of radius.
    const double holeRadius = 410 * 0.25 / 2;
    int ring = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            // Distance of the pixel's centre, not its corner, from the disc centre. The ring tests
            // compare this against radii.
            const double r = std::hypot(x + 0.5 - 150, y + 0.5 - 150);
            const QRgb p = painted.pixel(x, y);
            // The 1.5-pixel margins around the outer edge and the hole leave antialiased edge
            // pixels unchecked; every other pixel must match exactly.
            if (r > 151.5) {
                ASSERT_EQ(p, kCanvas) << "outside the disc at " << x << "," << y;
            } else if (r < holeRadius - 1.5) {
                ASSERT_EQ(p, qRgb(255, 255, 255)) << "in the hole at " << x << "," << y;
            } else if (r > holeRadius + 1.5 && r < 148.5) {
                ++ring;
                ASSERT_EQ(qRed(p), 255) << "the picture covers the disc at " << x << "," << y;
                ASSERT_EQ(qBlue(p), 0) << "the sides are cropped, not squeezed in, at " << x << "," << y;
            }
        }
    // The checked ring runs from 52.75 to 148.5 pixels: π × (148.5² − 52.75²) ≈ 60 537 pixels.
    // Requiring more than 60 000 shows the ring assertions ran over almost all of it and were not
    // skipped.
    EXPECT_GT(ring, 60000);
}

// The face sits at 1000, 3000 on the sheet but has the object's 400 × 200 size. Red at the
// object's centre shows the face's shape is drawn on the object's rect, not at the face's sheet
// position.
TEST_F(PictureBackImage, aFaceElsewhereOnTheSheetIsPlacedOnTheObject) {
    TLOBackImage back;
    back.setRect({0, 0, 400, 200});
    TFaceInfo face;
    face.faceRect = {1000, 3000, 1400, 3200};
    face.faceShape = fsEllipse;
    back.setFaceInfo(face);
    // setColor takes the low byte as red, so 0x0000FF paints qRgb(255, 0, 0) and 0xFF0000 paints
    // blue.
    back.fillColor().setColor(0x0000FF);
    const QImage painted = paintObject(back, {400, 200}, 1.0, QColor(kCanvas));
    EXPECT_EQ(painted.pixel(200, 100), qRgb(255, 0, 0));
    // The rect's corner lies outside the ellipse inscribed in it, so the clip must leave the
    // canvas there.
    EXPECT_EQ(painted.pixel(3, 3), kCanvas) << "outside the ellipse";
}

TEST_F(PictureBackImage, theFrameBandRunsAlongTheFaceOutline) {
    TLOBackImage back;
    back.setRect({0, 0, 400, 200});
    TFaceInfo face;
    face.faceRect = {0, 0, 400, 200};
    back.setFaceInfo(face);
    back.fillColor().setColor(0x0000FF);
    back.frameColor().setColor(0xFF0000);
    // A 40-unit band: x = 20 and y = 20 fall inside it and show the frame colour (blue). x = 60
    // lies past it and shows the fill (red).
    back.setFrameWidth(40);
    const QImage painted = paintObject(back, {400, 200}, 1.0, QColor(kCanvas));
    test::saveSample(painted, QStringLiteral("picture_back_image_frame"));
    EXPECT_EQ(painted.pixel(20, 100), qRgb(0, 0, 255));
    EXPECT_EQ(painted.pixel(380, 100), qRgb(0, 0, 255));
    EXPECT_EQ(painted.pixel(200, 20), qRgb(0, 0, 255));
    EXPECT_EQ(painted.pixel(60, 100), qRgb(255, 0, 0));
    // A frame width or colour set away from the blank state is enough to make the background no
    // longer the default one.
    EXPECT_FALSE(back.isDefaultBackground());
}

TEST_F(PictureBackImage, theBlendColourIsMixedInThroughTheBlendPictureByTheRatio) {
    TLOBackImage back;
    back.setRect({0, 0, 200, 100});
    back.fillColor().setColor(0x0000FF);
    back.blendColor().setColor(0xFF0000);
    // 20 × 10 blend picture, black for x < 10 and white for the rest. Stretched over the 200 × 100
    // object, x = 40 lands on black and x = 160 on white.
    QImage blend(20, 10, QImage::Format_RGB32);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 10; ++y) blend.setPixel(x, y, x < 10 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    setPicturePixels(back.blendPicture(), blend);
    struct Case {
        int ratio;
        QRgb light;
    };
    // Where the blend picture is white, the ratio is the weight of the fill. At 100 the pixel is
    // pure fill blue; at 50 it is half fill, half blend red, 128 and 127 after rounding; at 0 it
    // is pure blend red. Black pixels show the blend colour at every ratio.
    for (const Case& c : {Case{100, qRgb(0, 0, 255)}, Case{50, qRgb(128, 0, 127)}, Case{0, qRgb(255, 0, 0)}}) {
        back.setBlendRatio(c.ratio);
        const QImage painted = paintObject(back, {200, 100}, 1.0, QColor(kCanvas));
        test::saveSample(painted, QStringLiteral("picture_back_image_blend_%1").arg(c.ratio));
        EXPECT_EQ(painted.pixel(40, 50), qRgb(255, 0, 0)) << "black lets the fill show, ratio " << c.ratio;
        const QRgb light = painted.pixel(160, 50);
        // One step of tolerance allows for the rounding of the half-and-half mix.
        EXPECT_NEAR(qRed(light), qRed(c.light), 1) << c.ratio;
        EXPECT_NEAR(qBlue(light), qBlue(c.light), 1) << c.ratio;
    }
}

TEST_F(PictureBackImage, theToolMakesABlankBackgroundAndClearingReturnsToIt) {
    ObjectSite site;
    TLOBackImage back;
    // These two values are the defaults before any tool setup.
    EXPECT_EQ(back.layerGroup(), -100);
    EXPECT_EQ(back.blendRatio(), 100);
    // Tool setup turns the object into a blank background that cannot be selected, enabled or hit,
    // so clicks pass through it.
    back.prepareForTool(QStringLiteral("BackImage"), site);
    EXPECT_TRUE(back.isDefaultBackground());
    EXPECT_FALSE(back.selectable());
    EXPECT_FALSE(back.isEnabled());
    EXPECT_FALSE(back.hitTest({0, 0}));

    setPicturePixels(back.fillColor().imageData().picture(), landscapeWithMarkers());
    back.fillColor().setKind(TColorSpecKind::cskBitmap);
    setPicturePixels(back.blendPicture(), landscapeWithMarkers());
    back.setFrameWidth(10);
    EXPECT_FALSE(back.isDefaultBackground());
    // Clearing has to empty both the fill's image data and the blend picture, and reset the frame
    // width, before isDefaultBackground holds again.
    back.clearBackground();
    EXPECT_TRUE(back.isDefaultBackground());
    EXPECT_TRUE(back.fillColor().imageData().isEmpty());
    EXPECT_FALSE(back.blendPicture().hasGraphic());
}

TEST_F(PictureBackImage, everyPropertyAndTheBlendPictureIdRoundTripThroughAFile) {
    TLOBackImage back;
    back.setRect({0, 0, 1200, 1200});
    setPicturePixels(back.fillColor().imageData().picture(), landscapeWithMarkers());
    back.fillColor().setKind(TColorSpecKind::cskBitmap);
    back.frameColor().setColor(0x00FF00);
    back.setFrameWidth(25);
    back.blendColor().setColor(0xFF0000);
    setPicturePixels(back.blendPicture(), landscapeWithMarkers());
    // An image ID with backslashes and non-ASCII characters must survive the write and read
    // unchanged.
    back.blendPicture().setImageID(QStringLiteral("C:\\背景\\blend.png"));
    back.setBlendRatio(40);
    const test::DumpPair dumps = test::roundTripThroughFile(back, QStringLiteral("picture_back_image"));
    // The text dump names colours: 0x00FF00 appears as clLime and 0xFF0000 as clBlue, matching the
    // low-byte-red order. LayerGroup = -100 is written even though it was never set.
    for (const char* property : {"FillColor.Kind = cskBitmap", "FillColor.ImageData.Picture.Data", "FrameColor.Color = clLime",
                                 "FrameWidth = 25", "BlendColor.Color = clBlue", "BlendPicture.Data", "BlendPicture.ImageID",
                                 "BlendRatio = 40", "LayerGroup = -100"})
        EXPECT_TRUE(dumps.written.contains(QLatin1String(property))) << property << "\n" << dumps.written.toStdString();
    // Reading the file and writing it again must give the same dump, so nothing is lost or added
    // on the way through.
    EXPECT_EQ(dumps.rewritten, dumps.written);
    const auto* copy = dynamic_cast<const TLOBackImage*>(dumps.read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->blendPicture().imageID(), QStringLiteral("C:\\背景\\blend.png"));
}

TEST_F(PictureBackImage, anOlderImageBecomesAPictureFillAndOlderClipsAreIgnored) {
    TLOBackImage back;
    setPicturePixels(back.blendPicture(), landscapeWithMarkers());
    back.setFrameWidth(7);
    back.setBlendShade(true);
    // The older stream stores the picture under Image.Data instead of BlendPicture.Data.
    QByteArray stream = test::streamWithRenamedProperty(back, "BlendPicture.Data", "Image.Data");
    // Each property name in the stream is preceded by its length: 0x0A is the 10 characters of
    // FrameWidth, 0x0C the 12 of CenterRadius. The prefix must change with the name, or the stream
    // would not parse.
    stream.replace(QByteArray("\x0A" "FrameWidth"), QByteArray("\x0C" "CenterRadius"));
    stream.replace(QByteArray("\x0A" "BlendShade"), QByteArray("\x0B" "EllipseClip"));
    const std::unique_ptr<TComponent> read = test::readStream(stream);
    const auto& copy = dynamic_cast<const TLOBackImage&>(*read);
    // The older Image.Data becomes the bitmap fill (80 pixels wide) rather than the blend picture.
    // The unknown CenterRadius and EllipseClip are skipped, so frame width and blend shade stay at
    // their defaults.
    EXPECT_EQ(copy.fillColor().kind(), TColorSpecKind::cskBitmap);
    EXPECT_EQ(copy.fillColor().imageData().picture().width(), 80);
    EXPECT_FALSE(copy.blendPicture().hasGraphic());
    EXPECT_EQ(copy.frameWidth(), 0);
    EXPECT_FALSE(copy.blendShade());
}

}  // namespace
}  // namespace poremi
