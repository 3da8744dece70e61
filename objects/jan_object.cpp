/*
 * Describes a barcode object's published properties to the stream and turns its rectangle by Angle
 * about its centre for the bounds, hit tests, resizing and the selection outline. Painting hands
 * the digits, font, rectangle, flags and angle to TJANCode. Each setter goes through one template
 * that skips unchanged values, then updates the control bounds and signals a change.
 */
#include "objects/jan_object.h"

#include "base/arithmetic.h"
#include "document/stream/class_declaration.h"
#include "objects/jan_code.h"
#include "render/geometry/transformer.h"

#include <QtGui/QPainter>

namespace poremi {

const ClassInfo& TLOJANCode::staticClassInfo() {
    // Font has no setter here: the stream reaches it through the mutable reference that fontObject
    // returns.
    static const ClassInfo info = describeClass<TLOJANCode, TLORectBase>("TLOJANCode", [](auto& c) {
        c.integer("Angle", &TLOJANCode::angle, &TLOJANCode::setAngle);
        c.string("JANCode", &TLOJANCode::janCode, &TLOJANCode::setJANCode);
        c.object("Font", &TLOJANCode::fontObject);
        c.boolean("ShowNumber", &TLOJANCode::showNumber, &TLOJANCode::setShowNumber);
        c.boolean("ShowFrame", &TLOJANCode::showFrame, &TLOJANCode::setShowFrame);
    });
    return info;
}

TLOJANCode::TLOJANCode(TComponent* owner) : TLORectBase(owner) { setRect({0, 0, 300, 100}); }

template <class T>
void TLOJANCode::set(T& member, const T& value) {
    // An equal value returns early, so assigning the same value sends no bounds update and no
    // change notice.
    if (member == value) return;
    member = value;
    updateControlBounds();
    changed();
}

void TLOJANCode::setAngle(int angle) { set(angle_, angle); }
void TLOJANCode::setJANCode(const QString& code) { set(janCode_, code); }
void TLOJANCode::setFont(const TPointBasedFont& font) { set(font_, font); }
void TLOJANCode::setShowNumber(bool show) { set(showNumber_, show); }
void TLOJANCode::setShowFrame(bool show) { set(showFrame_, show); }

QPolygon TLOJANCode::outline() const {
    const TRect& r = rect();
    // Turning is about the rectangle's centre, so the outline keeps that centre at every angle.
    const TRotator rotator(angle_, rectCenter(r));
    return QPolygon({rotator.transformPoint({r.left, r.top}), rotator.transformPoint({r.right, r.top}),
                     rotator.transformPoint({r.right, r.bottom}), rotator.transformPoint({r.left, r.bottom})});
}

TRect TLOJANCode::getBounds() const {
    // Multiples of 360, including -360 (since -360 % 360 is 0), use the plain rectangle; any other
    // angle, even 180, goes through the turned outline.
    if (angle_ % 360 == 0) return rect();
    const QRect box = outline().boundingRect();
    // QRect counts both edges in its width, so left + width - 1 is the inclusive right edge.
    return {box.left(), box.top(), box.left() + box.width() - 1, box.top() + box.height() - 1};
}

bool TLOJANCode::hitTest(QPoint point) const {
    if (angle_ % 360 == 0) return TLORectBase::hitTest(point);
    return outline().containsPoint(point, Qt::OddEvenFill);
}

void TLOJANCode::setExtent(int width, int height) {
    const TRect& r = rect();
    const TRect bounds = getBounds();
    // A zero current size keeps the size rather than dividing by zero. Example: turned bounds 200
    // wide, width 150, wanted 400 gives 150 × 400 / 200 = 300.
    const auto scaled = [](int size, int wanted, int current) { return current == 0 ? size : mulDiv(size, wanted, current); };
    const int w = angle_ % 360 == 0 ? width : scaled(TLORectBase::width(), width, rectWidth(bounds));
    const int h = angle_ % 360 == 0 ? height : scaled(TLORectBase::height(), height, rectHeight(bounds));
    // The top-left stays fixed; only the right and bottom edges move.
    setRect({r.left, r.top, r.left + w, r.top + h});
}

void TLOJANCode::strokeOutline(QPainter& painter) { painter.drawPolygon(outline()); }

void TLOJANCode::paint(QPainter& painter) {
    TJANCode(font_, std::uint32_t(font_.color())).draw(painter, janCode_, rect(), showFrame_, showNumber_, angle_);
}

}  // namespace poremi
