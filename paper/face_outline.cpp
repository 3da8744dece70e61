/*
 * Builds the painter paths and integer regions for every face shape and hole shape, in the units
 * of the rectangle given. The barrel shape, a disc cut straight on two opposite sides, is drawn as
 * two straight edges and two circular arcs. arcThrough makes each arc from three points by finding
 * the circle's centre and radius and converting the points to arcTo's angles. Regions for
 * rectangles and ellipses come from QRegion directly, while rounded rectangles and barrels are
 * flattened from their paths into polygons.
 */
#include "paper/face_outline.h"

#include "base/arithmetic.h"

#include <QtGui/QPolygon>
#include <cmath>
#include <numbers>

namespace poremi {
namespace {


// Degrees as QPainterPath::arcTo counts them: counter-clockwise on the screen from 3 o'clock.
double screenAngle(QPointF center, QPointF p) {
    // Y is negated because screen y grows downward while arcTo's angles grow counter-clockwise on
    // screen. The result is then moved from (-180, 180] into [0, 360).
    double degrees = std::atan2(-(p.y() - center.y()), p.x() - center.x()) * 180.0 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

// For angles in [0, 360), adding 720 keeps the fmod argument positive, so the counter-clockwise
// sweep lands in [0, 360). Example: from 300 to 30 gives 90.
double sweepTowards(double from, double to) {
    const double sweep = std::fmod(to - from + 720.0, 360.0);
    return sweep;
}

// Appends the circular arc from p (the current position) through q to r, ending exactly on r.
void arcThrough(QPainterPath& path, QPoint p, QPoint q, QPoint r) {
    // Works relative to p: the circumcentre of (0, 0), b and c comes from their two squared
    // lengths and the cross product d.
    const double bx = q.x() - p.x(), by = q.y() - p.y(), cx = r.x() - p.x(), cy = r.y() - p.y();
    const double d = 2 * (bx * cy - by * cx);
    // Collinear points have no circle because d is zero, so the arc becomes a straight line to r.
    if (std::fabs(d) < 1e-9) {
        path.lineTo(r);
        return;
    }
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const QPointF center(p.x() + (cy * b2 - by * c2) / d, p.y() + (bx * c2 - cx * b2) / d);
    const double radius = std::hypot(p.x() - center.x(), p.y() - center.y());
    const double start = screenAngle(center, p), middle = screenAngle(center, q), end = screenAngle(center, r);
    // If q lies within the counter-clockwise sweep from p to r, that way is taken; otherwise the
    // arc runs clockwise by the complement. Example: with p at 90 and r at 270, passing through q
    // at 180 gives a sweep of +180, and passing through q at 0 gives -180.
    const double counterClockwise = sweepTowards(start, end);
    const double sweep =
        sweepTowards(start, middle) <= counterClockwise ? counterClockwise : counterClockwise - 360.0;
    path.arcTo(QRectF(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius), start, sweep);
    // Floating-point angles can leave the arc's end slightly off r, so the last element is moved
    // onto r to keep the next straight edge and closeSubpath exact.
    path.setElementPositionAt(path.elementCount() - 1, r.x(), r.y());
}

QRegion regionOfPath(const QPainterPath& path) {
    // The path is flattened to a polygon, and its coordinates are rounded to integers before the
    // region is filled.
    return QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill);
}

}  // namespace

// Treats the longer side as the disc's diameter and the shorter side as the cut; by Pythagoras,
// each straight edge reaches e from the centre. Example: a 1000 by 600 rectangle is a 1000 disc
// cut to 600 high, so e = sqrt(500² - 300²) = 400, and the top and bottom edges run from cx - 400
// to cx + 400. A square gives e = 0, so the straight edges vanish and two half circles remain.
QPainterPath barrelPath(const TRect& r) {
    const double w = rectWidth(r), h = rectHeight(r);
    const double e = std::sqrt(std::fabs((h / 2) * (h / 2) - (w / 2) * (w / 2)));
    QPainterPath path;
    // Wider than high: the arcs on the left and right pass through the middle of each short side
    // and are joined by straight top and bottom edges.
    if (w > h) {
        const int cy = roundToInt((double(r.top) + r.bottom) / 2);
        const double cx = (double(r.left) + r.right) / 2;
        const int x1 = roundToInt(cx - e), x2 = roundToInt(cx + e);
        path.moveTo(x1, r.bottom);
        arcThrough(path, {x1, r.bottom}, {r.left, cy}, {x1, r.top});
        path.lineTo(x2, r.top);
        arcThrough(path, {x2, r.top}, {r.right, cy}, {x2, r.bottom});
    } else {
        // Higher than wide, or square: the arcs are on the top and bottom, joined by straight left
        // and right edges.
        const int cx = roundToInt((double(r.left) + r.right) / 2);
        const double cy = (double(r.top) + r.bottom) / 2;
        const int y1 = roundToInt(cy - e), y2 = roundToInt(cy + e);
        path.moveTo(r.left, y1);
        arcThrough(path, {r.left, y1}, {cx, r.top}, {r.right, y1});
        path.lineTo(r.right, y2);
        arcThrough(path, {r.right, y2}, {cx, r.bottom}, {r.left, y2});
    }
    path.closeSubpath();
    return path;
}

// addRoundedRect takes radii while roundSize is the corner ellipse's full size, hence the halving.
// fsDoughnut's hole is not part of this path.
QPainterPath shapePath(TFaceShape shape, const TRect& r, int roundSize) {
    QPainterPath path;
    switch (shape) {
    case fsRect:
        path.addRect(r.toQRectF());
        break;
    case fsDoughnut:
    case fsEllipse:
        path.addEllipse(r.toQRectF());
        break;
    case fsRoundRect:
    case fsRectCD:
        path.addRoundedRect(r.toQRectF(), roundSize / 2.0, roundSize / 2.0);
        break;
    case fsBarrelCD:
        path = barrelPath(r);
        break;
    }
    return path;
}

QPainterPath holePath(TCenterShape shape, const TRect& r) {
    // Any centre shape other than csBarrel is drawn as an ellipse.
    if (shape == csBarrel) return barrelPath(r);
    QPainterPath path;
    path.addEllipse(r.toQRectF());
    return path;
}

QRegion shapeRegion(TFaceShape shape, const TRect& r, QSize roundSize) {
    // An empty rectangle gives an empty region for every shape. The corner size comes as width and
    // height, so the device-pixel version can differ along each axis.
    if (r.isEmpty()) return {};
    switch (shape) {
    case fsRect:
        return QRegion(r.toQRect());
    case fsDoughnut:
    case fsEllipse:
        return QRegion(r.toQRect(), QRegion::Ellipse);
    case fsRoundRect:
    case fsRectCD: {
        QPainterPath path;
        path.addRoundedRect(r.toQRectF(), roundSize.width() / 2.0, roundSize.height() / 2.0);
        return regionOfPath(path);
    }
    case fsBarrelCD:
        return regionOfPath(barrelPath(r));
    }
    // Reached only for a value outside the listed shapes.
    return {};
}

QRegion holeRegion(TCenterShape shape, const TRect& r) {
    if (r.isEmpty()) return {};
    if (shape == csBarrel) return regionOfPath(barrelPath(r));
    return QRegion(r.toQRect(), QRegion::Ellipse);
}

}  // namespace poremi
