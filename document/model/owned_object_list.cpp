/*
 * Owns draw objects through a TDOList and frees them on clear or destruction unless they were
 * handed out first.
 */
#include "document/model/owned_object_list.h"

#include "document/model/draw_object.h"

namespace poremi {

OwnedObjectList::~OwnedObjectList() { clear(); }

OwnedObjectList::OwnedObjectList(OwnedObjectList&& other) noexcept : list_(std::move(other.list_)) {
    // The source is emptied so that its destructor frees nothing.
    other.list_.clear();
}

OwnedObjectList& OwnedObjectList::operator=(OwnedObjectList&& other) noexcept {
    // Without this check, self-assignment would free the objects it keeps.
    if (this == &other) return *this;
    clear();
    list_ = std::move(other.list_);
    other.list_.clear();
    return *this;
}

void OwnedObjectList::add(std::unique_ptr<TDrawObject> object) {
    // The pointer is stored before release, so if adding fails the unique_ptr still frees the
    // object.
    list_.add(object.get());
    object.release();
}

std::unique_ptr<TDrawObject> OwnedObjectList::takeFirst() {
    std::unique_ptr<TDrawObject> first(list_.item(0));
    list_.removeAt(0);
    return first;
}

std::vector<TDrawObject*> OwnedObjectList::release() {
    std::vector<TDrawObject*> objects = list_.items();
    list_.clear();
    return objects;
}

void OwnedObjectList::clear() {
    // Released first, so that an object's destructor never sees itself in the list.
    for (TDrawObject* object : release()) delete object;
}

}  // namespace poremi
