/*
 * Works out circles and arcs through integer points, computing in long double and rounding with
 * halves to even. circleThrough3 underlies arcFrom3, sagittaFrom3 and both drawing routines, while
 * arcFromChord and sagittaFrom3 convert between an arc and its chord-and-bulge form. The drawing
 * routines flatten an arc into integer poly-lines, switching to the parabola through the three
 * points when the arc is too shallow or the circle too large.
 */
#include "render/geometry/arc.h"

#include "base/arithmetic.h"

#include <QtGui/QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace poremi {
namespace {

using Real = long double;
constexpr Real kPi = std::numbers::pi_v<long double>;
constexpr Real kTwoPi = 2 * kPi;
// Limits past which drawing follows the parabola instead of the circle; kParabolaPieces segments
// give kParabolaPieces + 1 sampled points.
constexpr int kFlatSagitta = 20;
constexpr int kHugeRadius = 7999;
constexpr int kParabolaPieces = 8;

int rounded(Real v) { return int(roundHalfEven(double(v))); }

// Z component of (b − a) × (c − a), multiplied in long double so products of large coordinate
// differences cannot overflow int.
Real cross(QPoint a, QPoint b, QPoint c) {
    return Real(b.x() - a.x()) * (c.y() - a.y()) - Real(b.y() - a.y()) * (c.x() - a.x());
}

// std::fmod keeps the sign of its argument, so negatives are shifted up: −π/2 becomes 3π/2, giving
// a value in [0, 2π).
Real normalized(Real angle) {
    angle = std::fmod(angle, kTwoPi);
    if (angle < 0) angle += kTwoPi;
    return angle;
}

Real angleOf(QPoint center, QPoint p) { return normalized(std::atan2(Real(p.y() - center.y()), Real(p.x() - center.x()))); }

QPoint onCircle(QPoint center, Real radius, Real angle) {
    return {rounded(center.x() + radius * std::cos(angle)), rounded(center.y() + radius * std::sin(angle))};
}

// The parabola through p (t = 0), q (t = ½) and r (t = 1) and its derivative.
QPointF parabolaAt(QPoint p, QPoint q, QPoint r, double t) {
    // Lagrange weights for nodes 0, ½ and 1: at t = 0 only a is 1, at t = ½ only b, and at t = 1
    // only c.
    const double a = 2 * (t - 0.5) * (t - 1), b = -4 * t * (t - 1), c = 2 * t * (t - 0.5);
    return QPointF(p) * a + QPointF(q) * b + QPointF(r) * c;
}
QPointF parabolaSlope(QPoint p, QPoint q, QPoint r, double t) {
    // The t-derivatives of the three weights above, e.g. d/dt of 2(t − ½)(t − 1) is 4t − 3.
    const double a = 4 * t - 3, b = -8 * t + 4, c = 4 * t - 1;
    return QPointF(p) * a + QPointF(q) * b + QPointF(r) * c;
}

bool followsParabola(QPoint p, QPoint q, QPoint r, const ArcCircle& circle) {
    return std::abs(sagittaFrom3(p, q, r)) <= kFlatSagitta || circle.radius > kHugeRadius;
}

// Start angle and growing span of the arc from p through q to r.
struct Sweep {
    Real start = 0;
    Real span = 0;
};
// For a counter-clockwise turn the end angles swap so the sweep always grows; a start above the
// end is moved down by 2π, e.g. 350° to 10° becomes −10° with a span of 20°.
Sweep sweepOf(QPoint center, QPoint p, QPoint q, QPoint r) {
    Real from = angleOf(center, p), to = angleOf(center, r);
    if (orientation(p, q, r) < 0) std::swap(from, to);
    if (from > to) from -= kTwoPi;
    return {from, to - from};
}

}  // namespace

// Circumcentre as an offset (ux, uy) from p. For p(0,0), q(2,0), r(0,2): d = 4, offset (1, 1),
// centre (1, 1), radius √2. The centre is rounded, but the radius is the unrounded offset length.
ArcCircle circleThrough3(QPoint p, QPoint q, QPoint r) {
    const Real d = cross(p, q, r);
    // The cross product of integer points is an integer, so this branch is taken only for exactly
    // collinear points.
    if (std::fabs(d) < 0.1L) {
        const QPoint centroid(rounded((Real(p.x()) + q.x() + r.x()) / 3), rounded((Real(p.y()) + q.y() + r.y()) / 3));
        return {centroid, std::hypot(Real(q.x() - centroid.x()), Real(q.y() - centroid.y()))};
    }
    const Real bx = q.x() - p.x(), by = q.y() - p.y(), cx = r.x() - p.x(), cy = r.y() - p.y();
    const Real b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const Real ux = (cy * b2 - by * c2) / (2 * d), uy = (bx * c2 - cx * b2) / (2 * d);
    return {QPoint(rounded(p.x() + ux), rounded(p.y() + uy)), std::hypot(ux, uy)};
}

