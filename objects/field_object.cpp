#include "objects/field_object.h"

#include "document/stream/class_declaration.h"

namespace poremi {

// FieldNo, published by the text, is always written.
const ClassInfo& TLOField::staticClassInfo() {
    static const ClassInfo info = describeClass<TLOField, TLOText>("TLOField");
    return info;
}

}  // namespace poremi
