/*
 * Chooses the handles for text on a draw site. Nothing is shown here when the object has no site,
 * is not a rectangle, or is arc text that is already bent. Otherwise it gets the rectangle
 * designer's handles, and straight arc text also gets a bulge pivot at the rectangle's centre.
 */
#include "edit/text_ghost_designer.h"

#include "document/model/draw_interfaces.h"
#include "document/model/draw_object.h"
#include "document/model/property_interfaces.h"
#include "edit/curve_ghost.h"
#include "edit/draw_site.h"
#include "edit/pivot.h"
#include "render/geometry/arc.h"

namespace poremi {

bool TextGhostDesigner::showHandles(TDrawObject& object) {
    TDrawSite* site = drawSiteOf(object);
    const auto* rect = dynamic_cast<const IDORect*>(&object);
    if (!site || !rect) return false;
    const IDOCurve* curve = curveOf(object);
    // A sagitta of 0 through start, apex and end means the three points lie on a line, so the arc
    // is still straight.
    if (curve && sagittaFrom3(curve->startPoint(), curve->apex(), curve->endPoint()) != 0) return false;
    if (!rectHandles_.showHandles(object)) return false;
    if (curve) {
        const TRect r{rect->left(), rect->top(), rect->left() + rect->width(), rect->top() + rect->height()};
        site->addPivot({&object, handle::curveApex, PivotKind::Bulge, rectCenter(r), QCursor(object.movable() ? Qt::SizeVerCursor : Qt::ArrowCursor)});
    }
    return true;
}

}  // namespace poremi
