/*
 * Covers moving one end point of an object that has two, with the dragged point snapped, and
 * drawing a new line outward from the press point. It also holds the helpers that end an
 * interactive creation: recording the object as added, or taking an unfinished one off its site.
 */
#include "edit/line_ghost.h"

#include "document/model/editor_context.h"
#include "document/model/draw_interfaces.h"
#include "document/model/draw_object.h"
#include "document/model/object_actions.h"
#include "edit/draw_site.h"
#include "edit/pivot.h"

namespace poremi {

void finishCreatedObject(TDrawObject& object, TActionList& history) {
    object.setVisible(true);
    object.setSelected(true);
    history.addAction(std::make_unique<TDOAddAction>(object));
}

void discardCreatedObject(TDrawObject& object, bool siteWasModified) {
    ObjectSite* owner = object.site();
    // The object leaves its site before it is deleted. The site's Modified is then put back to its
    // value from before the object was added.
    if (owner) owner->removeDrawObject(object);
    delete &object;
    if (owner) owner->setModified(siteWasModified);
}

TLineGhost::TLineGhost(TDrawObject& object, int handle, QString caption) : TUniversalGhost(object, handle, std::move(caption)) {
    // The dragged end's position becomes the base that offsets are added to. For an object without
    // end points it stays (0,0), and move then does nothing.
    if (const auto* line = dynamic_cast<const IDOLinePoints*>(&object))
        p0_ = handle == handle::lineStart ? line->startPoint() : line->endPoint();
}

void TLineGhost::move(Qt::KeyboardModifiers modifiers, QPoint offset) {
    auto* line = dynamic_cast<IDOLinePoints*>(&ghostObject());
    if (!object() || !line) return;
    QPoint p = p0_ + offset;
    // A zero offset is not snapped, so a press without movement puts the point back exactly where
    // it was.
    if (offset != QPoint()) {
        const SnapOffset snapped = site().snap(std::span(&p, 1), modifiers);
        p += QPoint(snapped.dx.value_or(0), snapped.dy.value_or(0));
    }
    resetGhost();
    if (handle() == handle::lineStart) line->setStartPoint(p);
    else line->setEndPoint(p);
}

TLineCreateGhost::TLineCreateGhost(TDrawObject& object, bool siteWasModified)
    : TLineGhost(object, handle::lineEnd, QString()), siteWasModified_(siteWasModified) {}

void TLineCreateGhost::begin(QPoint start) {
    TUniversalGhost::begin(start);
    // The existing selection is dropped, so only the new object is selected when the drag
    // finishes.
    site().deselectAll();
    // The real object and the ghost object both collapse to the press point, so the line grows
    // from zero length.
    for (TDrawObject* each : {object(), &ghostObject()}) {
        if (auto* line = dynamic_cast<IDOLinePoints*>(each)) {
            line->setStartPoint(start);
            line->setEndPoint(start);
        }
    }
    // Replaces the base taken in the constructor: the end now follows the pointer from the press
    // point.
    setStartPointOfDrag(start);
}

void TLineCreateGhost::finish(Qt::KeyboardModifiers) {
    TDrawObject* target = object();
    if (!target) return;
    // The drawn line is applied to the object before it is shown, selected and recorded as added.
    apply(QString());
    finishCreatedObject(*target, site().editor().history());
}

void TLineCreateGhost::abandon() {
    if (TDrawObject* target = object()) discardCreatedObject(*target, siteWasModified_);
}

}  // namespace poremi
