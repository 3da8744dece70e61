#pragma once
// A list of draw objects that owns them: they are freed with the list unless handed over.
// The stream and site code take its TDOList, which keeps the objects without owning them.

#include "document/model/object_list.h"

#include <memory>
#include <vector>

namespace poremi {

class TDrawObject;

class OwnedObjectList {
public:
    OwnedObjectList() = default;
    ~OwnedObjectList();
    OwnedObjectList(OwnedObjectList&& other) noexcept;
    OwnedObjectList& operator=(OwnedObjectList&& other) noexcept;
    OwnedObjectList(const OwnedObjectList&) = delete;
    OwnedObjectList& operator=(const OwnedObjectList&) = delete;

    // The objects, still owned here; what is read into it becomes owned here too.
    TDOList& list() { return list_; }
    const TDOList& list() const { return list_; }

    qsizetype count() const { return list_.count(); }
    TDrawObject* item(qsizetype index) const { return list_.item(index); }
    const std::vector<TDrawObject*>& items() const { return list_.items(); }
    void add(std::unique_ptr<TDrawObject> object);

    // Hands the first object over (the list must not be empty). Handing objects over one at a
    // time keeps those not yet taken owned here if a hand-over fails.
    std::unique_ptr<TDrawObject> takeFirst();
    // Hands every object over to the caller; the list is empty afterwards.
    std::vector<TDrawObject*> release();
    // Frees every object.
    void clear();

private:
    TDOList list_;
};

}  // namespace poremi
