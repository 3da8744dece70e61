/*
 * Components form an ownership tree. Each owner keeps its children in insertion order plus an
 * index keyed by case-folded name, and its destructor frees the children. setName, insertComponent
 * and removeComponent keep the index in step with the child list. Non-empty names must be unique
 * among one owner's children, while empty names are never indexed.
 */
#include "document/stream/component.h"

#include "document/stream/class_declaration.h"
#include "document/stream/stream_error.h"

#include <algorithm>

namespace poremi {

const ClassInfo& TComponent::staticClassInfo() {
    static const ClassInfo info = describeClass<TComponent, TPersistent>("TComponent", [](auto& c) {
        c.integer("Tag", &TComponent::tag, &TComponent::setTag).defaultValue(0);
    });
    return info;
}

TComponent::TComponent(TComponent* owner) {
    // Joining the owner here runs before any derived constructor, while the name is still empty,
    // so the duplicate check cannot match.
    if (owner) owner->insertComponent(this);
}

TComponent::~TComponent() {
    while (!components_.empty()) delete components_.back();
    if (owner_) owner_->removeComponent(this);
}

namespace {
QString nameKey(QStringView name) { return name.toString().toCaseFolded(); }
}  // namespace

void TComponent::setName(const QString& name) {
    if (owner_) {
        // Renaming to the current name in any letter case passes, because the only match is this
        // component itself.
        if (TComponent* same = owner_->findComponent(name); same && same != this) stream_error::duplicateName(name);
        // The old key is removed before the new one is inserted, so the index never holds two
        // entries for one component.
        if (!name_.isEmpty()) owner_->byName_.remove(nameKey(name_));
        if (!name.isEmpty()) owner_->byName_.insert(nameKey(name), this);
    }
    name_ = name;
}

TComponent* TComponent::findComponent(QStringView name) const {
    // Empty names never match, since they are never put in the index.
    return name.isEmpty() ? nullptr : byName_.value(nameKey(name));
}

void TComponent::insertComponent(TComponent* component) {
    if (TComponent* same = findComponent(component->name_); same && same != component)
        stream_error::duplicateName(component->name_);
    // A component moved from another owner is detached there first, so it is listed under one
    // owner only.
    if (component->owner_) component->owner_->removeComponent(component);
    components_.push_back(component);
    if (!component->name_.isEmpty()) byName_.insert(nameKey(component->name_), component);
    component->owner_ = this;
}

void TComponent::removeComponent(TComponent* component) {
    // From the back: components are mostly freed in reverse order.
    auto found = std::find(components_.rbegin(), components_.rend(), component);
    if (found == components_.rend()) return;
    // std::next(found).base() turns the reverse iterator into a forward iterator to the same
    // element.
    components_.erase(std::next(found).base());
    if (!component->name_.isEmpty()) byName_.remove(nameKey(component->name_));
    component->owner_ = nullptr;
}

void TComponent::getChildren(const std::function<void(TComponent&)>& yield) const {
    for (TComponent* c : components_) yield(*c);
}

}  // namespace poremi