TArcInfo arcFrom3(QPoint p, QPoint q, QPoint r) {
    const ArcCircle circle = circleThrough3(p, q, r);
    const int radius = rounded(circle.radius);
    // A rounded radius of 0 returns the default record, which isEmpty() reports as empty.
    if (radius < 1) return {};
    TArcInfo arc{circle.center.x(), circle.center.y(), radius, angleOf(circle.center, p), angleOf(circle.center, r)};
    // The record runs towards growing angles: the arc through q may start at r.
    if (orientation(p, q, r) < 0) std::swap(arc.startAngle, arc.endAngle);
    return arc;
}

// Uses R = L²/(8b) + b/2 (truncated) and places the centre R − b from the midpoint along the
// chord's perpendicular. For p1(0,0), p2(10,0) and bulge 5: R = 5 and the centre is (5,0); the arc
// runs from π to 0 through 3π/2, above the chord.
ChordArc arcFromChord(QPoint p1, QPoint p2, int bulge) {
    const Real dx = p2.x() - p1.x(), dy = p2.y() - p1.y();
    const Real length = std::hypot(dx, dy);
    const Real b = std::abs(bulge);
    const QPointF mid((p1.x() + p2.x()) / 2.0, (p1.y() + p2.y()) / 2.0);
    ChordArc result;
    QPoint center;
    if (b >= 1) {
        if (length < 0.9L) return result;
        const Real radius = std::trunc(length * length / (8 * b) + b / 2);
        const Real f = (radius - b) / length * (bulge > 0 ? 1 : -1);
        center = QPoint(rounded(mid.x() - dy * f), rounded(mid.y() + dx * f));
        result.arc.radius = int(radius);
    } else {
        center = roundedPoint(mid);
        result.arc.radius = int(length / 2);
    }
    result.arc.centerX = center.x();
    result.arc.centerY = center.y();
    result.arc.startAngle = angleOf(center, p1);
    result.arc.endAngle = angleOf(center, p2);
    if (bulge < 0) std::swap(result.arc.startAngle, result.arc.endAngle);
    result.valid = true;
    return result;
}

QPoint apexFromChord(QPoint p1, QPoint p2, int bulge) {
    const double dx = p2.x() - p1.x(), dy = p2.y() - p1.y();
    const double length = std::hypot(dx, dy);
    const QPointF mid((p1.x() + p2.x()) / 2.0, (p1.y() + p2.y()) / 2.0);
    if (length < 0.1) return roundedPoint(mid);
    const double b = std::clamp(bulge, -4000, 4000);
    // (dy, −dx)/length is the unit normal on the positive-bulge side: p1(0,0), p2(10,0) and bulge
    // 5 give (5,−5).
    return roundedPoint(mid + QPointF(dy, -dx) * (b / length));
}

