/*
 * Publishes the label object's three properties to the stream and keeps each setter silent when
 * the value does not change. A real change marks the object changed, and only DontPrint also
 * broadcasts its own message. Painting skips the object only when it is left out of print and the
 * painter draws for print.
 */
#include "document/model/label_object.h"

#include "document/model/print_target.h"
#include "document/stream/class_declaration.h"

#include <algorithm>

namespace poremi {

const ClassInfo& TLabelObject::staticClassInfo() {
    static const ClassInfo info = describeClass<TLabelObject, TDrawObject>("TLabelObject", [](auto& c) {
        c.boolean("DontPrint", &TLabelObject::dontPrint, &TLabelObject::setDontPrint);
        // The declared default of 100 matches the field's initial value, so a fully opaque object
        // is at its default.
        c.integer("BlendRatio", &TLabelObject::blendRatio, &TLabelObject::setBlendRatio).defaultValue(100);
        c.boolean("BlendShade", &TLabelObject::blendShade, &TLabelObject::setBlendShade).defaultValue(false);
    });
    return info;
}

void TLabelObject::setDontPrint(bool dontPrint) {
    if (dontPrint == dontPrint_) return;
    dontPrint_ = dontPrint;
    changed();
    // Broadcast only after changed(), so listeners already see the new value.
    changeNotify().broadcast(msgDontPrintChanged);
}

void TLabelObject::setBlendRatio(int blendRatio) {
    // Stored files may hold anything; an opacity outside 0..100 % has no meaning.
    blendRatio = std::clamp(blendRatio, 0, 100);
    // Compared after clamping, so setting 150 on an object already at 100 changes nothing.
    if (blendRatio == blendRatio_) return;
    blendRatio_ = blendRatio;
    changed();
}

void TLabelObject::setBlendShade(bool blendShade) {
    if (blendShade == blendShade_) return;
    blendShade_ = blendShade;
    changed();
}

void TLabelObject::setMovable(bool movable) {
    // Compared before the base call, because after it movable() already reports the new value.
    if (movable != this->movable()) changed();
    TDrawObject::setMovable(movable);
}

void TLabelObject::paintTo(QPainter& painter) {
    if (dontPrint_ && isPrintTarget(painter)) return;
    TDrawObject::paintTo(painter);
}

}  // namespace poremi
