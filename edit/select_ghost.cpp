/*
 * A rubber band that selects what it covers. begin fixes both corners at the press point in
 * logical units. move places the far corner at the press point plus the pointer's offset. paint
 * and paintBounds work on the band in pixels, and finish selects in it.
 */
#include "edit/select_ghost.h"

#include "edit/draw_site.h"

#include <QtGui/QPainter>

namespace poremi {

void TSelectGhost::begin(QPoint start) {
    start_ = start;
    end_ = start;
}

QRect TSelectGhost::bandPixels() const {
    return QRect(site().logToPixel(start_), site().logToPixel(end_)).normalized();
}

void TSelectGhost::paint(QPainter& painter) const {
    // XOR drawing keeps the dotted outline visible on any background.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    const QRect band = bandPixels();
    // A pen-drawn rectangle reaches one pixel further right and down, so shrinking it by one keeps
    // the outline inside paintBounds.
    painter.drawRect(band.adjusted(0, 0, -1, -1));
}

QRect TSelectGhost::paintBounds() const { return bandPixels(); }

void TSelectGhost::move(Qt::KeyboardModifiers, QPoint offset) { end_ = start_ + offset; }

// Grows the band by one pixel right and below, so a click with no drag still selects in a 2×2
// pixel area.
void TSelectGhost::finish(Qt::KeyboardModifiers) { site().selectInRect(bandPixels().adjusted(0, 0, 1, 1)); }

}  // namespace poremi
