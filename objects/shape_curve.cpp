/*
 * A line whose segment is bent into a circular arc by a signed bulge, the distance between chord
 * and arc. The apex follows from the two points and the bulge, and setting an apex computes the
 * bulge back. The centre line, bounds, rotation centre and extent all work from the arc rather
 * than the chord, so hit tests and painting inherited from TLOLine follow the curve.
 */
#include "objects/shape_curve.h"

#include "base/arithmetic.h"
#include "document/stream/class_declaration.h"
#include "objects/shape_paint.h"
#include "render/geometry/arc.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace poremi {

const ClassInfo& TLOCurve::staticClassInfo() {
    static const ClassInfo info = describeClass<TLOCurve, TLOLine>("TLOCurve", [](auto& c) {
        c.integer("Bulge", &TLOCurve::bulge, &TLOCurve::setBulge);
    });
    return info;
}

TLOCurve::TLOCurve(TComponent* owner) : TLOLine(owner) {}

void TLOCurve::setBulge(int bulge) {
    if (bulge == bulge_) return;
    bulge_ = bulge;
    // The bounds follow the arc, so they must be updated before the change is announced.
    updateControlBounds();
    changed();
}

QPoint TLOCurve::apex() const { return apexFromChord(startPoint(), endPoint(), bulge_); }

void TLOCurve::setApex(QPoint point) { setBulge(sagittaFrom3(startPoint(), point, endPoint())); }

QPoint TLOCurve::rotationCenter() const { return rectCenter(getBounds()); }

QPainterPath TLOCurve::centerLine() const {
    QPainterPath path;
    // The sign of the bulge decides in which order the arc passes through the three points; a
    // bulge of 0 takes the second branch.
    if (bulge_ > 0)
        drawArc3(path, startPoint(), apex(), endPoint());
    else
        drawArc3(path, endPoint(), apex(), startPoint());
    return path;
}

TRect TLOCurve::getBounds() const {
    const QRectF box = centerLine().boundingRect();
    // Half the pen width is added on every side: a width of 10 grows the box by 5.
    const double half = lineWidth() / 2.0;
    return enclosingRect(box.adjusted(-half, -half, half, half));
}

void TLOCurve::setExtent(int width, int height) {
    const TRect visual = getBounds();
    // Keeps the smaller coordinate, scales the distance by extent over visual size and keeps which
    // point was the smaller. Example: a = 100, b = 300, extent 100, size 400 gives (100, 150).
    const auto scaled = [](int a, int b, int extent, int size) {
        const int low = std::min(a, b);
        const int distance = mulDiv(std::abs(b - a), extent, size);
        return a < b ? std::pair(low, low + distance) : std::pair(low + distance, low);
    };
    QPoint start = startPoint(), end = endPoint();
    // The visual size includes the arc and the pen, not just the chord. A zero width or height
    // leaves that axis as it is.
    if (const int w = rectWidth(visual); w != 0) std::tie(start.rx(), end.rx()) = scaled(start.x(), end.x(), width, w);
    if (const int h = rectHeight(visual); h != 0) std::tie(start.ry(), end.ry()) = scaled(start.y(), end.y(), height, h);
    setPoints(start, end);
}

}  // namespace poremi
