/*
 * Gives objects with two end points a handle at each end. A drag on the object or on one of those
 * handles becomes the matching ghost on the object's draw site: a move, a creation, or a stretch
 * of one end. Objects not on a draw site, or without end points, get neither handles nor ghosts.
 */
#include "edit/line_ghost_designer.h"

#include "document/model/draw_interfaces.h"
#include "document/model/draw_object.h"
#include "edit/draw_site.h"
#include "edit/ghost.h"
#include "edit/line_ghost.h"
#include "edit/move_ghost.h"

namespace poremi {

bool LineGhostDesigner::showHandles(TDrawObject& object) {
    TDrawSite* site = drawSiteOf(object);
    const auto* line = dynamic_cast<const IDOLinePoints*>(&object);
    if (!site || !line) return false;
    // The cursor over an end shows a cross only when the object can be moved.
    const QCursor cursor(object.movable() ? Qt::CrossCursor : Qt::ArrowCursor);
    site->addPivot({&object, handle::lineStart, PivotKind::Label, line->startPoint(), cursor});
    site->addPivot({&object, handle::lineEnd, PivotKind::Label, line->endPoint(), cursor});
    return true;
}

bool LineGhostDesigner::beginDrag(TDrawObject& object, int h) {
    TDrawSite* site = drawSiteOf(object);
    if (!site || !dynamic_cast<IDOLinePoints*>(&object)) return false;
    std::unique_ptr<TGhost> ghost;
    // The creation ghost gets the site's Modified from before the object was added, so an
    // abandoned line can put it back.
    if (h == handle::move) ghost = std::make_unique<TMoveGhost>(object, site->moveOptions);
    else if (h == handle::create) ghost = std::make_unique<TLineCreateGhost>(object, site->wasModifiedBeforeAdding(object));
    else if (h == handle::lineStart || h == handle::lineEnd) ghost = std::make_unique<TLineGhost>(object, h);
    // Any other handle starts no ghost and reports false.
    if (!ghost) return false;
    site->ghosts().addGhost(std::move(ghost));
    return true;
}

}  // namespace poremi
