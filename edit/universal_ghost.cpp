/*
 * Holds a clone of a dragged object as its ghost. The drag changes the clone, paint strokes its
 * outline, and finish assigns it back under the construction caption. The object is reached
 * through a WatchedObject, so apply and resetGhost do nothing once it is gone.
 */
#include "edit/universal_ghost.h"

#include "document/model/editor_context.h"
#include "document/model/draw_interfaces.h"
#include "document/model/draw_object.h"
#include "document/model/object_actions.h"
#include "edit/draw_site.h"

#include <QtGui/QPainter>

namespace poremi {

TRect keepCentreInside(const TRect& r, const TRect& area) {
    constexpr int margin = 10;
    const QPoint c = rectCenter(r);
    // pull gives the shift that brings v back into [low, high]. With area.left at 0 the low bound
    // is 10, so a centre at x = 4 moves the rectangle by +6, and a centre already inside moves it
    // by 0.
    const auto pull = [](int v, int low, int high) { return v < low ? low - v : v > high ? high - v : 0; };
    return offsetRect(r, pull(c.x(), area.left + margin, area.right - margin), pull(c.y(), area.top + margin, area.bottom - margin));
}

TUniversalGhost::TUniversalGhost(TDrawObject& object, int handle, QString caption)
    : object_(std::make_unique<WatchedObject>(&object)), ghost_(TDrawObject::clone(object)), handle_(handle), caption_(std::move(caption)) {}

TUniversalGhost::~TUniversalGhost() = default;

TDrawObject* TUniversalGhost::object() const { return object_->get(); }

void TUniversalGhost::paint(QPainter& painter) const {
    auto* outline = dynamic_cast<IDOOutline*>(ghost_.get());
    if (!outline) return;
    site().scaler().prepareCanvas(painter, site().resolution().y);
    // Drawing the same outline twice with XOR restores the pixels beneath it.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    outline->strokeOutline(painter);
}

QRect TUniversalGhost::paintBounds() const { return site().logToPixelRect(ghost_->getBounds()); }

void TUniversalGhost::finish(Qt::KeyboardModifiers) { apply(caption_); }

void TUniversalGhost::apply(const QString& caption) {
    TDrawObject* target = object();
    if (!target) return;
    if (caption.isEmpty()) {
        target->assign(*ghost_);
        return;
    }
    // The action is built while the object still holds its old state, and it is committed only
    // after the ghost has been assigned.
    auto action = std::make_unique<TDOChangeAction>(*target, caption);
    target->assign(*ghost_);
    TDOChangeAction::commit(std::move(action), site().editor().history());
}

void TUniversalGhost::resetGhost() {
    if (TDrawObject* target = object()) ghost_->assign(*target);
}

}  // namespace poremi