int orientation(QPoint p, QPoint q, QPoint r) {
    const Real c = cross(p, q, r);
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

// d is the radius minus the centre-to-midpoint distance. When the centre and the apex lie on the
// same side of the chord, the arc is the larger one, so its height is 2R − d. For (0,0), (5,−5),
// (10,0): centre (5,0), R = 5, result 5, matching the arcFromChord example.
int sagittaFrom3(QPoint p, QPoint apex, QPoint r) {
    const int turn = orientation(p, apex, r);
    if (turn == 0) return 0;
    const ArcCircle circle = circleThrough3(p, apex, r);
    const Real midX = (Real(p.x()) + r.x()) / 2, midY = (Real(p.y()) + r.y()) / 2;
    const Real d = circle.radius - std::hypot(circle.center.x() - midX, circle.center.y() - midY);
    // A chord midpoint more than one unit outside the circle gives 0.
    if (d < -1) return 0;
    const bool sameSide = (cross(p, r, circle.center) > 0) == (cross(p, r, apex) > 0);
    const Real sagitta = sameSide ? 2 * circle.radius - d : d;
    return int(std::trunc(turn > 0 ? sagitta : -sagitta));
}

ArcPoints arcPoints(const TArcInfo& arc) {
    const QPoint center(arc.centerX, arc.centerY);
    Real middle = (arc.startAngle + arc.endAngle) / 2;
    // When start exceeds end the arc wraps through angle 0, so the plain average lies opposite the
    // arc; adding π moves it back, e.g. 3π/2 and π/2 give 2π ≡ 0.
    if (arc.startAngle > arc.endAngle) middle += kPi;
    return {onCircle(center, arc.radius, arc.startAngle), onCircle(center, arc.radius, middle),
            onCircle(center, arc.radius, arc.endAngle)};
}

// The axis angles in y-down coordinates are 0 right, π/2 down, π left and 3π/2 up. Each one inside
// [start, start + span] pushes that side of the box out to the circle. Equal start and end angles
// give span 0, so only the start angle counts.
TRect arcBounds(const TArcInfo& arc) {
    const ArcPoints ends = arcPoints(arc);
    TRect box{std::min(ends.start.x(), ends.end.x()), std::min(ends.start.y(), ends.end.y()),
              std::max(ends.start.x(), ends.end.x()), std::max(ends.start.y(), ends.end.y())};
    Real span = arc.endAngle - arc.startAngle;
    if (span < 0) span += kTwoPi;
    const auto passes = [&](Real angle) { return normalized(angle - arc.startAngle) <= span; };
    if (passes(0)) box.right = std::max(box.right, arc.centerX + arc.radius);
    if (passes(kPi / 2)) box.bottom = std::max(box.bottom, arc.centerY + arc.radius);
    if (passes(kPi)) box.left = std::min(box.left, arc.centerX - arc.radius);
    if (passes(3 * kPi / 2)) box.top = std::min(box.top, arc.centerY - arc.radius);
    return box;
}

void drawArc3(QPainterPath& path, QPoint p, QPoint q, QPoint r) {
    std::vector<QPoint> points;
    const ArcCircle circle = circleThrough3(p, q, r);
    if (followsParabola(p, q, r, circle)) {
        for (int k = 0; k <= kParabolaPieces; ++k)
            points.push_back(roundedPoint(parabolaAt(p, q, r, double(k) / kParabolaPieces)));
    } else {
        const Real radius = std::trunc(circle.radius);
        const Sweep sweep = sweepOf(circle.center, p, q, r);
        // Steps of 2π/180, i.e. 2°. Coordinates are truncated toward the centre, and the exact end
        // angle is always added as the last point.
        const Real step = 2 * kPi / 180;
        const auto at = [&](Real a) {
            return QPoint(circle.center.x() + int(std::trunc(radius * std::cos(a))),
                          circle.center.y() + int(std::trunc(radius * std::sin(a))));
        };
        for (int k = 0; k * step < sweep.span - 1e-9L; ++k) points.push_back(at(sweep.start + k * step));
        points.push_back(at(sweep.start + sweep.span));
        // The sweep always grows in angle, so a counter-clockwise arc is reversed to make the
        // poly-line run from p to r.
        if (orientation(p, q, r) < 0) std::reverse(points.begin(), points.end());
    }
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
}

void drawBand3(QPainterPath& path, QPoint p, QPoint q, QPoint r, int penWidth) {
    std::vector<QPoint> outer, inner;
    const ArcCircle circle = circleThrough3(p, q, r);
    if (followsParabola(p, q, r, circle)) {
        // Each side is offset along the unit normal of the parabola by half the pen plus 0.5; a
        // zero slope leaves the point unshifted.
        const double offset = penWidth / 2.0 + 0.5;
        for (int k = 0; k <= kParabolaPieces; ++k) {
            const double t = double(k) / kParabolaPieces;
            const QPointF at = parabolaAt(p, q, r, t);
            QPointF slope = parabolaSlope(p, q, r, t);
            const double length = std::hypot(slope.x(), slope.y());
            const QPointF normal = length > 0 ? QPointF(-slope.y(), slope.x()) / length : QPointF();
            outer.push_back(roundedPoint(at + normal * offset));
            inner.push_back(roundedPoint(at - normal * offset));
        }
    } else {
        const Real half = penWidth / 2.0L;
        const Real outerRadius = circle.radius + half;
        const Real innerRadius = std::max<Real>(0, circle.radius - half);
        // Circles of radius 500 or more get 90 segments per full turn, smaller ones 60, with at
        // least one: a quarter arc at 60 takes 15 steps, 16 points per edge.
        const int perCircle = circle.radius >= 500 ? 90 : 60;
        const Sweep sweep = sweepOf(circle.center, p, q, r);
        const int steps = std::max(1, int(std::ceil(sweep.span * perCircle / kTwoPi)));
        for (int k = 0; k <= steps; ++k) {
            const Real a = sweep.start + sweep.span * k / steps;
            outer.push_back(onCircle(circle.center, outerRadius, a));
            inner.push_back(onCircle(circle.center, innerRadius, a));
        }
    }
    // Outer edge forwards, inner edge backwards, then closed, forming one ring segment.
    path.moveTo(outer.front());
    for (std::size_t i = 1; i < outer.size(); ++i) path.lineTo(outer[i]);
    for (auto it = inner.rbegin(); it != inner.rend(); ++it) path.lineTo(*it);
    path.closeSubpath();
}

}  // namespace poremi
