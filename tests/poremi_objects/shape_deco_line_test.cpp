// Decorated rules: tiles along the rule at the pattern's proportions, the transparent colour,
// the rule turned with its line, sizes from the pattern, and rules too large to paint.

#include "document/model/document_model_classes.h"
#include "objects/object_classes.h"
#include "objects/shape_deco_line.h"
#include "render/raster/raster_classes.h"
#include "tests/poremi_objects/shape_canvas.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);

class ShapeDecoLine : public ::testing::Test {
protected:
    // Registration runs once for the whole suite, before any rule or picture is made.
    static void SetUpTestSuite() {
        registerRasterClasses();
        registerDocumentModelClasses();
        registerObjectClasses();
    }

    // 90 × 30 pixels: the left half red, the right half blue, a transparent middle row band.
    static void setPattern(TLODecoLine& rule, bool transparentBand = false) {
        // The band colour is the pale grey qRgb(240, 240, 240), which the rule leaves unpainted,
        // as thePatternsPaleGreyIsNotPainted checks.
        QImage pattern(90, 30, QImage::Format_RGB32);
        pattern.fill(kBlue);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 45; ++x) pattern.setPixel(x, y, kRed);
        if (transparentBand)
            for (int y = 12; y < 18; ++y)
                for (int x = 0; x < 90; ++x) pattern.setPixel(x, y, qRgb(240, 240, 240));
        TPicture picture;
        picture.setGraphic(EncodedGraphic::pngFromImage(pattern));
        rule.setImage(picture);
    }
};

TEST_F(ShapeDecoLine, tilesAtThePatternsProportionsAlongTheRule) {
    TLODecoLine rule;
    setPattern(rule);
    rule.setPoints({100, 100}, {700, 100});  // 60 mm
    rule.setLineWidth(50);                   // 5 mm
    EXPECT_EQ(rule.tileCount(), 4);          // (600 × 30) div (90 × 50)
    const QImage image = test::paintedAt254Dpi(rule, {800, 200});
    // The pattern is 3:1 and the rule is 50 wide, so each tile is 150 units long. Its red and blue
    // meet at 75, and the probes at +70 and +80 sit on either side of that line.
    for (int tile = 0; tile < 4; ++tile) {
        const int left = 100 + 150 * tile;
        SCOPED_TRACE(tile);
        EXPECT_EQ(image.pixel(left + 5, 100), kRed);
        EXPECT_EQ(image.pixel(left + 70, 100), kRed);
        EXPECT_EQ(image.pixel(left + 80, 100), kBlue);
        EXPECT_EQ(image.pixel(left + 144, 100), kBlue);
    }
    // A rule 50 wide centred on y = 100 covers y 75–125, so y = 80 is inside it and y = 65 is
    // white.
    EXPECT_EQ(image.pixel(400, 80), kRed);
    EXPECT_EQ(image.pixel(400, 65), qRgb(255, 255, 255));
    test::keepSample(image, QStringLiteral("shape_deco_line"));
}

TEST_F(ShapeDecoLine, thePatternsPaleGreyIsNotPainted) {
    TLODecoLine rule;
    setPattern(rule, true);
    rule.setPoints({100, 100}, {700, 100});
    rule.setLineWidth(60);
    const QImage image = test::paintedAt254Dpi(rule, {800, 200});
    // At width 60 the rule spans y 70–130, and pattern rows 12–17 fall on y 94–106: y 100 lies in
    // the grey band, while y 80 and y 120 are red.
    EXPECT_EQ(image.pixel(110, 100), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(110, 80), kRed);
    EXPECT_EQ(image.pixel(110, 120), kRed);
}

TEST_F(ShapeDecoLine, aTurnedRuleRunsAlongItsLine) {
    TLODecoLine rule;
    setPattern(rule);
    rule.setPoints({100, 700}, {100, 100});  // upwards: the tiles start at the bottom
    rule.setLineWidth(50);
    const QImage image = test::paintedAt254Dpi(rule, {200, 800});
    // Going upwards, the first tile covers y 700–550, red from 700 to 625 and blue below that; y
    // 545 is already in the next tile's red, and x 60 lies outside the band x 75–125.
    EXPECT_EQ(image.pixel(100, 695), kRed);
    EXPECT_EQ(image.pixel(100, 560), kBlue);
    EXPECT_EQ(image.pixel(100, 545), kRed);
    EXPECT_EQ(image.pixel(60, 400), qRgb(255, 255, 255));
    test::keepSample(image, QStringLiteral("shape_deco_line_upwards"));
}

