/*
 * Dispatches drawing-tool requests to registered designers and supplies the default creating
 * designer. Each TDODesignerList call walks a newest-first copy of the list and stops at the first
 * designer that returns true or an object; TDODesigner's defaults return false or null, so a
 * designer only claims what it overrides. TLOCreator builds the object from the class registry,
 * then drives its placement: insertion on the site, an optional first edit, then either a user
 * drag or fitting, recording and selection.
 */
#include "document/model/designer.h"

#include "document/model/draw_object.h"
#include "document/model/object_site.h"
#include "document/model/editor_context.h"
#include "document/model/object_actions.h"
#include "document/model/object_placement.h"
#include "document/stream/class_registry.h"

#include <algorithm>

namespace poremi {

bool TDODesigner::createObject(ObjectSite&, const ObjectTool&) { return false; }
std::unique_ptr<TDrawObject> TDODesigner::createInstance(const ObjectTool&) { return nullptr; }
bool TDODesigner::edit(TDrawObject&, TActionList&, bool&) { return false; }
bool TDODesigner::showHandles(TDrawObject&) { return false; }
bool TDODesigner::beginDrag(TDrawObject&, int) { return false; }

void TDODesignerList::registerDesigner(std::shared_ptr<TDODesigner> designer) {
    if (designer) designers_.push_back(std::move(designer));
}

void TDODesignerList::unregisterDesigner(const TDODesigner& designer) {
    std::erase_if(designers_, [&](const std::shared_ptr<TDODesigner>& d) { return d.get() == &designer; });
}

bool TDODesignerList::createObject(ObjectSite& site, const ObjectTool& tool) {
    // any_of stops at the first designer that reports true, so older designers are not asked.
    return std::ranges::any_of(newestFirst(), [&](const auto& d) { return d->createObject(site, tool); });
}

std::unique_ptr<TDrawObject> TDODesignerList::createInstance(const ObjectTool& tool) {
    for (const auto& designer : newestFirst())
        if (std::unique_ptr<TDrawObject> object = designer->createInstance(tool)) return object;
    return nullptr;
}

bool TDODesignerList::edit(TDrawObject& object, TActionList& history) {
    for (const auto& designer : newestFirst()) {
        bool cancelled = false;
        // A designer that does not handle the object returns false and the next is asked; one that
        // handles it ends the search even when the user cancelled.
        if (!designer->edit(object, history, cancelled)) continue;
        if (cancelled) return false;
        if (ObjectSite* site = object.site()) site->refreshHandles();
        return true;
    }
    return false;
}

bool TDODesignerList::showHandles(TDrawObject& object) {
    return std::ranges::any_of(newestFirst(), [&](const auto& d) { return d->showHandles(object); });
}

bool TDODesignerList::beginDrag(TDrawObject& object, int handle) {
    return std::ranges::any_of(newestFirst(), [&](const auto& d) { return d->beginDrag(object, handle); });
}

bool TLOCreator::createObject(ObjectSite& site, const ObjectTool& tool) {
    EditorContext& editor = site.editor();
    TDODesignerList& designers = editor.designers();
    std::unique_ptr<TDrawObject> made = designers.createInstance(tool);
    if (!made) return false;
    made->prepareForTool(tool.toolName, site);
    // The raw pointer goes to the site's component list; here only the cancelled first edit below
    // frees it.
    TDrawObject* object = made.release();
    site.insertComponent(object);
    site.clearGhosts();
    // When an objectAdded handler is set it is called, and the object is left unselected
    // afterwards.
    if (site.objectAdded) {
        site.objectAdded(*object);
        object->setSelected(false);
    }
    site.setSiteCursor(Qt::ArrowCursor);
    // A cancelled or unhandled first edit frees the object but still returns true, since the tool
    // did make one.
    if (tool.editedFirst && !designers.edit(*object, editor.history())) {
        delete object;
        return true;
    }
    object->setCursor(Qt::PointingHandCursor);
    site.addDrawObject(*object);
    if (tool.drawnByUser) {
        object->setVisible(false);
        site.setSiteCursor(Qt::CrossCursor);
        // Handle -2 starts a creating drag; the object stays hidden while the user draws it with
        // the cross cursor, and no add action is recorded here.
        site.beginDrag(*object, -2);
    } else {
        // Only selectable objects are fitted to the site's logical size and centred on the visible
        // centre.
        if (object->selectable()) fitNewObject(*object, site.logicalSize(), site.visibleCentre());
        editor.history().addAction(std::make_unique<TDOAddAction>(*object));
        if (object->selectable()) {
            site.deselectAll();
            object->setSelected(true);
            site.showHandles(*object);
        }
    }
    if (site.toolFinished) site.toolFinished();
    return true;
}

std::unique_ptr<TDrawObject> TLOCreator::createInstance(const ObjectTool& tool) {
    const ClassInfo* info = ClassRegistry::instance().find(tool.className);
    // An unknown class name or a class that cannot be created gives null, so the next designer may
    // be asked.
    if (!info || !info->canCreate()) return nullptr;
    std::unique_ptr<TPersistent> made = info->create();
    auto* object = dynamic_cast<TDrawObject*>(made.get());
    if (!object) return nullptr;
    // The cast succeeded, so ownership passes to the TDrawObject pointer; on the failure paths
    // above, made frees a non-draw object.
    made.release();
    return std::unique_ptr<TDrawObject>(object);
}

}  // namespace poremi
