/*
 * A line object stored as two points, from which the rectangle, bounds, angle, centre line and pen
 * area all follow. Every point edit goes through setPoints, which returns early when nothing
 * changed and otherwise brackets the change: it calls the pointsChanged hook, updates the control
 * bounds and notifies. Subclasses replace centerLine, penArea or rotationCenter to change the
 * shape while reusing hit tests, painting and bounds. Arithmetic on stored coordinates widens to
 * 64 bits and saturates back to 32.
 */
#include "objects/shape_line.h"

#include "base/arithmetic.h"
#include "document/stream/class_declaration.h"
#include "objects/shape_paint.h"
#include "render/geometry/transformer.h"

#include <QtGui/QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace poremi {
namespace {

// Coordinates computed from stored values, which may be anything, stay within 32 bits.

}  // namespace

const ClassInfo& TLOLine::staticClassInfo() {
    static const ClassInfo info = describeClass<TLOLine, TLabelObject>("TLOLine", [](auto& c) {
        c.integer("StartX", &TLOLine::startX, &TLOLine::setStartX);
        c.integer("StartY", &TLOLine::startY, &TLOLine::setStartY);
        c.integer("EndX", &TLOLine::endX, &TLOLine::setEndX);
        c.integer("EndY", &TLOLine::endY, &TLOLine::setEndY);
        c.object("LineColor", &TLOLine::lineColorObject);
        c.integer("LineWidth", &TLOLine::lineWidth, &TLOLine::setLineWidth);
        // Angle is published for editing but not stored, and its stream setter ignores the value.
        c.integer("Angle", &TLOLine::angle, &TLOLine::setStoredAngle).notStored();
    });
    return info;
}

TLOLine::TLOLine(TComponent* owner) : Blendable<TLabelObject>(owner) { listener().listenTo(lineColor_.notifier()); }

void TLOLine::prepareForTool(const QString& toolName, const ObjectSite& site) {
    Blendable<TLabelObject>::prepareForTool(toolName, site);
    // A zero-length line from a tool gets an end 400 units to the right of its start.
    if (start_ == end_) setEndPoint(start_ + QPoint(400, 0));
}

void TLOLine::setLineWidth(int width) {
    width = std::max(width, 0);
    if (width == lineWidth_) return;
    lineWidth_ = width;
    updateControlBounds();
    changed();
}

int TLOLine::angle() const {
    const double radians = std::atan2(double(end_.y()) - start_.y(), double(end_.x()) - start_.x());
    // The y axis points down, so start (0, 0) and end (10, 10) give 45, i.e. clockwise. Half
    // degrees round to even.
    return int(roundHalfEven(radians * 180 / std::numbers::pi));
}

void TLOLine::setAngle(int angle) {
    // The turn is relative to the current angle: from 45 to 90 turns by 45.
    const int turn = angle - this->angle();
    if (turn == 0) return;
    const TRotator rotator(turn, rotationCenter());
    setPoints(rotator.transformPoint(start_), rotator.transformPoint(end_));
}

void TLOLine::setStoredAngle(int) {
    // The angle follows from the points, which a stream or a copy brings first; a stored
    // angle (hostile files may hold one) turns nothing.
}

void TLOLine::setStartPoint(QPoint point) { setPoints(point, end_); }

void TLOLine::setEndPoint(QPoint point) { setPoints(start_, point); }

void TLOLine::setPoints(QPoint start, QPoint end) {
    if (start == start_ && end == end_) return;
    // The bracket makes the hook, the bounds update and changed() arrive as one change.
    ChangeBracket bracket(changeNotify());
    start_ = start;
    end_ = end;
    pointsChanged();
    updateControlBounds();
    changed();
}

QPoint TLOLine::rotationCenter() const {
    // The 64-bit sum cannot overflow. Example: x values 1 and 2 give (1 + 2 + 1) / 2 = 2.
    return {saturate32((qint64{start_.x()} + end_.x() + 1) / 2), saturate32((qint64{start_.y()} + end_.y() + 1) / 2)};
}

QPainterPath TLOLine::centerLine() const {
    QPainterPath path(start_);
    path.lineTo(end_);
    return path;
}

TRect TLOLine::getRect() const { return normalizeRect({start_.x(), start_.y(), end_.x(), end_.y()}); }

TRect TLOLine::getBounds() const {
    return penCoveredRect(getRect(), lineWidth_);
}

QPainterPath TLOLine::penArea(int width) const {
    return widenedPath(centerLine(), width, Qt::RoundCap, Qt::MiterJoin);
}

bool TLOLine::hitTest(QPoint point) const {
    // A hit widens the pen by a margin and tests the point against that area, so thin lines stay
    // easy to pick.
    return covers(penArea(lineWidth_ + sitePixelsInUnits(*this, 1, 3)), point);
}

void TLOLine::moveBy(int dx, int dy) {
    // Moves near the int limits clamp instead of wrapping around.
    const auto moved = [&](QPoint p) { return QPoint(saturate32(qint64{p.x()} + dx), saturate32(qint64{p.y()} + dy)); };
    setPoints(moved(start_), moved(end_));
}

void TLOLine::setExtent(int width, int height) {
    // On one axis: the larger coordinate (the end's on a tie) moves, the smaller stays.
    const auto place = [this](int& a, int& b, int extent) {
        const int smaller = std::min(a, b);
        (a > b ? a : b) = saturate32(qint64{smaller} + extent - lineWidth_);
    };
    int sx = start_.x(), ex = end_.x(), sy = start_.y(), ey = end_.y();
    place(sx, ex, width);
    place(sy, ey, height);
    setPoints({sx, sy}, {ex, ey});
}

void TLOLine::strokeOutline(QPainter& painter) { painter.drawPath(centerLine()); }

void TLOLine::notify(MessageSender sender, const Guid& message) {
    // Only line-colour changes cause a repaint; other messages are not passed on.
    if (message == msgChanged && sender == &lineColor_.notifier()) changed();
}

// The line colour is painted through the pen area, limited to the bounds.
void TLOLine::paint(QPainter& painter) { paintThroughClip(painter, penArea(lineWidth_), lineColor_, getBounds()); }

}  // namespace poremi
