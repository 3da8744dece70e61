/*
 * Sets up each arrangement test with a fresh 1000 by 600 draw site behind a QPointer and adds
 * plain boxes to it. Each box throws from moveBy, setAngle and assign while the static failing
 * flag is set. SetUp clears the flag and builds the site, and TearDown clears the flag again and
 * deletes the site. expectBalancedHistory passes only when the history has no group left open.
 */
#include "arrange_fixture.h"

#include "base/error.h"
#include "document/stream/class_declaration.h"
#include "objects/object_classes.h"

namespace poremi::testing {

const ClassInfo& TArrangeBox::staticClassInfo() {
    // Registers the streamed property Angle. It is read through angle() and written through
    // setAngle, with default 0.
    static const ClassInfo info = describeClass<TArrangeBox, TLORectBase>("TArrangeBox", [](auto& c) {
        c.integer("Angle", &TArrangeBox::angle, &TArrangeBox::setAngle).defaultValue(0);
    });
    return info;
}

void TArrangeBox::setAngle(int angle) {
    // The failure check comes first, so setting the same angle still throws while failing is set.
    if (failing) throw Exception(QStringLiteral("回せません"));
    // An unchanged angle returns before changed(), so nothing is reported.
    if (angle == angle_) return;
    angle_ = angle;
    changed();
}

void TArrangeBox::moveBy(int dx, int dy) {
    if (failing) throw Exception(QStringLiteral("動かせません"));
    TLORectBase::moveBy(dx, dy);
}

void TArrangeBox::assign(const TPersistent& source) {
    if (failing) throw Exception(QStringLiteral("写せません"));
    TLORectBase::assign(source);
}

void ArrangeTest::SetUp() {
    // The static local runs registerObjectClasses once per process, although SetUp runs for each
    // test.
    static const bool registered = [] {
        registerObjectClasses();
        return true;
    }();
    (void)registered;
    // failing is shared by every box, so one test that sets it must not leave it set for the next
    // one.
    TArrangeBox::failing = false;
    makeSite(1000, 600);
}

void ArrangeTest::TearDown() {
    TArrangeBox::failing = false;
    delete site.data();
}

void ArrangeTest::makeSite(int width, int height) {
    // Deleting a null pointer does nothing, and the QPointer becomes null once the old site is
    // destroyed.
    delete site.data();
    site = new TDrawSite(editor);
    site->setResolution({96, 96});
    site->scaler().setUnitDpi(254);
    site->setLogSize(width, height);
}

TArrangeBox* ArrangeTest::addBox(const TRect& r, bool selected) {
    auto* box = new TArrangeBox(site.data());
    box->setRect(r);
    site->addDrawObject(*box);
    box->setSelected(selected);
    return box;
}

std::vector<TRect> ArrangeTest::allBounds() const {
    std::vector<TRect> bounds;
    for (const TDrawObject* object : site->drawObjects()) bounds.push_back(object->getBounds());
    return bounds;
}

// endGroup throws EActionGroupError when no group is open, so the throw shows that every group
// opened was closed.
void ArrangeTest::expectBalancedHistory() { EXPECT_THROW(history().endGroup(), EActionGroupError); }

}  // namespace poremi::testing
