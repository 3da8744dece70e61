/*
 * Builds each class's flattened property list from its base's list plus its own declarations.
 * Ancestry checks walk the base chain, property lookups scan that list ignoring case, and one
 * prototype instance is made lazily through the factory.
 */
#include "document/stream/class_info.h"

#include "document/stream/persistent.h"

namespace poremi {

ClassInfo::ClassInfo(QString name, const ClassInfo* base, Factory factory, bool isComponent,
                       std::vector<PropertyInfo> ownProperties)
    : name_(std::move(name)), base_(base), factory_(std::move(factory)), isComponent_(isComponent),
      own_(std::move(ownProperties)) {
    // Copying the base's pointers first keeps base properties in front. The pointers aim into the
    // own_ vectors of this class and its bases, which are never resized after construction.
    if (base_) properties_ = base_->properties_;
    for (const PropertyInfo& property : own_) {
        auto same = std::find_if(properties_.begin(), properties_.end(), [&](const PropertyInfo* p) {
            return p->name.compare(property.name, Qt::CaseInsensitive) == 0;
        });
        // A name already present, compared ignoring case, is overwritten in place. So "tag"
        // redeclared in a subclass keeps the base's slot but uses the subclass's accessors.
        if (same != properties_.end())
            *same = &property;
        else
            properties_.push_back(&property);
    }
}

bool ClassInfo::inheritsFrom(const ClassInfo& other) const {
    // Walks this class and then each base in turn, so a class counts as inheriting from itself.
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c == &other) return true;
    return false;
}

std::unique_ptr<TPersistent> ClassInfo::create() const { return factory_ ? factory_() : nullptr; }

const PropertyInfo* ClassInfo::findProperty(QStringView name) const {
    for (const PropertyInfo* p : properties_)
        if (name.compare(p->name, Qt::CaseInsensitive) == 0) return p;
    return nullptr;
}

const TPersistent* ClassInfo::prototype() const {
    // Kept until the process ends: destroying it after the application object is gone could
    // touch resources already released.
    std::call_once(prototypeOnce_, [this] { prototype_ = create().release(); });
    return prototype_;
}

}  // namespace poremi
