// The fill specification: what it streams, legacy properties of older documents, change
// notification, and the stop list's limits.

#include "render/raster/bmp_reader.h"
#include "render/raster/fill_color.h"
#include "tests/poremi_render_raster/picture_holder.h"

#include <QtGui/QPainter>
#include <gtest/gtest.h>

using namespace poremi;
using namespace poremi::test;

namespace {

QImage solidPicture(int w, int h, QRgb color)
{
    QImage image(w, h, QImage::Format_BGR888);
    image.fill(QColor::fromRgb(color));
    return image;
}

void givePicture(TImageData& data, const QImage& image)
{
    // The picture takes ownership of the graphic; the image is wrapped first in a TSafetyBitmap.
    data.picture().setGraphic(std::make_unique<BitmapGraphic>(TSafetyBitmap(image)));
}

// The target is filled with (1, 2, 3) before painting, so a result of (1, 2, 3) means the spec
// painted nothing at the sampled pixel.
QRgb paintedPixel(const TColorSpec& spec)
{
    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(qRgb(1, 2, 3));
    QPainter painter(&target);
    spec.paint(painter, QRect(0, 0, 4, 4));
    painter.end();
    return target.pixel(1, 1);
}

}  // namespace

TEST(ColorSpec, DefaultPaintsSolidBlackAndStreamsNothing)
{
    TPictureHolder holder;
    EXPECT_EQ(paintedPixel(holder.fill()), qRgb(0, 0, 0));
    // No "Fill." property is written at all, so a fill left at its defaults adds nothing to the
    // stream.
    EXPECT_FALSE(streamOf(holder).contains("Fill."));
    EXPECT_TRUE(holder.fill().isPlainSolid());
}

TEST(ColorSpec, BitmapKindWithoutPictureIsSolidAndPaintsNothing)
{
    TPictureHolder holder;
    holder.fill().setKind(TColorSpecKind::cskBitmap);
    // Asking for bitmap kind without a picture is not kept as bitmap; once a picture arrives, the
    // kind reads back as bitmap.
    EXPECT_EQ(holder.fill().kind(), TColorSpecKind::cskSolid);
    EXPECT_FALSE(streamOf(holder).contains("Fill.Kind"));
    EXPECT_EQ(paintedPixel(holder.fill()), qRgb(1, 2, 3));
    givePicture(holder.fill().imageData(), solidPicture(2, 2, qRgb(9, 8, 7)));
    EXPECT_EQ(holder.fill().kind(), TColorSpecKind::cskBitmap);
    EXPECT_EQ(paintedPixel(holder.fill()), qRgb(9, 8, 7));
}

TEST(ColorSpec, StreamsAndReadsEveryProperty)
{
    TPictureHolder holder;
    TColorSpec& fill = holder.fill();
    fill.setColor(0x123456);
    fill.setStyle(TBrushStyle::bsDiagCross);
    fill.setKind(TColorSpecKind::cskGradation);
    fill.setGradAngle(45);
    fill.setGradKind(GradationKind::rgkConeClockwise);
    fill.gradColors().setColors({0x0000FF, 0x00FF00, 0xFF0000});
    fill.gradColors().setRepeatCount(3);
    fill.setTile(true);
    fill.setTileShift(true);
    // Every setter above moves a value away from its default, so each one has to show up in the
    // stream and come back on reading.
    const QByteArray stream = streamOf(holder);
    EXPECT_TRUE(stream.contains("Fill.GradColors.Colors"));
    const auto back = holderFrom(stream);
    const TColorSpec& read = back->fill();
    EXPECT_EQ(read.color(), 0x123456);
    EXPECT_EQ(read.style(), TBrushStyle::bsDiagCross);
    EXPECT_EQ(read.kind(), TColorSpecKind::cskGradation);
    EXPECT_EQ(read.gradAngle(), 45);
    EXPECT_EQ(read.gradKind(), GradationKind::rgkConeClockwise);
    EXPECT_EQ(read.gradColors().colors(), (QList<TColor>{0x0000FF, 0x00FF00, 0xFF0000}));
    EXPECT_EQ(read.gradColors().repeatCount(), 3);
    EXPECT_TRUE(read.tile());
    EXPECT_TRUE(read.tileShift());
    // Streaming the object that was read must give the same bytes again, so reading adds nothing
    // and loses nothing.
    EXPECT_EQ(streamOf(*back), stream);

    // White then black is the default stop list (see GradationColors below), so it is left out of
    // the stream again.
    fill.gradColors().setColors({0xFFFFFF, 0x000000});
    EXPECT_FALSE(streamOf(holder).contains("GradColors.Colors"));
}

