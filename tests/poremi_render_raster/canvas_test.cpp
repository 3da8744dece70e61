// Memory canvases carry their own resolution; the guards undo what drawing code changes.

#include "render/geometry/scaler.h"
#include "render/raster/bmp_reader.h"
#include "render/raster/canvas_guards.h"
#include "render/raster/memory_canvas.h"
#include "render/raster/pixel_layout.h"

#include <gtest/gtest.h>

using namespace poremi;

// Two sources of resolution are checked: a value given to the constructor, which the canvas
// reports and also passes on to the painter's device, and, when none is given, the resolution of
// an attached reference device.
TEST(MemoryCanvas, ReportsItsOwnResolutionOrTheReferenceDevices)
{
    QImage band = createWorkBitmap(10, 10);
    TMemoryCanvas canvas(254);
    canvas.selectBitmap(&band);
    EXPECT_EQ(canvas.resolution(), 254);
    // Drawing code that asks the painter's device rather than the canvas must see the same 254, so
    // the device carries the canvas resolution too.
    EXPECT_EQ(deviceResolution(*canvas.painter().device()).y, 254);
    canvas.release();

    QImage printer(1, 1, QImage::Format_RGB32);
    printer.setDotsPerMeterX(23622);  // 600 dpi
    printer.setDotsPerMeterY(23622);
    TMemoryCanvas referenced;
    // With no resolution passed to the constructor, the value comes from the reference image:
    // 23622 dots per metre × 0.0254 m per inch ≈ 600.
    referenced.attachReference(&printer);
    EXPECT_EQ(referenced.resolution(), 600);
}

// The mark is tied to the image, yet the painter on that image is what gets asked, and the flag
// must end with the mark's scope.
TEST(PrintTargetMark, MarksOnlyWhileItLives)
{
    QImage image(2, 2, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_FALSE(isPrintTarget(painter));
    {
        const PrintTargetMark mark(&image);
        EXPECT_TRUE(isPrintTarget(painter));
    }
    EXPECT_FALSE(isPrintTarget(painter));
}

TEST(CanvasGuards, RestorePenClipAndMapping)
{
    QImage image(100, 100, QImage::Format_RGB32);
    QImage other(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red));
    painter.scale(2, 2);
    painter.setClipRect(QRect(5, 5, 10, 10));
    {
        // Each guard restores its own part of the painter state when it is destroyed, so all three
        // come back at the closing brace below.
        CanvasSaver saver(painter);
        ClipSaver clip(painter);
        CoordinateMap map(painter);
        painter.setPen(QPen(Qt::green));
        // This drops the painter's scale of 2, so later drawing in this scope works in raw device
        // pixels.
        map.useDeviceUnits();
        EXPECT_TRUE(painter.combinedTransform().isIdentity());
        painter.setClipRect(QRect(0, 0, 3, 3));
    }
    // The guards are gone now, so the red pen, the scale of 2 and the clip of 5,5,10,10 are all
    // back, despite the changes made inside the scope.
    EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
    EXPECT_EQ(painter.combinedTransform(), QTransform::fromScale(2, 2));
    EXPECT_EQ(painter.clipBoundingRect().toAlignedRect(), QRect(5, 5, 10, 10));

    // The object picks up the QImage the painter is drawing on; once the painter is moved to
    // another image, image() throws instead of handing back the first one.
    TBitmapRelatedDC dc(painter);
    ASSERT_TRUE(dc.isValid());
    EXPECT_EQ(&dc.image(), &image);
    painter.end();
    painter.begin(&other);
    EXPECT_THROW(dc.image(), Exception);
}

TEST(PackedDib, ClipboardBitmapsGetAFileHeader)
{
    QImage source(2, 1, QImage::Format_BGR888);
    source.setPixel(0, 0, qRgb(1, 2, 3));
    source.setPixel(1, 0, qRgb(4, 5, 6));
    // Dropping the 14-byte BMP file header leaves a packed DIB, the form clipboard bitmaps take,
    // so readPackedDib has to rebuild the header itself.
    const QByteArray packed = writeBmp(source).mid(14);
    const QImage image = readPackedDib(packed);
    EXPECT_EQ(image.pixel(1, 0), qRgb(4, 5, 6));
}
