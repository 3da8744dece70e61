/*
 * Paints a face background in layers, all clipped to the face's shape: an optional frame band in
 * the frame fill, then either the plain fill or the fill mixed with the blend colour through the
 * blend picture. The cut centre is painted white last. placedFace moves the stored face onto the
 * object's position, and fillTarget picks where a picture fill lands. loaded turns the legacy
 * Image of older streams into a picture fill. clearBackground and prepareForTool reset the fills,
 * and changes to the fills, the blend picture, FrameWidth or the face redraw.
 */
#include "objects/picture_back_image.h"

#include "document/stream/class_declaration.h"
#include "objects/picture_layer.h"
#include "objects/picture_size.h"
#include "render/effects/blenders.h"

#include <QtGui/QPainter>

namespace poremi {

namespace {

// Solid white as a TColor: the colour the resets restore and the one the default test compares
// against.
constexpr TColor white = 0xFFFFFF;

}  // namespace

const ClassInfo& TLOBackImage::staticClassInfo() {
    static const ClassInfo info = describeClass<TLOBackImage, TLORectBase>("TLOBackImage", [](auto& c) {
        c.object("FillColor", qNonConstOverload<>(&TLOBackImage::fillColor));
        c.object("FrameColor", qNonConstOverload<>(&TLOBackImage::frameColor));
        c.integer("FrameWidth", &TLOBackImage::frameWidth, &TLOBackImage::setFrameWidth).defaultValue(0);
        c.object("BlendColor", qNonConstOverload<>(&TLOBackImage::blendColor));
        c.object("BlendPicture", qNonConstOverload<>(&TLOBackImage::blendPicture));
        // These legacy properties are read but never written; the setters for the flags and the
        // radius discard what they read.
        c.object("Image", &TLOBackImage::legacyImage).notStored();
        c.boolean("EllipseClip", &TLOBackImage::legacyFlag, &TLOBackImage::ignoreFlag).notStored();
        c.boolean("CenterClip", &TLOBackImage::legacyFlag, &TLOBackImage::ignoreFlag).notStored();
        c.integer("CenterRadius", &TLOBackImage::legacyRadius, &TLOBackImage::ignoreRadius).notStored();
    });
    return info;
}

TLOBackImage::TLOBackImage(TComponent* owner) : TLORectBase(owner) {
    setLayerGroup(kBackgroundLayer);
    // blendColor_ redraws on change too, though it only shows when there is a blend picture.
    for (TColorSpec* fill : {&fillColor_, &frameColor_, &blendColor_}) fill->notifier().addListener([this] { changed(); });
    blendPicture_.notifier().addListener([this] { changed(); });
}

void TLOBackImage::setFrameWidth(int width) {
    if (width == frameWidth_) return;
    frameWidth_ = width;
    changed();
}

void TLOBackImage::setFaceInfo(const TFaceInfo& face) {
    if (face == faceInfo_) return;
    faceInfo_ = face;
    changed();
}

// frameColor_ and blendColor_ are not checked: with no frame and no blend picture, neither is
// painted.
bool TLOBackImage::isDefaultBackground() const {
    return frameWidth_ == 0 && fillColor_.isPlainSolid() && colorToRgb(fillColor_.color()) == white &&
           !blendPicture_.hasGraphic();
}

void TLOBackImage::clearBackground() {
    // The bracket spans all the resets below, so each setter's change notice falls inside it.
    ChangeBracket bracket(changeNotify());
    setFrameWidth(0);
    for (TColorSpec* fill : {&fillColor_, &frameColor_}) {
        // Both fills lose their pictures and become solid; blendColor_ is left as it is.
        fill->imageData().picture().clear();
        fill->setKind(TColorSpecKind::cskSolid);
    }
    fillColor_.setStyle(TBrushStyle::bsSolid);
    fillColor_.setColor(white);
    blendPicture_.clear();
}

void TLOBackImage::setExtent(int width, int height) { setRect({left(), top(), left() + width, top() + height}); }

void TLOBackImage::strokeOutline(QPainter& painter) { painter.drawRect(rect().toQRect()); }

void TLOBackImage::prepareForTool(const QString&, const ObjectSite&) {
    // Unlike clearBackground, this keeps any picture data and the frame, and sets only the fill
    // kind, the colour and the two flags.
    fillColor_.setKind(TColorSpecKind::cskSolid);
    fillColor_.setColor(white);
    setEnabled(false);
    setSelectable(false);
}

void TLOBackImage::loaded() {
    TLORectBase::loaded();
    // Only a stream that carried the legacy Image changes anything; the legacy copy is emptied
    // afterwards, so a later call finds nothing to move.
    if (!legacyImage_.hasGraphic()) return;
    fillColor_.imageData().picture().assign(legacyImage_);
    fillColor_.setKind(TColorSpecKind::cskBitmap);
    legacyImage_.clear();
}

TFaceInfo TLOBackImage::placedFace() const {
    TFaceInfo face = faceInfo_;
    // An empty outer rectangle means no face: a fresh TFaceInfo is used, with its face rectangle
    // set to the object's rectangle.
    if (face.outerRect().isEmpty()) {
        face = TFaceInfo();
        face.faceRect = rect();
        return face;
    }
    const TRect outer = face.outerRect();
    // Example: outer rectangle at (10, 20) and object at (100, 50) give an offset of (90, 30), so
    // the outer rectangle starts at the object's top-left.
    face.setOuterRect(offsetRect(outer, left() - outer.left, top() - outer.top));
    return face;
}

TRect TLOBackImage::fillTarget() const {
    // A fill that is not a bitmap, or a tiled bitmap, uses the rectangle as it is.
    if (fillColor_.kind() != TColorSpecKind::cskBitmap || fillColor_.tile()) return rect();
    const QSize picture = clippedPictureSize(fillColor_.imageData());
    if (picture.isEmpty()) return rect();
    // The covering rectangle can reach past the object's rectangle; the face clip in paint cuts
    // off the overhang.
    return fitRectCovering({0, 0, picture.width(), picture.height()}, rect());
}

void TLOBackImage::paint(QPainter& painter) {
    const TFaceInfo face = placedFace();
    const TRect target = fillTarget();
    painter.save();
    // Intersecting keeps any clip the painter already has.
    painter.setClipPath(face.clipPath(true), Qt::IntersectClip);
    if (frameWidth_ > 0) {
        // The frame fill covers the whole rectangle. The next clip, the face with its margin
        // reduced by frameWidth_, limits the main fill, so the frame shows only outside it.
        frameColor_.paint(painter, rect().toQRect());
        TFaceInfo inner = face;
        inner.faceMargin -= frameWidth_;
        painter.setClipPath(inner.clipPath(true), Qt::IntersectClip);
    }
    if (blendPicture_.hasGraphic())
        paintBlendPicture(painter, target);
    else
        fillColor_.paint(painter, target.toQRect());
    // Restored before the cut centre, so the white hole is drawn without the face clip.
    painter.restore();

    if (face.hasCutCenter()) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        face.drawCutCenter(painter);
        painter.restore();
    }
}