TEST(ColorSpec, LegacyPropertiesOfOlderDocuments)
{
    const QByteArray bmp = writeBmp(solidPicture(3, 2, qRgb(50, 60, 70)));
    // The legacy bitmap data is a four-byte length, lowest byte first, followed by the BMP bytes;
    // only the two low bytes are set, which is enough for this small picture.
    QByteArray bitmapData(4, '\0');
    bitmapData[0] = char(bmp.size() & 0xFF);
    bitmapData[1] = char((bmp.size() >> 8) & 0xFF);
    bitmapData += bmp;
    const QByteArray stream = StreamBuilder()
                                  .name("Fill.Bitmap.Data").binary(bitmapData)
                                  .name("Fill.Kind").ident("cskGradation")
                                  .name("Fill.GradDir").ident("rgdCenterToRim")
                                  .name("Fill.GradColNum").int8(3)
                                  .name("Fill.GradColor2").int32(0x00FF00)
                                  .name("Fill.GradColor5").int32(0x0000FF)
                                  .finish();
    const auto holder = holderFrom(stream);
    const TColorSpec& fill = holder->fill();
    // The old direction is turned into a kind and an angle: centre-to-rim becomes the box-to-rim
    // kind at angle 0.
    EXPECT_EQ(fill.gradKind(), GradationKind::rgkBoxToRim);
    EXPECT_EQ(fill.gradAngle(), 0);
    EXPECT_EQ(fill.gradDir(), rgGradationDir::rgdCenterToRim);
    // GradColNum 3 gives three stops, with the default white and black at indices 0 and 1;
    // GradColor2 fills index 2, and GradColor5 lies past the count, so it is dropped.
    EXPECT_EQ(fill.gradColors().colors(), (QList<TColor>{0xFFFFFF, 0x000000, 0x00FF00}));
    EXPECT_EQ(fill.imageData().picture().width(), 3);
    // None of them is written back.
    const QByteArray again = streamOf(*holder);
    EXPECT_FALSE(again.contains("GradDir"));
    EXPECT_FALSE(again.contains("GradColNum"));
    EXPECT_FALSE(again.contains("Fill.Bitmap"));
}

TEST(ColorSpec, GradDirMapsBothWays)
{
    struct Row {
        rgGradationDir dir;
        GradationKind kind;
        int angle;
    };
    // The eight linear directions become the simple kind with angles in 45° steps, top-to-bottom
    // at 0; the two centre and rim directions become box kinds at angle 0.
    const Row rows[] = {
        {rgGradationDir::rgdLeftToRight, GradationKind::rgkSimple, 270},
        {rgGradationDir::rgdRightToLeft, GradationKind::rgkSimple, 90},
        {rgGradationDir::rgdTopToBottom, GradationKind::rgkSimple, 0},
        {rgGradationDir::rgdBottomToTop, GradationKind::rgkSimple, 180},
        {rgGradationDir::rgdLeftTopToRightBottom, GradationKind::rgkSimple, 315},
        {rgGradationDir::rgdRightTopToLeftBottom, GradationKind::rgkSimple, 45},
        {rgGradationDir::rgdRightBottomToLeftTop, GradationKind::rgkSimple, 135},
        {rgGradationDir::rgdLeftBottomToRightTop, GradationKind::rgkSimple, 225},
        {rgGradationDir::rgdCenterToRim, GradationKind::rgkBoxToRim, 0},
        {rgGradationDir::rgdRimToCenter, GradationKind::rgkBoxToCenter, 0},
    };
    for (const Row& row : rows) {
        TColorSpec spec;
        spec.setGradDir(row.dir);
        EXPECT_EQ(spec.gradKind(), row.kind);
        EXPECT_EQ(spec.gradAngle(), row.angle);
        EXPECT_EQ(spec.gradDir(), row.dir);
    }
    TColorSpec odd;
    odd.setGradAngle(10);
    // An angle that matches none of the eight directions still reads back as a direction, here
    // top-to-bottom.
    EXPECT_EQ(odd.gradDir(), rgGradationDir::rgdTopToBottom);
}

