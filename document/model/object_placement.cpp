/*
 * Places draw objects in logical units. It pulls movable objects back onto a face, sizes and
 * centres a new object within an area, and gives an image a starting size from its pixel count.
 * Sums are done in 64 bits and saturated to 32 when they are given back to the objects.
 */
#include "document/model/object_placement.h"

#include "base/arithmetic.h"
#include "document/model/draw_interfaces.h"
#include "document/model/draw_object.h"

#include <algorithm>

namespace poremi {
namespace {

constexpr int kFaceMargin = 10;  // 1 mm
constexpr int kMinimumImageSide = 30;

// How far a centre must move to lie within [low + margin, high − margin].
qint64 shiftInside(qint64 centre, qint64 low, qint64 high) {
    // With a face from 0 to 500, a centre at 4 moves by 6 to 10 and a centre at 495 moves by −5 to
    // 490.
    if (centre < low + kFaceMargin) return low + kFaceMargin - centre;
    if (centre > high - kFaceMargin) return high - kFaceMargin - centre;
    return 0;
}


}  // namespace

void keepObjectsOnFace(const std::vector<TDrawObject*>& objects, const TRect& face) {
    for (TDrawObject* object : objects) {
        auto* movable = dynamic_cast<IDOMovable*>(object);
        if (!movable) continue;
        const QPoint c = rectCenter(movable->getBounds());
        const qint64 dx = shiftInside(c.x(), face.left, face.right);
        const qint64 dy = shiftInside(c.y(), face.top, face.bottom);
        if (dx != 0 || dy != 0) movable->moveBy(saturate32(dx), saturate32(dy));
    }
}

void fitNewObject(TDrawObject& object, QSize area, QPoint centre) {
    auto* movable = dynamic_cast<IDOMovable*>(&object);
    auto* rect = dynamic_cast<IDORect*>(&object);
    if (!movable || !rect) return;
    const TRect bounds = movable->getBounds();
    const qint64 w = qint64{bounds.right} - bounds.left, h = qint64{bounds.bottom} - bounds.top;
    const qint64 maxW = area.width(), maxH = area.height();
    qint64 fitW = w, fitH = h;
    // When the aspect is kept, the height is fitted first and the width follows it; if that width
    // is still too wide, the width is fitted instead. For example, 400×200 into 300×300 first
    // gives a width of 600, then 300×150.
    if (rect->keepAspect() && w > 0 && h > 0 && (w > maxW || h > maxH)) {
        fitH = maxH;
        fitW = w * maxH / h;
        if (fitW > maxW) {
            fitH = h * maxW / w;
            fitW = maxW;
        }
    } else {
        // Without aspect, each side is cut down on its own, which can change the shape.
        fitW = std::min(w, maxW);
        fitH = std::min(h, maxH);
    }
    if (fitW != w || fitH != h) movable->setExtent(saturate32(fitW), saturate32(fitH));
    const QPoint now = rectCenter(movable->getBounds());
    movable->moveBy(saturate32(qint64{centre.x()} - now.x()), saturate32(qint64{centre.y()} - now.y()));
}

QSize defaultImageSize(QSize pixels) {
    // 180 pixels give 254, and any side below 30 is raised to 30.
    return {std::max(mulDiv(pixels.width(), 254, 180), kMinimumImageSide),
            std::max(mulDiv(pixels.height(), 254, 180), kMinimumImageSide)};
}

}  // namespace poremi
