/*
 * Gives objects described by a rectangle (IDORect) their handles on a draw site, and starts the
 * ghost that a press on a handle asks for. showHandles places the eight handles at the rectangle's
 * points, turned about its centre by the object's angle. When the object can turn, handles 2 and 5
 * become turning handles. beginDrag maps the pressed handle number to a move, create, resize or
 * turn ghost and gives it to the site's ghost list. registerSiteDesigners adds this designer, then
 * the arc designers.
 */
#include "edit/rect_ghost_designer.h"

#include "document/model/draw_interfaces.h"
#include "document/model/property_interfaces.h"
#include "document/model/draw_object.h"
#include "edit/curve_ghost_designer.h"
#include "edit/draw_site.h"
#include "edit/ghost.h"
#include "edit/move_ghost.h"
#include "edit/rect_ghost.h"
#include "edit/turning.h"

namespace poremi {

bool RectGhostDesigner::showHandles(TDrawObject& object) {
    TDrawSite* site = drawSiteOf(object);
    const auto* rect = dynamic_cast<const IDORect*>(&object);
    if (!site || !rect) return false;
    // The interface gives width and height, but the handle points need right and bottom: left 10
    // with width 30 gives right 40.
    const TRect r{rect->left(), rect->top(), rect->left() + rect->width(), rect->top() + rect->height()};
    const auto* turning = dynamic_cast<const IDOAngle*>(&object);
    const int angle = turning ? turning->angle() : 0;
    // Indexed by handle number, in the same order as rectHandlePoint: diagonal cursors at the
    // corners 0/7 and 2/5, horizontal at 1/6, vertical at 3/4.
    static constexpr Qt::CursorShape cursors[8] = {Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
                                                   Qt::SizeVerCursor,   Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor};
    for (int h = 0; h < 8; ++h) {
        TPivot pivot{&object, h, PivotKind::Label, turnPoint(rectHandlePoint(r, h), rectCenter(r), angle), QCursor(cursors[h])};
        // On an object that turns, the bottom-left and top-right corners turn it instead, so it
        // can only be resized from the other six handles.
        if (turning && (h == 2 || h == 5)) {
            pivot.index = handle::rotate;
            pivot.kind = PivotKind::Rotate;
            pivot.cursor = rotationCursor();
        }
        // An object that cannot move still shows its handles, but with the plain arrow.
        if (!object.movable()) pivot.cursor = Qt::ArrowCursor;
        site->addPivot(pivot);
    }
    return true;
}

bool RectGhostDesigner::beginDrag(TDrawObject& object, int h) {
    TDrawSite* site = drawSiteOf(object);
    if (!site || !dynamic_cast<IDORect*>(&object)) return false;
    std::unique_ptr<TGhost> ghost;
    if (h == handle::move)
        ghost = std::make_unique<TMoveGhost>(object, site->moveOptions);
    else if (h == handle::create)
        ghost = std::make_unique<TRectCreateGhost>(object, site->wasModifiedBeforeAdding(object));
    else if (h >= 0 && h <= 7)
        ghost = std::make_unique<TRectGhost>(object, h);
    else if (h == handle::rotate && dynamic_cast<IDOAngle*>(&object))
        ghost = std::make_unique<TRotateGhost>(object);
    // Any other handle number, or a turn handle on an object without an angle, starts nothing and
    // returns false.
    if (!ghost) return false;
    site->ghosts().addGhost(std::move(ghost));
    return true;
}

void registerSiteDesigners(TDODesignerList& designers) {
    designers.registerDesigner(std::make_shared<RectGhostDesigner>());
    registerArcDesigners(designers);
}

}  // namespace poremi
