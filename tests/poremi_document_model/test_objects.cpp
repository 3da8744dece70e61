/*
 * Gives each test object class its class description, built once in a function-local static by
 * describeClass with the parent class and the name written to streams, and lists each persisted
 * property with its getter, setter and default. registerTestObjects adds all four classes to the
 * registry, which must happen before any stream that names them is read.
 */
#include "test_objects.h"

#include "document/stream/class_declaration.h"
#include "document/stream/class_registry.h"

namespace poremi::testing {

const ClassInfo& TTestBox::staticClassInfo() {
    static const ClassInfo info = describeClass<TTestBox, TLORectBase>("TTestBox", [](auto& c) {
        // The default 0xFF matches the initial value of color_ in the class.
        c.integer("Color", &TTestBox::color, &TTestBox::setColor).defaultValue(0xFF);
    });
    return info;
}

const ClassInfo& TTestFrame::staticClassInfo() {
    static const ClassInfo info = describeClass<TTestFrame, TLORectBase>("TTestFrame");
    return info;
}

const ClassInfo& TTestDate::staticClassInfo() {
    static const ClassInfo info = describeClass<TTestDate, TTestFrame>("TTestDate", [](auto& c) {
        c.integer("DateUpdateFlag", &TTestDate::dateUpdateFlag, &TTestDate::setDateUpdateFlag).defaultValue(0);
        // Date is given no default value, unlike the other properties here.
        c.floating("Date", &TTestDate::date, &TTestDate::setDate);
    });
    return info;
}

const ClassInfo& TTestBackground::staticClassInfo() {
    static const ClassInfo info = describeClass<TTestBackground, TTestFrame>("TTestBackground", [](auto& c) {
        c.boolean("Framed", &TTestBackground::framed, &TTestBackground::setFramed).defaultValue(false);
    });
    return info;
}

void registerTestObjects() {
    RegisterClass<TTestBox>();
    RegisterClass<TTestFrame>();
    RegisterClass<TTestDate>();
    RegisterClass<TTestBackground>();
}

}  // namespace poremi::testing
