/*
 * Keeps one process-wide table from lower-cased class names to their descriptions, and refuses a
 * second description under a name already taken.
 */
#include "document/stream/class_registry.h"

#include "base/error.h"
#include "base/format.h"

namespace poremi {

ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::registerClass(const ClassInfo& info) {
    const QString key = info.name().toLower();
    const ClassInfo* known = classes_.value(key);
    // The same object registered again is a no-op. A different object whose name matches ignoring
    // case throws.
    if (known == &info) return;
    if (known) throw Exception(format(QStringLiteral("Class %s registered twice"), {info.name()}));
    classes_.insert(key, &info);
}

const ClassInfo* ClassRegistry::find(const QString& name) const { return classes_.value(name.toLower()); }

}  // namespace poremi