void TLOBackImage::paintBlendPicture(QPainter& painter, const TRect& target) const {
    const DeviceLayer layer(painter, target);
    if (layer.isEmpty()) return;
    QImage fill = layer.newImage(QImage::Format_RGB32, Qt::white);
    QImage blend = layer.newImage(QImage::Format_RGB32, Qt::white);
    // Fill and blend start white and the mask starts black wherever the blend picture does not
    // reach.
    QImage mask = layer.newImage(QImage::Format_RGB32, Qt::black);
    {
        QPainter onFill(&fill);
        layer.prepare(onFill);
        fillColor_.paint(onFill, target.toQRect());
        QPainter onBlend(&blend);
        layer.prepare(onBlend);
        blendColor_.paint(onBlend, target.toQRect());
        QPainter onMask(&mask);
        layer.prepare(onMask);
        onMask.setRenderHint(QPainter::SmoothPixmapTransform);
        onMask.drawImage(target.toQRectF(), blendPicture_.image());
    }
    // All three images have the layer's device size, so one rectangle at the origin serves as
    // destination, source and mask area.
    const TRect whole{0, 0, fill.width(), fill.height()};
    TGRBlendAlphaMapRatio blender;
    // The inherited BlendRatio sets how strongly the blend colour is mixed in.
    blender.setRatio(blendRatio());
    blender.setDestinationRect(whole);
    blender.setSource(blend, whole);
    blender.setMask(greyOf(mask), whole);
    blender.execute(fill);
    layer.draw(painter, fill);
}

}  // namespace poremi
