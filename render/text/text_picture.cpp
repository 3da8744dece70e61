/*
 * Turns a laid-out text into paths on a stroke: each glyph's outline is mapped by its own
 * transform, then, on request, each bar is added as a closed polygon.
 */
#include "render/text/text_picture.h"

#include "render/geometry/stroke.h"

namespace poremi {

void TextPicture::appendTo(TStroke& stroke, bool decorations) const {
    for (const PlacedGlyph& placed : glyphs) stroke.appendPath(placed.transform.map(placed.face->outline(placed.glyph)));
    if (decorations)
        for (const QPolygonF& bar : bars) {
            QPainterPath path;
            path.addPolygon(bar);
            path.closeSubpath();
            stroke.appendPath(path);
        }
}

}  // namespace poremi