TEST(ColorSpec, HostileStopListsAreRefused)
{
    QByteArray colors(4, '\0');
    colors[3] = char(0x40);  // a count of 2^30 with no colours behind it
    const QByteArray stream = StreamBuilder().name("Fill.GradColors.Colors").binary(colors).finish();
    // The count is checked against the bytes that are really there, so a huge count must throw
    // rather than reserve room for it.
    EXPECT_THROW(holderFrom(stream), Exception);
    // Four 0xFF bytes read as a count of −1 when treated as a signed 32-bit value, and that is
    // refused too.
    QByteArray negative(4, char(0xFF));
    EXPECT_THROW(holderFrom(StreamBuilder().name("Fill.GradColors.Colors").binary(negative).finish()), Exception);
}

TEST(GradationColors, CountItemsAndExpansion)
{
    TGradationColors colors;
    EXPECT_EQ(colors.colors(), (QList<TColor>{0xFFFFFF, 0}));
    // Growing the list from two to three stops adds black (0) at the new index.
    colors.setCount(3);
    EXPECT_EQ(colors.item(2), 0);
    EXPECT_THROW(colors.item(3), Exception);
    // An index past the count is ignored by setItem, while item() throws for one.
    colors.setItem(7, 0x123456);  // ignored
    colors.setItem(2, 0x00FF00);
    EXPECT_EQ(colors.expanded(), (QList<TColor>{0xFFFFFF, 0, 0x00FF00}));
    colors.setRepeatCount(2);
    // Three stops repeated twice give six, so index 4 is the second copy's black.
    EXPECT_EQ(colors.expanded().size(), 6);
    EXPECT_EQ(colors.expanded()[4], 0);
    for (int repeat : {0, -5}) {
        colors.setRepeatCount(repeat);
        // A repeat count of zero or less is treated as 1, which keeps the three stops.
        EXPECT_EQ(colors.expanded().size(), 3);
    }
    colors.setRepeatCount(1000000);
    // Very large repeat counts are capped, so expansion never yields more than 256 stops.
    EXPECT_EQ(colors.expanded().size(), 256);
}

TEST(ColorSpec, EmptyStopListPaintsTheSolidColour)
{
    TColorSpec spec;
    spec.setKind(TColorSpecKind::cskGradation);
    spec.setColor(0x0000FF);
    spec.gradColors().setCount(0);
    // With no stops left, the gradation falls back to the plain colour; TColor 0x0000FF paints as
    // qRgb(255, 0, 0), because red sits in the low byte.
    EXPECT_EQ(paintedPixel(spec), qRgb(255, 0, 0));
}

TEST(ColorSpec, ChangesNotifyOnceAndSameValuesNotAtAll)
{
    TColorSpec spec;
    int changes = 0;
    spec.OnChange = [&] { ++changes; };
    // 0 and 270 are the values already held (270 is the default angle, as the end of this test
    // shows), so neither call counts as a change.
    spec.setColor(0);
    spec.setGradAngle(270);
    EXPECT_EQ(changes, 0);
    spec.setColor(5);
    EXPECT_EQ(changes, 1);
    // An edit inside the stop list reaches the spec's own OnChange.
    spec.gradColors().setItem(0, 0x00FF00);
    EXPECT_EQ(changes, 2);
    TColorSpec source;
    source.setKind(TColorSpecKind::cskGradation);
    source.setGradAngle(90);
    source.setGradKind(GradationKind::rgkCircleToRim);
    source.gradColors().setColors({1, 2, 3});
    source.setStyle(TBrushStyle::bsCross);
    changes = 0;
    spec.assign(source);
    // assign changes kind, angle, gradation kind, stops and style, but reports this with a single
    // notification.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(spec.gradAngle(), 90);
    EXPECT_EQ(spec.gradColors().colors(), (QList<TColor>{1, 2, 3}));

    // Gradient settings are copied only for gradient fills.
    TColorSpec solid;
    solid.setGradAngle(10);
    TColorSpec target;
    target.assign(solid);
    // 270 is the default angle, left alone because the source is not a gradient fill.
    EXPECT_EQ(target.gradAngle(), 270);
}

