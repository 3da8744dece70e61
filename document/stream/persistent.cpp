/*
 * Copies published properties through their accessors. Custom properties are copied by
 * round-tripping through the value encoding: the source property writes into a ValueWriter, and
 * the matching target property reads those bytes back.
 */
#include "document/stream/persistent.h"

#include "document/stream/class_declaration.h"
#include "document/stream/custom_properties.h"
#include "document/stream/stream_error.h"
#include "document/stream/value_reader.h"
#include "document/stream/value_writer.h"

namespace poremi {
namespace {

void copyProperty(const PropertyInfo& p, const TPersistent& source, TPersistent& target) {
    switch (p.kind) {
    case PropertyKind::Integer:
    case PropertyKind::Character:
    case PropertyKind::Enumeration:
    // All four ordinal kinds are copied as plain integers.
    case PropertyKind::Set: p.setOrdinal(target, p.getOrdinal(source)); return;
    case PropertyKind::Float: p.setFloat(target, p.getFloat(source)); return;
    case PropertyKind::String: p.setString(target, p.getString(source)); return;
    case PropertyKind::Object: {
        const TPersistent* from = p.getObject(source);
        TPersistent* to = p.getObject(target);
        // A sub-object is copied deeply into the target's existing sub-object. The copy is skipped
        // when either side is missing or both are the same object.
        if (from && to && from != to) to->assign(*from);
        return;
    }
    case PropertyKind::Reference:
    // References and events are not copied.
    case PropertyKind::Event: return;
    }
}

void copyCustomProperties(const TPersistent& source, TPersistent& target) {
    // The target's custom properties are gathered once. Each source property with data is replayed
    // into every target property whose name matches ignoring case.
    const std::vector<CustomProperty> targetProperties = customPropertiesOf(target);
    for (const CustomProperty& from : customPropertiesOf(source)) {
        // A source property with no data is skipped, so the target keeps its own value.
        if (!from.hasData) continue;
        for (const CustomProperty& to : targetProperties) {
            if (to.name.compare(from.name, Qt::CaseInsensitive) != 0) continue;
            ValueWriter writer;
            writeCustomValue(from, writer);
            ValueReader reader(writer.data());
            readCustomValue(to, reader);
        }
    }
}

}  // namespace

const ClassInfo& TPersistent::staticClassInfo() {
    // The root description: no base, no factory, no properties, and not a component.
    static const ClassInfo info(QStringLiteral("TPersistent"), nullptr, {}, false, {});
    return info;
}

void TPersistent::defineProperties(TFiler&) {}

void TPersistent::assign(const TPersistent& source) {
    if (&source == this) return;
    // The source must be this class or derive from it, so it has every property in the loop below.
    // A base-class source given to a derived target fails.
    if (!source.inheritsFrom(classInfo())) stream_error::invalidCast();
    for (const PropertyInfo* p : classInfo().properties()) copyProperty(*p, source, *this);
    copyCustomProperties(source, *this);
}

}  // namespace poremi
