/*
 * Shows a scanner bed scaled into the widget, draws the chosen area over an optional preview
 * image, and lets a left-button drag pick a new area in bed units. bedRect fixes where the bed
 * lies in the widget, and toBed and toView convert between widget pixels and bed units through it,
 * so painting and mouse handling agree. A drag redraws the area on every move and emits areaChosen
 * once, on release.
 */
#include "imagelib/scanner/scan_area_view.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace poremi {

ScanAreaView::ScanAreaView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ScanArea"));
    setMinimumSize(160, 200);
    setCursor(Qt::CrossCursor);
}

void ScanAreaView::setBed(const QRectF& bed) {
    bed_ = bed;
    update();
}

void ScanAreaView::setArea(const QRectF& area) {
    area_ = area;
    update();
}

void ScanAreaView::setPreview(const QImage& preview) {
    preview_ = preview;
    update();
}

QRectF ScanAreaView::bedRect() const {
    // A 4-pixel margin is kept on every side; with no bed set, the whole inset rectangle is used.
    const QRectF view = QRectF(rect()).adjusted(4, 4, -4, -4);
    if (bed_.isEmpty()) return view;
    // The smaller ratio fits the bed while keeping its proportions. For example, a 200×300 view
    // and a 216×297 bed give min(0.926, 1.010) = 0.926, which yields a 200×275 box at the top
    // left.
    const double scale = std::min(view.width() / bed_.width(), view.height() / bed_.height());
    const QSizeF size = bed_.size() * scale;
    return QRectF(view.topLeft(), size);
}

QPointF ScanAreaView::toBed(const QPointF& point) const {
    const QRectF view = bedRect();
    if (bed_.isEmpty() || view.isEmpty()) return {};
    const QPointF inside((point.x() - view.left()) / view.width(), (point.y() - view.top()) / view.height());
    // Clamping keeps a drag that leaves the bed pinned to the bed's edge.
    return {bed_.left() + std::clamp(inside.x(), 0.0, 1.0) * bed_.width(), bed_.top() + std::clamp(inside.y(), 0.0, 1.0) * bed_.height()};
}

QRectF ScanAreaView::toView(const QRectF& area) const {
    const QRectF view = bedRect();
    if (bed_.isEmpty()) return {};
    // One scale serves both axes because bedRect keeps the bed's proportions.
    const double scale = view.width() / bed_.width();
    return QRectF(view.left() + (area.left() - bed_.left()) * scale, view.top() + (area.top() - bed_.top()) * scale,
                  area.width() * scale, area.height() * scale);
}

void ScanAreaView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRectF view = bedRect();
    painter.fillRect(view, Qt::white);
    if (!preview_.isNull()) painter.drawImage(view, preview_);
    painter.setPen(QPen(Qt::gray, 1));
    painter.drawRect(view);
    if (!area_.isEmpty()) {
        // What lies outside the area is veiled, so the area reads on any preview.
        const QRectF inside = toView(area_);
        QPainterPath veil;
        veil.addRect(view);
        // The inner rectangle cuts a hole under the path's default odd-even fill, so only the
        // outside is veiled.
        veil.addRect(inside);
        painter.fillPath(veil, QColor(255, 255, 255, 150));
        // A wide white line under a thin dashed black one keeps the border visible on both dark
        // and light previews.
        painter.setPen(QPen(Qt::white, 3));
        painter.drawRect(inside);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(inside);
    }
}

void ScanAreaView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || bed_.isEmpty()) return;
    dragging_ = true;
    // No drag starts until a bed is set, because toBed would give only the origin.
    dragStart_ = toBed(event->position());
}

void ScanAreaView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    // normalized() lets the drag run in any direction.
    setArea(QRectF(dragStart_, toBed(event->position())).normalized());
}

void ScanAreaView::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    dragging_ = false;
    const QRectF chosen = QRectF(dragStart_, toBed(event->position())).normalized();
    // A click without a drag means the whole bed.
    setArea(chosen.width() < 1 || chosen.height() < 1 ? bed_ : chosen);
    // The signal carries the final area, which is the whole bed after a click.
    emit areaChosen(area_);
}

}  // namespace poremi