TEST_F(ShapeDecoLine, sizedFromThePatternItIsSixTilesAtNaturalSize) {
    TLODecoLine rule;
    setPattern(rule);
    rule.sizeFromPattern();
    EXPECT_EQ(rule.startPoint(), QPoint(0, 0));
    EXPECT_EQ(rule.endPoint(), QPoint(6 * 127, 0));  // 90 px at 180 dpi
    // 30 pattern pixels at 180 dpi are 30 / 180 × 254 ≈ 42.3 units, which becomes 42.
    EXPECT_EQ(rule.lineWidth(), 42);
    EXPECT_EQ(rule.tileCount(), 6);
}

TEST_F(ShapeDecoLine, widthsBelowOneBecomeOneAndChangesRedrawTheRule) {
    TLODecoLine rule;
    setPattern(rule);
    rule.setPoints({0, 0}, {300, 0});
    // Widths below one are raised to one.
    rule.setLineWidth(0);
    EXPECT_EQ(rule.lineWidth(), 1);
    rule.setLineWidth(30);
    // The rendering grows with the length and with the width, which shows that each setter
    // rebuilds it.
    const QSize before = rule.rendering().size();
    rule.setEndPoint({600, 0});
    EXPECT_GT(rule.rendering().width(), before.width());
    rule.setLineWidth(60);
    EXPECT_GT(rule.rendering().height(), before.height());
}

TEST_F(ShapeDecoLine, aRuleTooLargeOrWithoutPatternPaintsNothing) {
    TLODecoLine rule;
    rule.setPoints({0, 0}, {300, 0});
    EXPECT_TRUE(rule.rendering().isNull());
    setPattern(rule);
    // Two billion units long and a million wide: the rendering stays null, and painting with no
    // rendering must not throw.
    rule.setPoints({0, 0}, {2000000000, 0});
    rule.setLineWidth(1000000);
    EXPECT_TRUE(rule.rendering().isNull());
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_NO_THROW(rule.paintTo(painter));
}

TEST_F(ShapeDecoLine, aTallNarrowPatternOnAThinRuleMakesAtMostOneTileAUnit) {
    TLODecoLine rule;
    QImage pattern(2, 2000, QImage::Format_RGB32);
    pattern.fill(kRed);
    TPicture picture;
    picture.setGraphic(EncodedGraphic::pngFromImage(pattern));
    rule.setImage(picture);
    rule.setPoints({0, 10}, {300, 10});
    rule.setLineWidth(1);
    // At width 1, a tile of the 2 × 2000 pattern would be 0.001 units long, giving 300 000 tiles;
    // the count is capped at one tile per unit of length, so it stays at 300.
    EXPECT_EQ(rule.tileCount(), 300);  // not 300 × 2000 div 2
    EXPECT_EQ(rule.rendering().pixel(150, 2), kRed);
}

TEST_F(ShapeDecoLine, thePatternAndPointsSurviveAStream) {
    TLODecoLine rule;
    setPattern(rule);
    rule.setPoints({5, 6}, {605, 206});
    rule.setLineWidth(44);
    const QByteArray bytes = test::streamOf(rule);
    const std::unique_ptr<TComponent> read = test::readStream(bytes);
    const auto* copy = dynamic_cast<const TLODecoLine*>(read.get());
    ASSERT_NE(copy, nullptr);
    // The round trip compares the picture's bytes, the points, the width and the rendering, and
    // then checks that the copy writes the same stream text again.
    EXPECT_EQ(copy->image().data(), rule.image().data());
    EXPECT_EQ(copy->endPoint(), QPoint(605, 206));
    EXPECT_EQ(copy->lineWidth(), 44);
    EXPECT_EQ(copy->rendering(), rule.rendering());
    EXPECT_EQ(dumpComponentStream(test::streamOf(*copy)), dumpComponentStream(bytes));
}

}  // namespace
}  // namespace poremi
