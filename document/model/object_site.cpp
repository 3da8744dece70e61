/*
 * Keeps a site's back-to-front list of draw objects and the two-way link between that list and
 * each object's site_ pointer. It passes handle, drag and property-edit requests to the designers
 * of the editing context. The orderChanged hook tells the widget when the list changes.
 */
#include "document/model/object_site.h"

#include "document/model/draw_object.h"
#include "document/model/editor_context.h"

#include <algorithm>

namespace poremi {

ObjectSite::ObjectSite(TComponent* owner) : TComponent(owner) {}

ObjectSite::~ObjectSite() {
    // Cleared so that no object keeps a pointer to the destroyed site.
    for (TDrawObject* object : objects_) object->site_ = nullptr;
    objects_.clear();
}

EditorContext& ObjectSite::editor() const {
    // setEditor must be called before any edit request; this check runs only in debug builds.
    Q_ASSERT_X(editor_, "ObjectSite::editor", "an editing site is given its context by its owner");
    return *editor_;
}

void ObjectSite::showHandles(TDrawObject& object) { editor().designers().showHandles(object); }

void ObjectSite::beginDrag(TDrawObject& object, int handle) { editor().designers().beginDrag(object, handle); }

bool ObjectSite::editObject(TDrawObject& object) {
    EditorContext& context = editor();
    if (!context.designers().edit(object, context.history())) return false;
    if (objectEdited) objectEdited(object);
    return true;
}

qsizetype ObjectSite::indexOf(const TDrawObject& object) const {
    const auto found = std::ranges::find(objects_, &object);
    return found == objects_.end() ? -1 : found - objects_.begin();
}

void ObjectSite::addDrawObject(TDrawObject& object) {
    // Adding an object twice to the same site does nothing, so it is never listed twice.
    if (object.site_ == this) return;
    if (object.site_) object.site_->removeDrawObject(object);
    objects_.push_back(&object);
    object.site_ = this;
    object.updateControlBounds();
    object.joinedSite();
    object.bringToFrontInLayer();
    setModified(true);
    orderChanged();
}

void ObjectSite::removeDrawObject(TDrawObject& object) {
    if (object.site_ != this) return;
    // Unlike adding, removal does not mark the site modified.
    std::erase(objects_, &object);
    object.site_ = nullptr;
    orderChanged();
}

std::vector<TDrawObject*> ObjectSite::selection() const {
    std::vector<TDrawObject*> selected;
    std::ranges::copy_if(objects_, std::back_inserter(selected), [](const TDrawObject* o) { return o->isSelected(); });
    return selected;
}

void ObjectSite::deselectAll() {
    for (TDrawObject* object : selection()) object->setSelected(false);
}

void ObjectSite::moveDrawObject(TDrawObject& object, qsizetype index) {
    const qsizetype from = indexOf(object);
    if (from < 0 || from == index) return;
    // The index counts positions after the removal: with [A, B, C], moving A to 2 gives [B, C, A].
    objects_.erase(objects_.begin() + from);
    objects_.insert(objects_.begin() + index, &object);
    orderChanged();
}

}  // namespace poremi
