/*
 * Every change to the stored rectangle goes through setRect. setRect normalises the rectangle,
 * ignores one that has not changed, updates the pixel bounds and announces the change. Moves clamp
 * the position so the rectangle keeps its size within 32-bit coordinates.
 */
#include "document/model/rect_base.h"

#include "base/arithmetic.h"
#include "document/stream/class_declaration.h"

#include <algorithm>
#include <cstdint>

namespace poremi {
namespace {


// The normalised r moved to (left, top), as near as 32 bits allow while keeping its size.
TRect movedTo(const TRect& r, qint64 left, qint64 top) {
    const qint64 width = qint64{r.right} - r.left;
    const qint64 height = qint64{r.bottom} - r.top;
    // Clamping left to INT32_MAX − width keeps right representable: width 100 at left INT32_MAX
    // lands at INT32_MAX − 100.
    const auto l = static_cast<std::int32_t>(std::clamp<qint64>(left, INT32_MIN, INT32_MAX - width));
    const auto t = static_cast<std::int32_t>(std::clamp<qint64>(top, INT32_MIN, INT32_MAX - height));
    return {l, t, static_cast<std::int32_t>(l + width), static_cast<std::int32_t>(t + height)};
}

}  // namespace

const ClassInfo& TLORectBase::staticClassInfo() {
    static const ClassInfo info = describeClass<TLORectBase, TLabelObject>("TLORectBase", [](auto& c) {
        // These take the places of the pixel bounds of the base, now stored.
        c.integer("Left", &TLORectBase::left, &TLORectBase::setLeft);
        c.integer("Top", &TLORectBase::top, &TLORectBase::setTop);
        c.integer("Width", &TLORectBase::width, &TLORectBase::setWidth);
        c.integer("Height", &TLORectBase::height, &TLORectBase::setHeight);
    });
    return info;
}

void TLORectBase::setRect(const TRect& rect) {
    const TRect normal = normalizeRect(rect);
    if (normal == rect_) return;
    rect_ = normal;
    // The pixel bounds are refreshed before the change is announced.
    updateControlBounds();
    changed();
}

void TLORectBase::setLeft(int left) { setRect(movedTo(rect_, left, rect_.top)); }

void TLORectBase::setTop(int top) { setRect(movedTo(rect_, rect_.left, top)); }

// Computed in 64 bits because the difference of two 32-bit edges can exceed int.
int TLORectBase::width() const { return saturate32(qint64{rect_.right} - rect_.left); }

int TLORectBase::height() const { return saturate32(qint64{rect_.bottom} - rect_.top); }

void TLORectBase::setWidth(int width) { setRect({rect_.left, rect_.top, saturate32(qint64{rect_.left} + width), rect_.bottom}); }

void TLORectBase::setHeight(int height) { setRect({rect_.left, rect_.top, rect_.right, saturate32(qint64{rect_.top} + height)}); }

bool TLORectBase::hitTest(QPoint point) const {
    return point.x() >= rect_.left && point.x() < rect_.right && point.y() >= rect_.top && point.y() < rect_.bottom;
}

void TLORectBase::moveBy(int dx, int dy) { setRect(movedTo(rect_, qint64{rect_.left} + dx, qint64{rect_.top} + dy)); }

}  // namespace poremi
