#pragma once
// Collections: an owned list of items of one item class, written as one collection value.

#include "document/stream/persistent.h"

#include <memory>
#include <vector>

namespace poremi {

class TCollection;

class TCollectionItem : public TPersistent {
    POREMI_PERSISTENT(TCollectionItem)
public:
    TCollection* collection() const { return collection_; }
    qsizetype index() const;

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
};

class TCollection : public TPersistent {
    POREMI_PERSISTENT(TCollection)
public:
    // itemClass must derive from TCollectionItem and be constructible.
    explicit TCollection(const ClassInfo& itemClass);
    ~TCollection() override;

    const ClassInfo& itemClass() const { return itemClass_; }
    qsizetype count() const { return qsizetype(items_.size()); }
    TCollectionItem& item(qsizetype index) const { return *items_[std::size_t(index)]; }
    qsizetype indexOf(const TCollectionItem& item) const;

    TCollectionItem& add();
    // A new item at index (0 … count()), moving the later items one place down.
    TCollectionItem& insert(qsizetype index);
    void remove(qsizetype index);
    void clear();

    // Replaces the items by copies of the source's items.
    void assign(const TPersistent& source) override;

private:
    const ClassInfo& itemClass_;
    std::vector<std::unique_ptr<TCollectionItem>> items_;
};

// A collection of one item type, with typed access.
template <class Item>
class CollectionOf : public TCollection {
public:
    CollectionOf() : TCollection(Item::staticClassInfo()) {}
    Item& add() { return static_cast<Item&>(TCollection::add()); }
    Item& insert(qsizetype index) { return static_cast<Item&>(TCollection::insert(index)); }
    Item& operator[](qsizetype index) const { return static_cast<Item&>(item(index)); }
};

}  // namespace poremi
