/*
 * Collection items are made through the collection's item class descriptor and owned by unique
 * pointers in list order. Each item keeps a back-pointer to its collection, so it can find its
 * index by a linear search.
 */
#include "document/stream/collection.h"

#include "document/stream/class_declaration.h"
#include "document/stream/stream_error.h"

namespace poremi {

const ClassInfo& TCollectionItem::staticClassInfo() {
    static const ClassInfo info = describeClass<TCollectionItem, TPersistent>("TCollectionItem");
    return info;
}

const ClassInfo& TCollection::staticClassInfo() {
    static const ClassInfo info = describeClass<TCollection, TPersistent>("TCollection");
    return info;
}

// An item that belongs to no collection reports -1.
qsizetype TCollectionItem::index() const { return collection_ ? collection_->indexOf(*this) : -1; }

TCollection::TCollection(const ClassInfo& itemClass) : itemClass_(itemClass) {}

TCollection::~TCollection() = default;

qsizetype TCollection::indexOf(const TCollectionItem& item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == &item) return qsizetype(i);
    return -1;
}

TCollectionItem& TCollection::add() { return insert(count()); }

TCollectionItem& TCollection::insert(qsizetype index) {
    std::unique_ptr<TPersistent> made = itemClass_.create();
    // The list takes ownership only after the cast succeeds. Until then, `made` frees the object
    // if control leaves the function.
    auto* item = dynamic_cast<TCollectionItem*>(made.get());
    if (!item) stream_error::invalidCast();
    made.release();
    std::unique_ptr<TCollectionItem> owned(item);
    items_.insert(items_.begin() + index, std::move(owned));
    // The back-pointer is set only after the item is in the list, so index() finds it.
    item->collection_ = this;
    return *item;
}

void TCollection::remove(qsizetype index) { items_.erase(items_.begin() + index); }

void TCollection::clear() { items_.clear(); }

void TCollection::assign(const TPersistent& source) {
    // Self-assignment returns early because clear() would otherwise destroy the very items being
    // copied.
    if (&source == this) return;
    const auto* other = dynamic_cast<const TCollection*>(&source);
    if (!other) stream_error::invalidCast();
    clear();
    // Each copy is a fresh item of this collection's item class, filled by that item's own assign
    // from the matching source item.
    for (const auto& item : other->items_) add().assign(*item);
}

}  // namespace poremi
