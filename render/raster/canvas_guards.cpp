/*
 * Scope guards that record a painter's settings when built and put them back when destroyed, plus
 * a check that a painter still draws into the image it was bound to. CanvasSaver and ClipSaver act
 * only in their destructors, while CoordinateMap can also switch to device units and back before
 * it goes out of scope.
 */
#include "render/raster/canvas_guards.h"

namespace poremi {

CanvasSaver::CanvasSaver(QPainter& painter, bool wholeState)
    : painter_(painter), wholeState_(wholeState), pen_(painter.pen()), brush_(painter.brush()),
      font_(painter.font()), mode_(painter.compositionMode())
{
    if (wholeState_)
        painter_.save();
}

CanvasSaver::~CanvasSaver()
{
    // The whole-state restore runs first, so the four settings set after it are the ones recorded
    // at construction.
    if (wholeState_)
        painter_.restore();
    painter_.setPen(pen_);
    painter_.setBrush(brush_);
    painter_.setFont(font_);
    painter_.setCompositionMode(mode_);
}

ClipSaver::ClipSaver(QPainter& painter) : painter_(painter), hadClip_(painter.hasClipping())
{
    if (hadClip_)
        deviceClip_ = painter.combinedTransform().map(painter.clipRegion());
}

ClipSaver::~ClipSaver()
{
    if (!hadClip_) {
        painter_.setClipping(false);
        return;
    }
    // The clip was stored in device units, so mapping it back through the current transform clips
    // the same pixels even if the mapping changed meanwhile.
    const QTransform inverse = painter_.combinedTransform().inverted();
    painter_.setClipRegion(inverse.map(deviceClip_));
}

CoordinateMap::CoordinateMap(QPainter& painter)
    : painter_(painter), world_(painter.worldTransform()), worldEnabled_(painter.worldMatrixEnabled()),
      window_(painter.window()), viewport_(painter.viewport()), viewEnabled_(painter.viewTransformEnabled())
{
}

void CoordinateMap::useDeviceUnits()
{
    painter_.setWorldTransform(QTransform());
    painter_.setViewTransformEnabled(false);
}

void CoordinateMap::reapply()
{
    // Window and viewport are set before the view transform is switched back on, so the view
    // mapping resumes with the recorded rectangles.
    painter_.setWindow(window_);
    painter_.setViewport(viewport_);
    painter_.setViewTransformEnabled(viewEnabled_);
    painter_.setWorldTransform(world_);
    painter_.setWorldMatrixEnabled(worldEnabled_);
}

TBitmapRelatedDC::TBitmapRelatedDC(QPainter& painter)
    : painter_(painter),
      image_(painter.device() && painter.device()->devType() == QInternal::Image
                 ? static_cast<QImage*>(painter.device())
                 : nullptr)
{
}

QImage& TBitmapRelatedDC::image()
{
    // This fails both when the painter never drew into an image and when its device is no longer
    // the recorded one.
    if (!image_ || painter_.device() != image_)
        throw Exception(QStringLiteral("TDCRelatedBitmap cannot change"));
    return *image_;
}

}  // namespace poremi
