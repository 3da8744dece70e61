/*
 * Derives a face's geometry from its trim rectangle, bleed margin and hole settings, and turns it
 * into painter paths and regions built by the shape helpers. outerRect grows faceRect by the
 * margin, and everything printed starts from it. The hole is centred in faceRect and shrunk by the
 * same margin for the printed outline and the regions, while the trim line uses the unshrunk hole.
 * Paths can be shifted to the outer or hole origin, and regions can be built in sheet units or in
 * a painter's device pixels. findOverlappingFace compares faces pairwise and builds each region at
 * most once.
 */
#include "paper/face_info.h"

#include "base/arithmetic.h"
#include "paper/face_outline.h"

#include <QtGui/QPainter>
#include <optional>

namespace poremi {
namespace {

// Maps a sheet point through the painter's transform and rounds each coordinate with
// roundHalfEven.
QPoint devicePoint(const QTransform& t, QPoint p) {
    const QPointF d = t.map(QPointF(p));
    return {int(roundHalfEven(d.x())), int(roundHalfEven(d.y()))};
}

// Maps the top-left and bottom-right corners and normalizes the result, since a transform that
// mirrors an axis swaps which corner holds the smaller coordinate.
TRect deviceRect(const QTransform& t, const TRect& r) {
    const QPoint a = devicePoint(t, r.topLeft()), b = devicePoint(t, {r.right, r.bottom});
    return normalizeRect({a.x(), a.y(), b.x(), b.y()});
}

}  // namespace

// Example: faceRect (100, 100, 700, 400) with margin 20 gives (80, 80, 720, 420).
TRect TFaceInfo::outerRect() const { return inflateRect(faceRect, faceMargin, faceMargin); }

// Inverse of outerRect: the given rectangle is the outer one, so faceRect is that rectangle shrunk
// by the margin on every side.
void TFaceInfo::setOuterRect(const TRect& r) { faceRect = inflateRect(r, -faceMargin, -faceMargin); }

// Keeps size, shape, margin and hole settings and only moves faceRect; with margin 20 the new
// faceRect starts at (20, 20).
TFaceInfo TFaceInfo::atOrigin() const {
    TFaceInfo moved = *this;
    const TRect outer = outerRect();
    moved.setOuterRect({0, 0, rectWidth(outer), rectHeight(outer)});
    return moved;
}

// The sizes are subtracted in 64 bits so the difference of two large ints does not wrap. Example:
// a face 1200 wide at left 100 with a 410 hole gives left 100 + 395 = 495 and right 905.
TRect TFaceInfo::cutCenterRect() const {
    const int left = faceRect.left + int(idiv(std::int64_t(rectWidth(faceRect)) - cutCenterWidth, 2));
    const int top = faceRect.top + int(idiv(std::int64_t(rectHeight(faceRect)) - cutCenterHeight, 2));
    return {left, top, left + cutCenterWidth, top + cutCenterHeight};
}

// Example: a 410 hole with a margin of 20 becomes 370 across, because the bleed covers 20 units of
// the hole's rim on each side.
TRect TFaceInfo::innerCutCenterRect() const { return inflateRect(cutCenterRect(), -faceMargin, -faceMargin); }

void TFaceInfo::setCutCenterSize(int size) {
    cutCenterWidth = size;
    cutCenterHeight = size;
}

// Types 4 and 5 give the same face, and each listed type overwrites both shape and purpose,
// clearing the purpose where the type has none.
void TFaceInfo::setLegacyFaceType(int type) {
    switch (type) {
    case 0: faceShape = fsRect; facePurpose.clear(); break;
    case 1: faceShape = fsDoughnut; facePurpose = QStringLiteral("CD"); break;
    case 2: faceShape = fsRect; facePurpose = QStringLiteral("CDCover"); break;
    case 3: faceShape = fsRect; facePurpose = QStringLiteral("CDCaseTray"); break;
    case 4:
    case 5: faceShape = fsRect; facePurpose = QStringLiteral("MOSquare"); break;
    case 6: faceShape = fsEllipse; facePurpose.clear(); break;
    case 7: faceShape = fsRoundRect; facePurpose.clear(); break;
    default: break;
    }
}

// The outline is the outer rectangle's shape plus, for shapes with a hole, the printed
// margin-shrunk hole. With relative set, both figures are shifted by the same amount, so the hole
// keeps its place inside the face.
QPainterPath TFaceInfo::outlinePath(bool relative) const {
    const TRect outer = outerRect();
    const int dx = relative ? -outer.left : 0, dy = relative ? -outer.top : 0;
    QPainterPath path = shapePath(faceShape, offsetRect(outer, dx, dy), roundSize);
    if (hasCutCenter()) path.addPath(holePath(centerShape, offsetRect(innerCutCenterRect(), dx, dy)));
    // Odd-even makes the hole figure cut out of the face instead of adding to it, whatever
    // direction each figure is drawn in.
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// Unlike the outline, this uses faceRect and the full cut hole, tracing where the sheet is cut
// rather than where ink reaches. Relative still shifts by the outer top-left, so the result lines
// up with a relative outline.
QPainterPath TFaceInfo::trimLinePath(bool relative) const {
    if (faceMargin == 0) return {};
    const TRect outer = outerRect();
    const int dx = relative ? -outer.left : 0, dy = relative ? -outer.top : 0;
    QPainterPath path = shapePath(faceShape, offsetRect(faceRect, dx, dy), roundSize);
    if (hasCutCenter()) path.addPath(holePath(centerShape, offsetRect(cutCenterRect(), dx, dy)));
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// Uses the printed hole; relative moves that hole's own top-left to the origin, not the face's.
QPainterPath TFaceInfo::cutCenterPath(bool relative) const {
    if (!hasCutCenter()) return {};
    const TRect hole = innerCutCenterRect();
    return holePath(centerShape, relative ? offsetRect(hole, -hole.left, -hole.top) : hole);
}

// With excludeHole the odd-even outline leaves the hole out of the clip; without it the plain
// outer shape is used, hole area included. A face without a hole gets the same shape either way.
QPainterPath TFaceInfo::clipPath(bool excludeHole) const {
    if (excludeHole) return outlinePath(false);
    return shapePath(faceShape, outerRect(), roundSize);
}

void TFaceInfo::drawOutline(QPainter& painter, bool relative) const { painter.drawPath(outlinePath(relative)); }

void TFaceInfo::drawTrimLine(QPainter& painter, bool relative) const {
    if (faceMargin == 0) return;
    painter.drawPath(trimLinePath(relative));
}

void TFaceInfo::drawCutCenter(QPainter& painter, bool relative) const {
    if (!hasCutCenter()) return;
    painter.drawPath(cutCenterPath(relative));
}

QRegion TFaceInfo::createRegion(bool excludeHole) const {
    return regionIn(outerRect(), innerCutCenterRect(), QSize(roundSize, roundSize), excludeHole);
}

// The corner size is the difference of two mapped points, so the translation cancels and only the
// scale remains. With scale 0.5 and offset (10, 10), a roundSize of 100 maps (100, 100) to (60,
// 60) and (0, 0) to (10, 10), giving 50 by 50.
QRegion TFaceInfo::createRegion(const QPainter& painter, bool excludeHole) const {
    const QTransform t = painter.combinedTransform();
    const QPoint corner = devicePoint(t, {roundSize, roundSize}) - devicePoint(t, {0, 0});
    return regionIn(deviceRect(t, outerRect()), deviceRect(t, innerCutCenterRect()), QSize(corner.x(), corner.y()),
                    excludeHole);
}

// The hole is subtracted only when asked and only for shapes that have one; otherwise the hole
// rectangle is ignored.
QRegion TFaceInfo::regionIn(const TRect& outer, const TRect& hole, QSize corner, bool excludeHole) const {
    QRegion region = shapeRegion(faceShape, outer, corner);
    if (excludeHole && hasCutCenter()) region -= holeRegion(centerShape, hole);
    return region;
}

// Regions are built lazily and cached per index, so each face's region is made at most once
// however many pairs it is in. A pair whose outer rectangles do not meet skips region work
// entirely. Each face is checked against all earlier ones, so the later face of an overlapping
// pair is returned: if faces 0 and 2 overlap, the result is 2. Fewer than two faces give -1.
int findOverlappingFace(const std::vector<TFaceInfo>& faces) {
    std::vector<std::optional<QRegion>> regions(faces.size());
    const auto regionOf = [&](std::size_t i) -> const QRegion& {
        // The hole is not subtracted, so a face placed inside another face's hole counts as
        // overlapping it.
        if (!regions[i]) regions[i] = faces[i].createRegion(false);
        return *regions[i];
    };
    for (std::size_t i = 1; i < faces.size(); ++i) {
        const TRect box = faces[i].outerRect();
        for (std::size_t j = 0; j < i; ++j) {
            if (intersectRect(box, faces[j].outerRect()).isEmpty()) continue;
            if (regionOf(i).intersects(regionOf(j))) return int(i);
        }
    }
    return -1;
}

}  // namespace poremi
