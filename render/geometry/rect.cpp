/*
 * Free functions on TRect that share the integer helpers from base/arithmetic for rounding,
 * saturation, truncating division and scaled multiplication. The fit functions first scale a size
 * with the source's aspect ratio, keeping its top-left, then centreRectAt moves the result onto
 * the box's centre.
 */
#include "render/geometry/rect.h"

#include "base/arithmetic.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace poremi {

// 12.34 mm becomes 123.4 units, rounded to 123.
std::int32_t millimetresToUnits(double millimetres) { return roundToInt(millimetres * 10); }

QPoint roundedPoint(QPointF p) { return {roundToInt(p.x()), roundToInt(p.y())}; }

std::ostream& operator<<(std::ostream& out, const TRect& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

std::int32_t rectWidth(const TRect& r) { return r.right - r.left; }

// The smaller half goes before the edge and the rest after: width 5 gives 2 before and 3 after.
// The sums are computed in 64 bits before saturate32 clamps them.
TRect penCoveredRect(const TRect& r, std::int32_t penWidth) {
    const std::int64_t before = penWidth / 2;
    const std::int64_t after = penWidth - before;
    return {saturate32(r.left - before), saturate32(r.top - before), saturate32(r.right + after), saturate32(r.bottom + after)};
}
std::int32_t rectHeight(const TRect& r) { return r.bottom - r.top; }

QPoint rectCenter(const TRect& r) {
    // The coordinates are summed in 64 bits, so left + right cannot overflow before the division.
    return {static_cast<int>(idiv(std::int64_t(r.left) + r.right, 2)),
            static_cast<int>(idiv(std::int64_t(r.top) + r.bottom, 2))};
}

TRect normalizeRect(const TRect& r) {
    TRect n = r;
    if (n.left > n.right) std::swap(n.left, n.right);
    if (n.top > n.bottom) std::swap(n.top, n.bottom);
    return n;
}

TRect inflateRect(const TRect& r, std::int32_t dx, std::int32_t dy) {
    return {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}

TRect offsetRect(const TRect& r, std::int32_t dx, std::int32_t dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Rectangles that merely share an edge yield an empty overlap and therefore the zero rectangle.
TRect intersectRect(const TRect& a, const TRect& b) {
    const TRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
    return r.isEmpty() ? TRect{} : r;
}

// An empty inner rectangle is contained only when it is exactly (0, 0, 0, 0), because its
// intersection is always the zero rectangle.
bool rectContainsRect(const TRect& inner, const TRect& outer) { return intersectRect(inner, outer) == inner; }

TRect centerRectAt(const TRect& r, QPoint center) {
    const QPoint c = rectCenter(r);
    return offsetRect(r, center.x() - c.x(), center.y() - c.y());
}

// Tries the full box height first and narrows to the box width if that is too wide: 200×100 into
// 100×100 gives width 200, which is too wide, so the result is 100×50.
TRect fitSizeInside(const TRect& source, QSize box) {
    const std::int32_t srcW = rectWidth(source), srcH = rectHeight(source);
    std::int32_t width = mulDiv(srcW, box.height(), srcH);
    std::int32_t height = box.height();
    if (width > box.width()) {
        width = box.width();
        height = mulDiv(srcH, box.width(), srcW);
    }
    return {source.left, source.top, source.left + width, source.top + height};
}

TRect fitRectInside(const TRect& source, const TRect& box) {
    return centerRectAt(fitSizeInside(source, QSize(rectWidth(box), rectHeight(box))), rectCenter(box));
}

// The opposite rule: a size too narrow for the box grows to the box width. 200×100 over 100×100
// keeps 200×100.
TRect fitSizeCovering(const TRect& source, QSize box) {
    const std::int32_t srcW = rectWidth(source), srcH = rectHeight(source);
    std::int32_t width = mulDiv(box.height(), srcW, srcH);
    std::int32_t height = box.height();
    if (width < box.width()) {
        width = box.width();
        height = mulDiv(box.width(), srcH, srcW);
    }
    return {source.left, source.top, source.left + width, source.top + height};
}

TRect fitRectCovering(const TRect& source, const TRect& box) {
    return centerRectAt(fitSizeCovering(source, QSize(rectWidth(box), rectHeight(box))), rectCenter(box));
}

QPoint clampPointToRect(QPoint p, const TRect& r) {
    // Taking min and max lets rectangles that are not normalised clamp correctly.
    return {std::clamp(p.x(), std::min(r.left, r.right), std::max(r.left, r.right)),
            std::clamp(p.y(), std::min(r.top, r.bottom), std::max(r.top, r.bottom))};
}

// Turns a point relative to r's top-left corner into an absolute one.
QPoint offsetPointByRect(QPoint p, const TRect& r) { return {p.x() + r.left, p.y() + r.top}; }

}  // namespace poremi