TEST(ImageData, ClipResetsWhenEitherSideOfThePictureChanges)
{
    TImageData data;
    int sizeChanges = 0;
    data.OnSizeChanged = [&] { ++sizeChanges; };
    givePicture(data, solidPicture(10, 10, qRgb(1, 1, 1)));
    EXPECT_EQ(data.clipFilter().clipRect(), (TRect{0, 0, 10, 10}));
    data.clipFilter().setClipRect(TRect{2, 2, 5, 5});
    givePicture(data, solidPicture(10, 20, qRgb(1, 1, 1)));  // same width, new height
    EXPECT_EQ(data.clipFilter().clipRect(), (TRect{0, 0, 10, 20}));
    // The first picture counts as a size change from no picture; the clip resets to the full
    // picture whenever width or height differs.
    EXPECT_EQ(sizeChanges, 2);
    data.clipFilter().setClipRect(TRect{1, 1, 4, 4});
    givePicture(data, solidPicture(10, 20, qRgb(2, 2, 2)));  // same size keeps the clip
    EXPECT_EQ(data.clipFilter().clipRect(), (TRect{1, 1, 4, 4}));
}

TEST(ImageData, ReadingKeepsTheStoredClip)
{
    TPictureHolder holder;
    givePicture(holder.fill().imageData(), solidPicture(8, 6, qRgb(1, 1, 1)));
    holder.fill().setKind(TColorSpecKind::cskBitmap);
    // An empty clip is set on purpose here: it is not written, and the test checks it is not
    // widened again on reading.
    holder.fill().imageData().clipFilter().setClipRect(TRect{});
    const QByteArray stream = streamOf(holder);
    EXPECT_FALSE(stream.contains("ClipRect"));
    const auto back = holderFrom(stream);
    // Loading the picture on reading would normally reset the clip to the picture's size; reading
    // keeps the empty clip that was stored.
    EXPECT_TRUE(back->fill().imageData().clipFilter().clipRect().isEmpty());
    EXPECT_EQ(streamOf(*back), stream);
}

TEST(ImageData, ProcessedPictureIsCutMadeTransparentAndCached)
{
    TImageData data;
    QImage image = solidPicture(4, 4, qRgb(200, 0, 0));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    givePicture(data, image);
    data.clipFilter().setClipRect(TRect{1, 1, 6, 3});  // reaches beyond the picture
    data.setTransparentColor(0xFFFFFF);
    const auto* processed = dynamic_cast<const BitmapGraphic*>(data.processedPicture());
    ASSERT_TRUE(processed);
    // The clip from (1, 1) to (6, 3) is 5 × 2; columns 3 and 4 of the result lie past the
    // picture's right edge at x = 4.
    EXPECT_EQ(processed->size(), QSize(5, 2));
    const TSafetyBitmap& bitmap = processed->bitmap();
    EXPECT_TRUE(bitmap.transparent());
    // Mask pixel (0, 0) maps to picture pixel (1, 1), the white one, and 1 marks it transparent.
    EXPECT_EQ(bitmap.mask().pixelIndex(0, 0), 1);  // the white pixel
    EXPECT_EQ(bitmap.mask().pixelIndex(1, 0), 0);
    EXPECT_EQ(bitmap.mask().pixelIndex(4, 0), 1);  // outside the picture: the transparent colour
    EXPECT_TRUE(data.hasProcessedPicture());

    int changes = 0;
    data.notifier().addListener([&] { ++changes; });
    // Setting the same colour again must neither notify nor throw the cached result away.
    data.setTransparentColor(0xFFFFFF);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(data.hasProcessedPicture());
    // Any filter change notifies once and drops the cached picture, so it is built again on next
    // use.
    data.blurFilter().setBlurCount(2);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(data.hasProcessedPicture());
}
