/*
 * A rectangle shape that publishes its frame, fill, angle and rounding, caches its turned outline,
 * and derives bounds, hit areas and paint clips from it. Each setter returns early on an unchanged
 * value. Setters that move geometry update control bounds before calling changed(), and Angle,
 * RoundRect and setRect also drop the cached outline. Painting fills the inside through the
 * outline path and then the frame colour through a band path. The band is either the widened
 * outline or an outer rectangle minus an inner one. Colour edits arrive through notifier
 * subscriptions made in the constructor and reach changed() through notify.
 */
#include "objects/shape_rect.h"

#include "objects/picture_turned_rect.h"

#include "base/arithmetic.h"
#include "document/stream/class_declaration.h"
#include "document/stream/stream_error.h"
#include "document/stream/value_reader.h"
#include "objects/shape_paint.h"
#include "render/geometry/transformer.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygon>
#include <algorithm>

namespace poremi {

const ClassInfo& TLORect::staticClassInfo() {
    // Property table used by streams; every entry maps a stored name to its getter and setter or
    // to a colour object.
    static const ClassInfo info = describeClass<TLORect, TLORectBase>("TLORect", [](auto& c) {
        c.integer("FrameWidth", &TLORect::frameWidth, &TLORect::setFrameWidth);
        c.object("FrameColor", &TLORect::frameColorObject);
        c.object("FillColor", &TLORect::fillColorObject);
        c.boolean("FillInside", &TLORect::fillInside, &TLORect::setFillInside);
        c.integer("Angle", &TLORect::angle, &TLORect::setAngle);
        c.boolean("RoundRect", &TLORect::roundRect, &TLORect::setRoundRect);
    });
    return info;
}

TLORect::TLORect(TComponent* owner) : Blendable<TLORectBase>(owner) {
    // Both colour notifiers are watched so that notify can turn a colour edit into changed().
    listener().listenTo(frameColor_.notifier());
    listener().listenTo(fillColor_.notifier());
}

void TLORect::setFrameWidth(int width) {
    width = std::max(width, 0);
    if (width == frameWidth_) return;
    frameWidth_ = width;
    // The frame width alters the painted bounds but not the outline, so the cached outline is
    // kept.
    updateControlBounds();
    changed();
}

void TLORect::setFillInside(bool fillInside) {
    if (fillInside == fillInside_) return;
    fillInside_ = fillInside;
    // Filling does not change geometry, so control bounds are left as they are.
    changed();
}

void TLORect::setAngle(int angle) {
    if (angle == angle_) return;
    angle_ = angle;
    outlineChanged();
}

void TLORect::setRoundRect(bool roundRect) {
    if (roundRect == roundRect_) return;
    roundRect_ = roundRect;
    outlineChanged();
}

void TLORect::outlineChanged() {
    // Dropping the cache makes the next outline() rebuild from the current rect, angle and
    // rounding.
    outline_.reset();
    updateControlBounds();
    changed();
}

void TLORect::prepareForTool(const QString& toolName, const ObjectSite& site) {
    Blendable<TLORectBase>::prepareForTool(toolName, site);
    // Only a rect that is empty in both directions is replaced; a zero width with a non-zero
    // height is kept.
    if (rectWidth(rect()) == 0 && rectHeight(rect()) == 0) setRect({0, 0, 300, 200});
}

void TLORect::setRect(const TRect& rect) {
    // Before the base announces the change, so that its receivers see the new outline.
    outline_.reset();
    TLORectBase::setRect(rect);
}

// Integer division, e.g. 300 × 200 gives 200 / 3 = 66.
int TLORect::cornerDiameter() const { return std::min(width(), height()) / 3; }

void TLORect::buildOutline(TStroke& stroke, const TRect& rect, int diameter) const {
    if (roundRect_)
        stroke.setRoundRect(rect, diameter);
    else
        stroke.setRectangle(rect);
}

TStroke TLORect::turnedOutline(const TRect& rect, int diameter) const {
    TStroke stroke;
    buildOutline(stroke, rect, diameter);
    // The rotation centre is that of this->rect(), not of the rect argument, so a grown rectangle
    // turns about the same point as the outline.
    if (isTurned(angle_)) TRotator(angle_, rectCenter(this->rect())).transformStroke(stroke);
    return stroke;
}

const TStroke& TLORect::outline() const {
    // Built lazily into a mutable cache, so a const call can fill it.
    if (!outline_) outline_ = turnedOutline(rect(), cornerDiameter());
    return *outline_;
}

TRect TLORect::outerRect(int penWidth) const {
    return penCoveredRect(rect(), penWidth);
}

QPainterPath TLORect::frameArea(int penWidth) const {
    if (penWidth >= width() || penWidth >= height()) {
        // No inner edge is left: the band is the whole grown shape (a flat rectangle with a
        // frame is a solid rule).
        QPainterPath whole = turnedOutline(outerRect(penWidth), cornerDiameter() + penWidth).toPath();
        whole.setFillRule(Qt::WindingFill);
        return whole;
    }
    // Rounded frames are the widened outline, with square ends and mitred joins as in getBounds.
    if (framesByWidening()) return widenedPath(outlinePath(), penWidth, Qt::SquareCap, Qt::MiterJoin);
    const TRect& r = rect();
    const int before = penWidth / 2;
    // The pen is split about the edge; e.g. pen 5 gives before 2 and after 3, so the inner
    // rectangle is left + 3, top + 3, right − 2, bottom − 2.
    const int after = penWidth - before;
    const TRect inner{r.left + after, r.top + after, r.right - before, r.bottom - before};
    QPainterPath band;
    // Odd-even fill makes the inner rectangle punch a hole in the outer one, leaving only the
    // band.
    band.setFillRule(Qt::OddEvenFill);
    for (const TRect& edge : {outerRect(penWidth), inner}) {
        TStroke corners;
        corners.setRectangle(edge);
        // Both rectangles turn about the centre of the unframed rect so that they stay aligned.
        if (isTurned(angle_)) TRotator(angle_, rectCenter(r)).transformStroke(corners);
        corners.replay(band);
    }
    return band;
}

TRect TLORect::getBounds() const {
    const TRect outer = outerRect(frameWidth_);
    // Unturned bounds are the outer rectangle itself; turned bounds enclose its four rotated
    // corners.
    if (!isTurned(angle_)) return outer;
    TStroke corners;
    corners.setRectangle(outer);
    TRotator(angle_, rectCenter(rect())).transformStroke(corners);
    return corners.getBoundsRect();
}

// A frame as wide as a side covers the whole shape, so no inside is painted; e.g. frame 10 on a
// side of 8.
bool TLORect::paintsInside() const { return fillInside_ && frameWidth_ < width() && frameWidth_ < height(); }

int TLORect::paintedFrameWidth() const {
    // On a site the frame is drawn at least two device pixels wide; the 0 passed for the off-site
    // case is never used, since the site check comes first.
    return site() ? std::max(frameWidth_, sitePixelsInUnits(*this, 2, 0)) : frameWidth_;
}

bool TLORect::hitTest(QPoint point) const {
    const QPainterPath path = outlinePath();
    // A filled or frameless rectangle is hit anywhere inside; otherwise only near the frame band.
    if ((fillInside_ || frameWidth_ == 0) && covers(path, point)) return true;
    // One device pixel of slack is added to the frame, or 3 units when there is no site.
    const int pen = frameWidth_ + sitePixelsInUnits(*this, 1, 3);
    return covers(widenedPath(path, pen, Qt::SquareCap, Qt::MiterJoin), point);
}

void TLORect::setExtent(int width, int height) {
    const TRect& r = rect();
    // An unturned extent includes the frame, so it is taken off; e.g. extent 110 with frame 10
    // gives a side of 100.
    int w = width - frameWidth_, h = height - frameWidth_;
    if (isTurned(angle_)) {
        const TRect visual = getBounds();
        // A turned side scales by wanted over current turned bounds; e.g. side 100, bounds 150,
        // wanted 300 gives 200. Zero bounds keep the side.
        const auto scaled = [](int size, int wanted, int current) { return current == 0 ? size : mulDiv(size, wanted, current); };
        w = scaled(this->width(), width, rectWidth(visual));
        h = scaled(this->height(), height, rectHeight(visual));
    }
    // The 64-bit sums are saturated to 32 bits so that far coordinates do not wrap.
    setRect({r.left, r.top, saturate32(qint64{r.left} + w), saturate32(qint64{r.top} + h)});
}

void TLORect::strokeOutline(QPainter& painter) { painter.drawPath(outlinePath()); }

void TLORect::notify(MessageSender sender, const Guid& message) {
    // Only msgChanged from this object's own colour notifiers causes changed().
    if (message == msgChanged && (sender == &frameColor_.notifier() || sender == &fillColor_.notifier())) changed();
}

void TLORect::defineProperties(TFiler& filer) {
    TLORectBase::defineProperties(filer);
    filer.defineProperty(
        QStringLiteral("Round"),
        [this](ValueReader& reader) {
            // The legacy "Round" value must be the identifier True or False; anything else raises
            // a stream error.
            const QString value = reader.readIdent();
            if (value != u"True" && value != u"False") stream_error::invalidPropertyValue();
            setRoundRect(value == u"True");
        },
        [](ValueWriter&) {}, false);
}

void TLORect::paint(QPainter& painter) {
    const int pen = paintedFrameWidth();
    // A pen widened for the screen paints beyond the stored bounds.
    const TRect bounds = inflateRect(getBounds(), pen - frameWidth_, pen - frameWidth_);
    // The inside is painted first so that the frame paints over its edge.
    if (paintsInside()) paintThroughClip(painter, outlinePath(), fillColor_, bounds);
    // The frame is skipped when the stored width is 0, even though a site would widen a nonzero
    // frame to two pixels.
    if (frameWidth_ > 0) paintThroughClip(painter, frameArea(pen), frameColor_, bounds);
}

}  // namespace poremi
