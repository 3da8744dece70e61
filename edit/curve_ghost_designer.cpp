/*
 * Supplies handles and drag ghosts for objects that expose the curve interface on a widget draw
 * site, and registers this designer alongside the line and text designers. showHandles puts three
 * pivots on the site, at the start, the end and the apex. When a drag later begins on one of those
 * handle indices, or on a move or create handle, beginDrag picks the matching ghost and hands it
 * to the site's ghost list, which runs the drag from there.
 */
#include "edit/curve_ghost_designer.h"

#include "document/model/draw_object.h"
#include "document/model/property_interfaces.h"
#include "edit/curve_ghost.h"
#include "edit/draw_site.h"
#include "edit/ghost.h"
#include "edit/line_ghost_designer.h"
#include "edit/text_ghost_designer.h"

namespace poremi {

bool CurveGhostDesigner::showHandles(TDrawObject& object) {
    TDrawSite* site = drawSiteOf(object);
    const IDOCurve* curve = curveOf(object);
    // Returning false lets the designer list offer the object to another designer: objects without
    // a widget site or without the curve interface get no handles here.
    if (!site || !curve) return false;
    const bool movable = object.movable();
    // Unmovable objects still get all three handles, but with the arrow cursor, so the pointer
    // shows no drag.
    const QCursor along(movable ? Qt::SizeHorCursor : Qt::ArrowCursor);
    site->addPivot({&object, handle::curveStart, PivotKind::Label, curve->startPoint(), along});
    site->addPivot({&object, handle::curveEnd, PivotKind::Label, curve->endPoint(), along});
    site->addPivot({&object, handle::curveApex, PivotKind::Bulge, curve->apex(), QCursor(movable ? Qt::SizeVerCursor : Qt::ArrowCursor)});
    return true;
}

bool CurveGhostDesigner::beginDrag(TDrawObject& object, int h) {
    TDrawSite* site = drawSiteOf(object);
    if (!site || !curveOf(object)) return false;
    std::unique_ptr<TGhost> ghost;
    if (h == handle::move) ghost = std::make_unique<TMoveGhost>(object, site->moveOptions);
    else if (h == handle::create) ghost = std::make_unique<TCurveCreateGhost>(object, site->wasModifiedBeforeAdding(object));
    else if (h == handle::curveStart || h == handle::curveEnd || h == handle::curveApex)
        ghost = std::make_unique<TCurveGhost>(object, h, site->moveOptions);
    // Any other handle index leaves no ghost, and false tells the caller that this designer did
    // not take the drag.
    if (!ghost) return false;
    site->ghosts().addGhost(std::move(ghost));
    return true;
}

void registerArcDesigners(TDODesignerList& designers) {
    designers.registerDesigner(std::make_shared<LineGhostDesigner>());
    designers.registerDesigner(std::make_shared<CurveGhostDesigner>());
    designers.registerDesigner(std::make_shared<TextGhostDesigner>());
}

}  // namespace poremi
