/*
 * Reads a binary component stream: a signature, then a component record holding a class name, a
 * name, a property list and a child list, nested recursively. Every component the reader
 * constructs is recorded so it can be freed on failure. References by name are collected as fixups
 * and resolved against the root once the whole tree is read, and then each read component gets
 * loaded(). While collection items are read, the open items are tracked, so fixups inside a
 * collection that gets cleared again can be dropped.
 */
#include "document/stream/component_reader.h"

#include "document/stream/class_registry.h"
#include "document/stream/collection.h"
#include "document/stream/component.h"
#include "document/stream/custom_properties.h"
#include "document/stream/name_tables.h"
#include "document/stream/stream_error.h"

#include <algorithm>

namespace poremi {
namespace {

bool isIntegerType(ValueType type) {
    return type == ValueType::Int8 || type == ValueType::Int16 || type == ValueType::Int32 || type == ValueType::Int64;
}

qint64 checkedRange(const PropertyInfo& p, qint64 value) {
    // The range is inclusive at both ends.
    if (value < p.minimum || value > p.maximum) stream_error::invalidPropertyValue();
    return value;
}

qsizetype indexOfName(const QStringList& names, const QString& name) {
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// A name not used by another component of the owner: the name itself, else name_1, name_2, …
QString uniqueName(const TComponent& component, const QString& name) {
    const TComponent* owner = component.owner();
    auto taken = [&](const QString& n) {
        // A component without an owner never has its name taken.
        const TComponent* same = owner ? owner->findComponent(n) : nullptr;
        return same && same != &component;
    };
    if (!taken(name)) return name;
    // For example, if "Button" and "Button_1" are taken, the result is "Button_2".
    for (int i = 1;; ++i)
        if (const QString candidate = name + u'_' + QString::number(i); !taken(candidate)) return candidate;
}

}  // namespace

std::unique_ptr<TComponent> ComponentReader::readRootComponent(TComponent* root) {
    // A root read before belongs to the caller now: a failure here must not free it.
    created_.clear();
    read_.clear();
    fixups_.clear();
    openItems_.clear();
    // The stream must start with the four-byte signature; shorter input fails before anything is
    // read.
    if (in_.bytes().remaining() < 4 || in_.bytes().readBytes(4) != QByteArrayView("TPF0")) stream_error::invalidFormat();
    try {
        TComponent* result = readComponent(nullptr, root);
        // Fixups are resolved only after the whole tree exists, so a reference may name a
        // component that appears later in the stream.
        resolveFixups(*result);
        // loaded() runs in read order, which puts each owner before its children.
        for (TComponent* component : read_) component->loaded();
        // When the caller supplied the root, the caller keeps it and null is returned. Otherwise
        // ownership of the new root passes to the caller.
        return root ? nullptr : std::unique_ptr<TComponent>(result);
    } catch (...) {
        // Children go before their owners, so every pointer is still valid when freed.
        for (auto it = created_.rbegin(); it != created_.rend(); ++it) delete *it;
        throw;
    }
}

TComponent* ComponentReader::readComponent(TComponent* owner, TComponent* given) {
    const ValueReader::Nesting nesting(in_);
    // A leading byte of 0xF0 or more carries flags in its low four bits. Flag 2 means a position
    // integer follows, and that integer is read and discarded.
    if (in_.bytes().peekByte() >= 0xF0) {
        const int flags = in_.bytes().readByte() & 0x0F;
        if (flags & 2) in_.readInteger();  // the child's position: order comes from the stream
    }
    const QString className = ValueReader::decodeName(in_.readShortString());
    const QString name = ValueReader::decodeName(in_.readShortString());

    TComponent* component = given;
    if (component) {
        // For a given component, a clashing name from the stream is made unique among the owner's
        // children instead of refused. The class name is not checked.
        component->setName(uniqueName(*component, name));
    } else {
        component = createComponent(className, owner);
        // For a newly made component, a name clash goes to the duplicate-name error.
        component->setName(name);
    }
    read_.push_back(component);

    while (!in_.endOfList()) readProperty(*component);
    in_.readListEnd();
    while (!in_.endOfList()) readComponent(component, nullptr);
    in_.readListEnd();
    return component;
}

TComponent* ComponentReader::createComponent(const QString& className, TComponent* owner) {
    const ClassInfo* info = ClassRegistry::instance().find(className);
    // Unknown names, classes that are not components and classes without a factory all go to the
    // class-not-found error.
    if (!info || !info->isComponent() || !info->canCreate()) stream_error::classNotFound(className);
    auto* component = static_cast<TComponent*>(info->create().release());
    // The component is recorded before it is inserted, so a failure during insertion still frees
    // it.
    created_.push_back(component);
    if (owner) owner->insertComponent(component);
    return component;
}

void ComponentReader::readProperty(TPersistent& instance) {
    const QString path = ValueReader::decodeName(in_.readShortString());
    TPersistent* target = &instance;
    qsizetype start = 0;
    // In a dotted path, each segment before the last must be an Object property with a non-null
    // sub-object. For example, "Font.Style" steps into Font and then sets its Style.
    for (qsizetype dot = path.indexOf(u'.'); dot >= 0; dot = path.indexOf(u'.', start)) {
        const PropertyInfo* step = target->classInfo().findProperty(QStringView(path).sliced(start, dot - start));
        if (!step) stream_error::propertyNotFound();
        TPersistent* next = step->kind == PropertyKind::Object ? step->getObject(*target) : nullptr;
        if (!next) stream_error::invalidPropertyPath();
        target = next;
        start = dot + 1;
    }
    const QStringView name = QStringView(path).sliced(start);
    if (const PropertyInfo* property = target->classInfo().findProperty(name)) {
        readPropertyValue(*target, *property);
        return;
    }
    // A name that is not published falls back to the target's custom properties, matched ignoring
    // case.
    for (const CustomProperty& custom : customPropertiesOf(*target)) {
        if (name.compare(custom.name, Qt::CaseInsensitive) != 0) continue;
        readCustomValue(custom, in_);
        return;
    }
    stream_error::propertyNotFound();
}

void ComponentReader::readPropertyValue(TPersistent& instance, const PropertyInfo& p) {
    switch (p.kind) {
    case PropertyKind::Integer:
    case PropertyKind::Character:
    case PropertyKind::Enumeration:
    case PropertyKind::Set: readOrdinal(instance, p); return;
    case PropertyKind::Float: p.setFloat(instance, in_.readFloat()); return;
    case PropertyKind::String: p.setString(instance, in_.readString()); return;
    case PropertyKind::Object: {
        // An object property accepts a collection value only when its sub-object is a collection.
        // A nil value leaves the sub-object unchanged.
        const ValueType type = in_.readValue();
        auto* collection = dynamic_cast<TCollection*>(p.getObject(instance));
        if (type == ValueType::Collection && collection)
            readCollection(*collection);
        else if (type != ValueType::Nil)
            stream_error::invalidPropertyValue();
        return;
    }
    case PropertyKind::Reference: {
        const QString name = in_.readIdent();
        // "nil" clears the reference at once. Any other name is deferred, together with a copy of
        // the collection items open at this moment.
        if (name == u"nil")
            p.setReference(instance, nullptr);
        else
            fixups_.push_back({&instance, &p, name, openItems_});
        return;
    }
    // The handler name is consumed and discarded.
    case PropertyKind::Event: in_.readIdent(); return;  // handlers are not connected by name
    }
}

void ComponentReader::readOrdinal(TPersistent& instance, const PropertyInfo& p) {
    switch (p.kind) {
    case PropertyKind::Integer:
        // An integer may be written as a name, which needs the property's name table. A property
        // without a table refuses it.
        if (in_.nextValue() == ValueType::Ident) {
            const std::optional<qint64> value = p.names ? p.names->valueOf(in_.readIdent()) : std::nullopt;
            if (!value) stream_error::invalidPropertyValue();
            p.setOrdinal(instance, checkedRange(p, *value));
        } else {
            p.setOrdinal(instance, checkedRange(p, in_.readInteger()));
        }
        return;
    case PropertyKind::Character: {
        in_.checkValue(ValueType::String);
        // A character arrives as a string value: a length byte, then that many bytes. Exactly one
        // byte is allowed, and it is stored as 0–255.
        const QByteArray text = in_.bytes().readBytes(in_.bytes().readByte()).toByteArray();
        if (text.size() != 1) stream_error::invalidPropertyValue();
        p.setOrdinal(instance, static_cast<unsigned char>(text[0]));
        return;
    }
    case PropertyKind::Enumeration: {
        const qsizetype index = indexOfName(p.elementNames, in_.readIdent());
        if (index < 0) stream_error::invalidPropertyValue();
        // The ordinal is the element's position in elementNames. For a Boolean written as True,
        // that is 1.
        p.setOrdinal(instance, index);
        return;
    }
    default: {
        qint64 mask = 0;
        for (const QString& member : in_.readSet()) {
            const qsizetype index = indexOfName(p.elementNames, member);
            if (index < 0) stream_error::invalidPropertyValue();
            // Each member sets the bit at its element index, so members 0 and 2 give mask 5. A
            // repeated member changes nothing.
            mask |= qint64{1} << index;
        }
        p.setOrdinal(instance, mask);
        return;
    }
    }
}

void ComponentReader::readCollection(TCollection& collection) {
    // Fixups recorded inside the old items are dropped before the items are freed, so no fixup
    // points at a freed item.
    dropFixupsInside(collection);
    collection.clear();
    while (!in_.endOfList()) {
        const ValueReader::Nesting nesting(in_);
        // An optional item index is read and discarded.
        if (isIntegerType(in_.nextValue())) in_.readInteger();  // an item index: items come in order
        TCollectionItem& item = collection.add();
        // The item stays on the open list while its properties are read, so any reference fixup
        // made inside it records it.
        openItems_.push_back(&item);
        in_.readListBegin();
        while (!in_.endOfList()) readProperty(item);
        in_.readListEnd();
        openItems_.pop_back();
    }
    in_.readListEnd();
}

// Every item a fixup names is alive: items are freed only by clearing their collection here,
// which drops the fixups inside them first.
void ComponentReader::dropFixupsInside(const TCollection& collection) {
    // A fixup is dropped when any of its enclosing items belongs to this collection. Fixups in
    // nested collections are dropped too, because they also list the outer item.
    std::erase_if(fixups_, [&](const Fixup& fixup) {
        return std::any_of(fixup.enclosingItems.begin(), fixup.enclosingItems.end(),
                           [&](const TCollectionItem* item) { return item->collection() == &collection; });
    });
}

void ComponentReader::resolveFixups(TComponent& root) {
    for (const Fixup& fixup : fixups_) {
        TComponent* found = &root;
        // The dotted name is resolved from the root. For example, "Panel1.Button1" finds Panel1
        // among the root's children, then Button1 among Panel1's. Names that do not resolve are
        // skipped.
        for (const QString& part : fixup.name.split(u'.')) {
            found = found ? found->findComponent(part) : nullptr;
        }
        if (found) fixup.property->setReference(*fixup.instance, found);
    }
}

}  // namespace poremi
