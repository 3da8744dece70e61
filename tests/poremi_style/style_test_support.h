/*
 * Once per process, the test fonts are pinned and the object classes are registered. For each
 * test, StyleSiteTest then builds a TDrawSite on its own EditorContext at 96 dots an inch with 254
 * units an inch, so rectangles are in tenths of a millimetre. The site holds a text and a
 * rectangle, and the fixture offers helpers to add objects and to select exactly a given set.
 */
#pragma once
// What the style tests share: pinned fonts with the Windows face-name mapping, and a shown site
// with a text and a rectangle on it.

#include "document/model/editor_context.h"
#include "edit/draw_site.h"
#include "objects/object_classes.h"
#include "objects/shape_rect.h"
#include "objects/text_object.h"
#include "tests/support/test_fonts.h"

#include <QtCore/QPointer>
#include <gtest/gtest.h>

namespace poremi::test {

inline void pinStyleFonts() {
    // A function-local static is initialised only once, so repeated calls from every SetUp do the
    // setup a single time.
    static const bool pinned = [] {
        pinTestFonts();
        registerObjectClasses();
        return true;
    }();
    (void)pinned;
}

class StyleSiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        pinStyleFonts();
        site = new TDrawSite(context);
        site->setResolution({96, 96});
        site->scaler().setUnitDpi(254);
        site->setLogSize(1200, 1200);
        text = add<TLOText>({100, 100, 600, 300});
        rect = add<TLORect>({100, 400, 600, 700});
    }
    // The QPointer becomes null if a test already destroyed the site, and deleting null does
    // nothing.
    void TearDown() override { delete site.data(); }

    template <class T>
    T* add(const TRect& r) {
        auto* object = new T(site.data());
        // Only object types that have setRect are given the rectangle. The others are added as
        // built.
        if constexpr (requires { object->setRect(r); }) object->setRect(r);
        site->addDrawObject(*object);
        return object;
    }
    void select(std::initializer_list<TDrawObject*> objects) {
        site->deselectAll();
        for (TDrawObject* object : objects) object->setSelected(true);
    }

    EditorContext context;
    QPointer<TDrawSite> site;
    TLOText* text = nullptr;
    TLORect* rect = nullptr;
};

}  // namespace poremi::test
