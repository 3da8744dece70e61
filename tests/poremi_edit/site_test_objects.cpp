/*
 * Implements the fixture objects. TTurnBox is a rectangle turned by angle_ degrees about its
 * centre, and its bounds, hit test, outline and fill all come from the four turned corners.
 * TurnBoxMaker makes a TTurnBox only for the "TLOField" tool. SiteTest registers designers, builds
 * a shown 1200 × 1200 unit site at 96 dpi with 254 units to the inch, gives it focus, and sends
 * synthetic mouse and key events straight to it. logicalOf is the tests' own pixel-to-unit
 * conversion that results are compared against.
 */
#include "site_test_objects.h"

#include "document/model/action_history.h"
#include "document/stream/class_declaration.h"
#include "edit/ghost.h"
#include "edit/rect_ghost_designer.h"
#include "edit/turning.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <cmath>

namespace poremi::testing {

// Built once in a function-local static, the description adds an "Angle" integer property read and
// written through angle and setAngle, defaulting to 0.
const ClassInfo& TTurnBox::staticClassInfo() {
    static const ClassInfo info = describeClass<TTurnBox, TLORectBase>("TTurnBox", [](auto& c) {
        c.integer("Angle", &TTurnBox::angle, &TTurnBox::setAngle).defaultValue(0);
    });
    return info;
}

void TTurnBox::setAngle(int angle) {
    // Returning on an equal value avoids a needless changed() notification.
    if (angle == angle_) return;
    angle_ = angle;
    changed();
}

QPolygon TTurnBox::corners() const {
    const TRect r = rect();
    const QPoint c = rectCenter(r);
    QPolygon polygon;
    for (QPoint p : {QPoint(r.left, r.top), QPoint(r.right, r.top), QPoint(r.right, r.bottom), QPoint(r.left, r.bottom)})
        polygon << turnPoint(p, c, angle_);
    return polygon;
}

TRect TTurnBox::getBounds() const {
    if (angle_ == 0) return rect();
    // At angle 0 the plain rectangle is returned. Otherwise the turned corners' bounding box is
    // shrunk by one at right and bottom before conversion.
    return TRect::fromQRect(corners().boundingRect().adjusted(0, 0, -1, -1));
}

bool TTurnBox::hitTest(QPoint point) const {
    // Turning the point back by −angle_ about the same centre lets the unturned base hit test
    // decide.
    const QPoint back = turnPoint(point, rectCenter(rect()), -angle_);
    return TLORectBase::hitTest(back);
}

void TTurnBox::strokeOutline(QPainter& painter) { painter.drawPolygon(corners()); }

void TTurnBox::paint(QPainter& painter) {
    ++paints;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 130, 180));
    painter.drawPolygon(corners());
}

std::unique_ptr<TDrawObject> TurnBoxMaker::createInstance(const ObjectTool& tool) {
    if (tool.toolName != u"TLOField") return nullptr;
    return std::make_unique<TTurnBox>();
}

int logicalOf(int pixel, int scale) {
    // At 100 %, 96 pixels give 25400 · 96 / 9600 = 254 units. At 400 %, they give 63.5, which
    // lround makes 64.
    return int(std::lround(pixel * 25400.0 / (96.0 * scale)));
}

void SiteTest::SetUp() {
    TDODesignerList& designers = editor.designers();
    designers.registerDesigner(std::make_shared<TLOCreator>());
    designers.registerDesigner(std::make_shared<TurnBoxMaker>());
    registerSiteDesigners(designers);
    site = new TDrawSite(editor);
    site->setResolution({96, 96});
    site->scaler().setUnitDpi(254);
    site->setLogSize(1200, 1200);
    area.setWidget(site);
    area.resize(640, 640);
    area.show();
    QApplication::setActiveWindow(&area);
    // An ASSERT in SetUp stops the test if the window is never exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    site->setFocus();
}

TTurnBox* SiteTest::addBox(const TRect& r, int angle) {
    auto* box = new TTurnBox(site);
    box->setRect(r);
    box->setAngle(angle);
    site->addDrawObject(*box);
    // Clearing the flag means tests see only modifications made by their own edits.
    site->setModified(false);
    return box;
}

void SiteTest::setScale(int scale) { site->scaler().setScale(scale); }

static void sendMouse(QWidget* widget, QEvent::Type type, QPoint pixel, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, QPointF(pixel), QPointF(widget->mapToGlobal(pixel)), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

void SiteTest::press(QPoint pixel, Qt::KeyboardModifiers modifiers, Qt::MouseButton button) {
    sendMouse(site, QEvent::MouseButtonPress, pixel, button, button, modifiers);
}

void SiteTest::moveTo(QPoint pixel, Qt::KeyboardModifiers modifiers) {
    // Moves always report the left button held, so each one is taken as part of a drag.
    sendMouse(site, QEvent::MouseMove, pixel, Qt::NoButton, Qt::LeftButton, modifiers);
}

void SiteTest::release(QPoint pixel, Qt::KeyboardModifiers modifiers) {
    sendMouse(site, QEvent::MouseButtonRelease, pixel, Qt::LeftButton, Qt::NoButton, modifiers);
}

void SiteTest::drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
    press(from, modifiers);
    // The halfway move gives the site a tracking step before the final position.
    moveTo((from + to) / 2, modifiers);
    moveTo(to, modifiers);
    release(to, modifiers);
}

void SiteTest::key(QEvent::Type type, int code, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(type, code, modifiers);
    QApplication::sendEvent(site, &event);
}

}  // namespace poremi::testing
