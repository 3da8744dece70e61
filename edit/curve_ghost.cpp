/*
 * Provides drag ghosts for curved objects: moving an end, bending the apex, sliding the arc around
 * the page centre, and drawing a new curve. TCurveGhost stores the curve's start, end and apex
 * when it is made. On each move it sets the ghost copy's points from those and the drag offset;
 * begin and finish bracket the copy's curve edit. TCurveCreateGhost puts both ends at the snapped
 * press point and drags the end. On finish it hands the object to finishCreatedObject, and on
 * abandon to discardCreatedObject.
 */
#include "edit/curve_ghost.h"

#include "base/arithmetic.h"
#include "document/model/draw_interfaces.h"
#include "document/model/draw_object.h"
#include "document/model/editor_context.h"
#include "document/model/property_interfaces.h"
#include "edit/draw_site.h"
#include "edit/line_ghost.h"
#include "edit/pivot.h"
#include "render/geometry/arc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace poremi {

namespace {

// Bulges this close to straight snap to straight text.
constexpr int kStraightSnap = 49;
// The shortest radius the arc slides on in circle mode.
constexpr double kMinimumSlideRadius = 50;

// Only the snap offsets that are given are applied; an axis without one keeps its value.
QPoint snapped(const TDrawSite& site, QPoint p, Qt::KeyboardModifiers modifiers) {
    const SnapOffset offset = site.snap(std::span(&p, 1), modifiers);
    return p + QPoint(offset.dx.value_or(0), offset.dy.value_or(0));
}

// The apex at zero bulge is the middle of the chord.
QPoint chordMiddle(QPoint s, QPoint e) { return apexFromChord(s, e, 0); }

// Turned on the page (y downwards) and rounded.
QPoint rotated(QPoint v, double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // A rotation matrix; with y pointing down, a positive angle turns clockwise on screen; e.g.
    // (10, 0) turned by pi/2 gives (0, 10).
    return {int(roundHalfEven(v.x() * c - v.y() * s)), int(roundHalfEven(v.x() * s + v.y() * c))};
}

}  // namespace

IDOCurve* curveOf(TDrawObject& object) {
    auto* curve = dynamic_cast<IDOCurve*>(&object);
    // Null for objects that are not curves and for curves whose curve is not available.
    return curve && curve->curveAvailable() ? curve : nullptr;
}

bool isArcText(const TDrawObject& object) {
    // Arc text is a curve that is also a rectangle.
    return dynamic_cast<const IDOCurve*>(&object) && dynamic_cast<const IDORect*>(&object);
}

QPoint reflectedAcrossChord(QPoint offset, QPoint start, QPoint end) {
    // The chord's direction in whole degrees.
    const double degrees = double(roundHalfEven(std::atan2(double(end.y() - start.y()), double(end.x() - start.x())) * 180 / std::numbers::pi));
    const double phi = degrees * std::numbers::pi / 180;
    // The offset is turned into the chord's frame, its part along the chord is negated, and the
    // result is turned back; e.g. with a horizontal chord, (5, 3) becomes (-5, 3).
    const QPoint along = rotated(offset, -phi);
    return rotated(QPoint(-along.x(), along.y()), phi);
}

TCurveGhost::TCurveGhost(TDrawObject& object, int handle, const MoveOptions& options)
    : TCurveGhost(object, handle, options, QStringLiteral("移動・サイズ変更")) {}

TCurveGhost::TCurveGhost(TDrawObject& object, int handle, const MoveOptions& options, QString caption)
    : TUniversalGhost(object, handle, std::move(caption)), options_(options) {
    // For objects that are not curves, the starting arc keeps its default points.
    if (IDOCurve* curve = curveOf(object)) setStartArc(curve->startPoint(), curve->endPoint(), curve->apex());
}

void TCurveGhost::setStartArc(QPoint start, QPoint end, QPoint apex) {
    s0_ = start;
    e0_ = end;
    a0_ = apex;
}

void TCurveGhost::begin(QPoint start) {
    TUniversalGhost::begin(start);
    // The copy, not the object, enters curve editing; finish ends it.
    if (auto* copy = dynamic_cast<IDOCurve*>(&ghostObject())) copy->beginCurveEdit();
}

void TCurveGhost::move(Qt::KeyboardModifiers modifiers, QPoint offset) {
    auto* copy = dynamic_cast<IDOCurve*>(&ghostObject());
    if (!object() || !copy) return;
    // The apex handle bends the curve; any other handle moves an end.
    if (handle() == handle::curveApex) moveApex(*copy, modifiers, offset);
    else moveEnd(*copy, modifiers, offset);
}

void TCurveGhost::moveEnd(IDOCurve& copy, Qt::KeyboardModifiers modifiers, QPoint offset) {
    const bool fromStart = handle() == handle::curveStart;
    const QPoint dragged0 = fromStart ? s0_ : e0_;
    const QPoint other0 = fromStart ? e0_ : s0_;
    QPoint dragged = dragged0 + offset;
    // No snapping while the pointer has not moved, so the end stays exactly where it was.
    if (offset != QPoint()) dragged = snapped(site(), dragged, modifiers);
    const bool mirrored = !creating && !(modifiers & Qt::ShiftModifier);
    // When editing without Shift, the other end moves by the mirrored offset, so dragging one end
    // outward along the chord moves the other outward as well; during creation or with Shift, only
    // the dragged end moves.
    const QPoint other = mirrored ? other0 + reflectedAcrossChord(offset, s0_, e0_) : other0;
    copy.setStartPoint(fromStart ? dragged : other);
    copy.setEndPoint(fromStart ? other : dragged);
    // While an existing curve's ends move, the apex stays where it started.
    if (!creating) copy.setApex(a0_);
}

