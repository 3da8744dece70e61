/*
 * Helpers shared by the shape objects. They fill a region by clipping a colour spec's paint to a
 * path, and turn a path into the area a pen of a given width would cover. They also test whether a
 * point lies in an area, convert device pixels to document units through an object's site, and
 * round a float rectangle outward to whole edges.
 */
#include "objects/shape_paint.h"

#include "document/model/draw_object.h"
#include "document/model/object_site.h"
#include "render/raster/fill_color.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPathStroker>
#include <algorithm>
#include <cmath>

namespace poremi {

void paintThroughClip(QPainter& painter, const QPainterPath& clip, const TColorSpec& fill, const TRect& bounds) {
    // An empty clip would let nothing through, so no state is saved or painted.
    if (clip.isEmpty()) return;
    painter.save();
    painter.setClipPath(clip, Qt::IntersectClip);
    fill.paint(painter, bounds.toQRect());
    painter.restore();
}

QPainterPath widenedPath(const QPainterPath& path, int width, Qt::PenCapStyle cap, Qt::PenJoinStyle join) {
    QPainterPathStroker stroker;
    // Widths below 1 become 1, so a zero-width request still yields a thin area rather than
    // nothing.
    stroker.setWidth(std::max(width, 1));
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(join);
    QPainterPath widened = stroker.createStroke(path);
    // Winding fill keeps places where the stroke overlaps itself, at joins or crossings, inside
    // the area instead of cancelling out.
    widened.setFillRule(Qt::WindingFill);
    return widened;
}

// simplified() merges overlapping subpaths first, so points in an overlap still count as covered
// whatever the fill rule.
bool covers(const QPainterPath& area, QPoint point) { return area.simplified().contains(QPointF(point)); }

int sitePixelsInUnits(const TDrawObject& object, int pixels, int offSite) {
    const ObjectSite* site = object.site();
    if (!site) return offSite;
    // Maps pixels device pixels along x to logical units at the site's resolution, never less than
    // 1; with no site the caller's offSite value is returned as it is.
    return std::max(1, site->scaler().devToLogPoint(site->resolution(), QPoint(pixels, 0)).x());
}

TRect enclosingRect(const QRectF& area) {
    // Clamping to the int32 range before the cast keeps huge coordinates from overflowing the
    // conversion.
    const auto edge = [](double v) { return static_cast<std::int32_t>(std::clamp(v, -2147483648.0, 2147483647.0)); };
    // Floor on left and top and ceiling on right and bottom make the result contain the area, e.g.
    // 1.2..3.5 becomes 1..4.
    return {edge(std::floor(area.left())), edge(std::floor(area.top())), edge(std::ceil(area.right())),
            edge(std::ceil(area.bottom()))};
}

}  // namespace poremi
