/*
 * Draws the hatched brush styles by building one square tile of side hatchSpacing, choosing each
 * pixel with isHatchPixel, and filling a rectangle with that tile in device pixels. Because the
 * fill runs in device units, the line width and spacing stay the same under any painter transform.
 */
#include "render/raster/hatch.h"

#include "render/raster/canvas_guards.h"

#include <QtGui/QPainter>

namespace poremi {

bool isHatchPixel(TBrushStyle style, int x, int y)
{
    // The double modulo keeps negative coordinates on the same grid: x = -1 gives ((-1 % s) + s) %
    // s = s - 1, so the pattern continues left of the origin instead of mirroring.
    const int px = ((x % hatchSpacing) + hatchSpacing) % hatchSpacing;
    const int py = ((y % hatchSpacing) + hatchSpacing) % hatchSpacing;
    const bool horizontal = py == 0, vertical = px == 0;
    // On one tile the forward diagonal runs from (0,0) to (s-1,s-1) and the backward one from
    // (s-1,0) to (0,s-1).
    const bool forward = px == py, backward = px + py == hatchSpacing - 1;
    switch (style) {
    case TBrushStyle::bsHorizontal: return horizontal;
    case TBrushStyle::bsVertical: return vertical;
    case TBrushStyle::bsFDiagonal: return forward;
    case TBrushStyle::bsBDiagonal: return backward;
    case TBrushStyle::bsCross: return horizontal || vertical;
    case TBrushStyle::bsDiagCross: return forward || backward;
    case TBrushStyle::bsSolid: return true;
    case TBrushStyle::bsClear: return false;
    }
    return false;
}

QImage hatchTile(TBrushStyle style, QRgb color)
{
    QImage tile(hatchSpacing, hatchSpacing, QImage::Format_ARGB32);
    for (int y = 0; y < hatchSpacing; ++y)
        for (int x = 0; x < hatchSpacing; ++x)
            tile.setPixel(x, y, isHatchPixel(style, x, y) ? (color | 0xFF000000u) : 0u);
    return tile;
}

void paintHatch(QPainter& painter, const QRect& rect, TBrushStyle style, QRgb color)
{
    if (rect.isEmpty() || style == TBrushStyle::bsClear)
        return;
    // The rectangle is mapped to device space before the painter switches to device units;
    // toAlignedRect rounds outward to whole pixels.
    const QRect device = painter.combinedTransform().mapRect(QRectF(rect)).toAlignedRect();
    CanvasSaver saver(painter, true);
    CoordinateMap map(painter);
    map.useDeviceUnits();
    // With the brush origin at device (0,0), neighbouring fills share one grid and their lines
    // meet.
    painter.setBrushOrigin(0, 0);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(device, QBrush(hatchTile(style, color)));
}

}  // namespace poremi