void TCurveGhost::moveApex(IDOCurve& copy, Qt::KeyboardModifiers modifiers, QPoint offset) {
    copy.setStartPoint(s0_);
    copy.setEndPoint(e0_);
    // Circle mode, chosen by the options for these modifiers, slides the arc instead of bending
    // it.
    if (options_.steeredBy(modifiers).circle) return slideAlongCircle(copy, offset);
    QPoint p = a0_ + offset;
    if (offset != QPoint()) p = snapped(site(), p, modifiers);
    const int bulge = sagittaFrom3(s0_, p, e0_);
    const int limit = std::min(rectWidth(area()), rectHeight(area()));
    // The bulge is capped at the area's smaller side; beyond that cap, the apex is placed at the
    // capped bulge with its sign kept.
    if (std::abs(bulge) > limit) p = apexFromChord(s0_, e0_, bulge > 0 ? limit : -limit);
    // Nearly straight text becomes straight.
    if (isArcText(ghostObject()) && std::abs(sagittaFrom3(s0_, p, e0_)) <= kStraightSnap) p = chordMiddle(s0_, e0_);
    copy.setApex(p);
}

void TCurveGhost::slideAlongCircle(IDOCurve& copy, QPoint offset) {
    const QPoint p = a0_ + offset;
    const QPoint c = rectCenter(area());
    // The sign of the bulge picks the arc's direction, so the points go to arcFrom3 in the order
    // the arc runs.
    const bool forward = sagittaFrom3(s0_, a0_, e0_) > 0;
    const TArcInfo arc = forward ? arcFrom3(s0_, a0_, e0_) : arcFrom3(e0_, a0_, s0_);
    // The arc keeps its length.
    double half = std::hypot(double(s0_.x() - e0_.x()), double(s0_.y() - e0_.y())) / 2;
    // Outside radii of 1 to 7999, half the chord length stands in for half the arc length.
    if (arc.radius >= 1 && arc.radius <= 7999) {
        long double end = arc.endAngle;
        while (end < arc.startAngle) end += 2 * std::numbers::pi_v<long double>;
        half = double(arc.radius * (end - arc.startAngle) / 2);
    }
    // The pointer's distance from the page centre, at least 50 units, so the arc cannot shrink to
    // a point.
    const double g = std::max(kMinimumSlideRadius, std::hypot(double(p.x() - c.x()), double(p.y() - c.y())));
    const double t = std::atan2(double(p.y() - c.y()), double(p.x() - c.x()));
    // Half the arc length over the radius gives the half angle; e.g. a half length of 100 at
    // radius 200 spans t plus or minus 0.5 radians around the pointer's direction.
    const TArcInfo slid{c.x(), c.y(), int(roundHalfEven(g)), t - half / g, t + half / g};
    const ArcPoints ends = arcPoints(slid);
    copy.setStartPoint(forward ? ends.start : ends.end);
    copy.setEndPoint(forward ? ends.end : ends.start);
    // The apex is the pointer's own position.
    copy.setApex(p);
}

void TCurveGhost::finish(Qt::KeyboardModifiers modifiers) {
    if (auto* copy = dynamic_cast<IDOCurve*>(&ghostObject())) copy->endCurveEdit();
    // The copy's curve edit ends before the base finish runs.
    TUniversalGhost::finish(modifiers);
}

TCurveCreateGhost::TCurveCreateGhost(TDrawObject& object, bool siteWasModified)
    : TCurveGhost(object, handle::curveEnd, MoveOptions{}, QString()), siteWasModified_(siteWasModified) {
    // creating turns off, in moveEnd, both the mirrored move of the other end and the reset of the
    // apex.
    creating = true;
}

void TCurveCreateGhost::begin(QPoint start) {
    site().deselectAll();
    const QPoint p = snapped(site(), start, Qt::NoModifier);
    // The object and its copy both start as a single point at the snapped press position.
    for (TDrawObject* each : {object(), &ghostObject()}) {
        if (auto* curve = dynamic_cast<IDOCurve*>(each)) {
            curve->setStartPoint(p);
            curve->setEndPoint(p);
        }
    }
    setStartArc(p, p, p);
    TCurveGhost::begin(start);
}

void TCurveCreateGhost::finish(Qt::KeyboardModifiers modifiers) {
    TDrawObject* target = object();
    if (!target) return;
    TCurveGhost::finish(modifiers);  // no caption: assigned without a record
    finishCreatedObject(*target, site().editor().history());
}

void TCurveCreateGhost::abandon() {
    // The flag given at construction is passed on to discardCreatedObject.
    if (TDrawObject* target = object()) discardCreatedObject(*target, siteWasModified_);
}

}  // namespace poremi
