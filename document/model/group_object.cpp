/*
 * Implements a group object whose members are draw objects cloned into it as owned components. Its
 * bounds are the union of the members' bounds. Moves and resizes go only to members that implement
 * IDOMovable, and a resize maps each member proportionally from the old bounds onto the new ones.
 * Each edit runs inside a ChangeBracket on the group's change broadcaster and ends with afterEdit.
 * Ungrouping places clones of the members on the group's site and records each one as an add
 * action in the given history.
 */
#include "document/model/group_object.h"

#include "base/arithmetic.h"
#include "document/model/object_site.h"
#include "document/model/object_actions.h"
#include "document/stream/class_declaration.h"
#include "render/raster/change_notifier.h"

#include <QtGui/QPainter>
#include <algorithm>
#include <cstdint>

namespace poremi {
namespace {

// Takes the outer edge on every side.
TRect unite(const TRect& a, const TRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}


// One coordinate from the span [fromStart, fromStart + fromExtent) onto one of toExtent,
// multiplying before dividing; a span of no extent keeps the coordinate.
qint64 scaleCoordinate(qint64 value, qint64 fromStart, qint64 fromExtent, qint64 toExtent) {
    if (fromExtent == 0) return value;
    // Multiplying first keeps precision, and the division truncates. Example: value 30 in a span
    // starting at 10 with extent 40, onto extent 80, gives 10 + 20 * 80 / 40 = 50.
    return fromStart + (value - fromStart) * toExtent / fromExtent;
}

}  // namespace

const ClassInfo& TDOGroup::staticClassInfo() {
    static const ClassInfo info = describeClass<TDOGroup, TLabelObject>("TDOGroup");
    return info;
}

std::vector<TDrawObject*> TDOGroup::members() const {
    // Only direct components that are draw objects count, in the order components() gives them.
    std::vector<TDrawObject*> found;
    for (TComponent* component : components())
        if (auto* object = dynamic_cast<TDrawObject*>(component)) found.push_back(object);
    return found;
}

void TDOGroup::takeMembers(const std::vector<TDrawObject*>& objects) {
    ChangeBracket bracket(changeNotify());
    // Members are clones, so the caller's objects stay with the caller; the group owns each clone
    // through insertComponent.
    for (const TDrawObject* object : objects) insertComponent(TDrawObject::clone(*object).release());
    changed();
}

TRect TDOGroup::getBounds() const {
    const std::vector<TDrawObject*> all = members();
    // An empty group reports a default TRect.
    if (all.empty()) return {};
    // The union starts from the first member rather than the default rectangle, so the origin is
    // never pulled into the bounds.
    TRect bounds = all.front()->getBounds();
    for (const TDrawObject* member : all) bounds = unite(bounds, member->getBounds());
    return bounds;
}

bool TDOGroup::hitTest(QPoint point) const {
    return std::ranges::any_of(members(), [point](const TDrawObject* member) { return member->hitTest(point); });
}

// Moves by the difference between the wanted edge and the current one, worked in 64 bits. Example:
// left 100 with bounds.left 40 gives moveBy(60, 0).
void TDOGroup::setLeft(int left) { moveBy(saturate32(qint64{left} - getBounds().left), 0); }

void TDOGroup::setTop(int top) { moveBy(0, saturate32(qint64{top} - getBounds().top)); }

int TDOGroup::width() const {
    const TRect bounds = getBounds();
    return saturate32(qint64{bounds.right} - bounds.left);
}

int TDOGroup::height() const {
    const TRect bounds = getBounds();
    return saturate32(qint64{bounds.bottom} - bounds.top);
}

// Resizing keeps the top-left corner where it is and scales the members into the new extent.
void TDOGroup::setWidth(int width) { setExtent(width, height()); }

void TDOGroup::setHeight(int height) { setExtent(width(), height); }

void TDOGroup::moveBy(int dx, int dy) {
    ChangeBracket bracket(changeNotify());
    for (TDrawObject* member : members())
        if (auto* movable = dynamic_cast<IDOMovable*>(member)) movable->moveBy(dx, dy);
    afterEdit();
}

void TDOGroup::setExtent(int width, int height) {
    const TRect bounds = getBounds();
    scaleMembers(bounds, {bounds.left, bounds.top, saturate32(qint64{bounds.left} + width), saturate32(qint64{bounds.top} + height)});
}

void TDOGroup::scaleMembers(const TRect& from, const TRect& to) {
    // Equal rectangles return before the bracket opens, so no change is broadcast.
    if (from == to) return;
    ChangeBracket bracket(changeNotify());
    const qint64 fromWidth = qint64{from.right} - from.left, fromHeight = qint64{from.bottom} - from.top;
    const qint64 toWidth = qint64{to.right} - to.left, toHeight = qint64{to.bottom} - to.top;
    // Scaling happens about from's top-left corner; this offset then carries the result to the
    // corner of to.
    const qint64 dx = qint64{to.left} - from.left, dy = qint64{to.top} - from.top;
    for (TDrawObject* member : members()) {
        auto* movable = dynamic_cast<IDOMovable*>(member);
        if (!movable) continue;
        const TRect b = movable->getBounds();
        // Example: from left 0 width 100 onto to left 0 width 200, a member spanning 30..60
        // becomes 60..120, giving moveBy(30) and setExtent(60). Both edges are scaled, rather than
        // the width, so neighbouring members keep shared edges.
        const qint64 left = scaleCoordinate(b.left, from.left, fromWidth, toWidth) + dx;
        const qint64 top = scaleCoordinate(b.top, from.top, fromHeight, toHeight) + dy;
        const qint64 right = scaleCoordinate(b.right, from.left, fromWidth, toWidth) + dx;
        const qint64 bottom = scaleCoordinate(b.bottom, from.top, fromHeight, toHeight) + dy;
        // The member is moved before it is resized, so setExtent works from the new corner.
        movable->moveBy(saturate32(left - b.left), saturate32(top - b.top));
        movable->setExtent(saturate32(right - left), saturate32(bottom - top));
    }
    afterEdit();
}

void TDOGroup::strokeOutline(QPainter& painter) {
    for (TDrawObject* member : members())
        if (auto* outline = dynamic_cast<IDOOutline*>(member)) outline->strokeOutline(painter);
}

void TDOGroup::assign(const TPersistent& source) {
    ChangeBracket bracket(changeNotify());
    TLabelObject::assign(source);
    // The source's members are collected before the self check. Assigning a group to itself
    // returns here because freeing its members would also destroy the source.
    const std::vector<TDrawObject*> sourceMembers = static_cast<const TDOGroup&>(source).members();
    if (&source == this) return;
    freeMembers();
    takeMembers(sourceMembers);
}

// Returns nothing when the group is on no site. The group itself is neither removed nor changed
// here.
std::vector<TDrawObject*> TDOGroup::ungroup(TActionList& history) {
    std::vector<TDrawObject*> placed;
    ObjectSite* onSite = site();
    if (!onSite) return placed;
    for (const TDrawObject* member : members()) {
        // Each clone is owned by the site and added to its drawing, selected, and recorded in
        // history as a separate add action.
        TDrawObject* clone = TDrawObject::clone(*member).release();
        onSite->insertComponent(clone);
        onSite->addDrawObject(*clone);
        clone->setSelected(true);
        history.addAction(std::make_unique<TDOAddAction>(*clone));
        placed.push_back(clone);
    }
    return placed;
}

void TDOGroup::getChildren(const std::function<void(TComponent&)>& yield) const {
    for (TDrawObject* member : members()) yield(*member);
}

void TDOGroup::paint(QPainter& painter) {
    // Each member paints through its own off-screen path, clipped to its own bounds.
    for (TDrawObject* member : members()) member->paintTo(painter);
}

void TDOGroup::freeMembers() {
    // Iterates a snapshot taken from members(), so members leaving the component list do not
    // disturb the loop.
    for (TDrawObject* member : members()) delete member;  // a component leaves its owner when freed
}

void TDOGroup::afterEdit() {
    // Broadcasts the change first, then recomputes the pixel bounds from the new logical bounds.
    changed();
    updateControlBounds();
}

}  // namespace poremi
