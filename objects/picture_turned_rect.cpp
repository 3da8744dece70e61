/*
 * Free functions for a rectangle turned about its centre. The outline rotates the four corners,
 * the bounds are the outline's box, containment tests against the outline, and the extent rule
 * scales the stored size so that the turned bounds reach a wanted size. Unturned angles take
 * shortcuts that use the rectangle directly.
 */
#include "objects/picture_turned_rect.h"

#include "base/arithmetic.h"
#include "render/geometry/transformer.h"

namespace poremi {

QPolygon turnedRectOutline(const TRect& rect, int angle) {
    const TRotator rotator(angle, rectCenter(rect));
    return QPolygon({rotator.transformPoint({rect.left, rect.top}), rotator.transformPoint({rect.right, rect.top}),
                     rotator.transformPoint({rect.right, rect.bottom}), rotator.transformPoint({rect.left, rect.bottom})});
}

TRect turnedRectBounds(const TRect& rect, int angle) {
    if (!isTurned(angle)) return rect;
    const QRect box = turnedRectOutline(rect, angle).boundingRect();
    // The right and bottom are QRect's inclusive right() and bottom(), i.e. left + width − 1.
    return {box.left(), box.top(), box.left() + box.width() - 1, box.top() + box.height() - 1};
}

bool turnedRectContains(const TRect& rect, int angle, QPoint point) {
    if (!isTurned(angle))
        return point.x() >= rect.left && point.x() < rect.right && point.y() >= rect.top && point.y() < rect.bottom;
    // A turned rectangle is convex, so the odd-even fill rule gives plain inside/outside.
    return turnedRectOutline(rect, angle).containsPoint(point, Qt::OddEvenFill);
}

QSize turnedRectExtent(const TRect& rect, int angle, int width, int height) {
    if (!isTurned(angle)) return {width, height};
    const TRect bounds = turnedRectBounds(rect, angle);
    // Example: a stored width of 100, a visual width of 141 and a wanted width of 282 give 200. A
    // visual size of 0 keeps the stored size and avoids dividing by zero.
    const auto scaled = [](int size, int wanted, int visual) { return visual == 0 ? size : mulDiv(size, wanted, visual); };
    return {scaled(rectWidth(rect), width, rectWidth(bounds)), scaled(rectHeight(rect), height, rectHeight(bounds))};
}

}  // namespace poremi
