#pragma once
// Scope objects that undo what drawing code does to a painter: pen, brush, font and copy
// mode (or the whole state), the clip region, and the coordinate mapping.

#include "base/error.h"

#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QRegion>
#include <QtGui/QTransform>

namespace poremi {

class CanvasSaver {
public:
    // wholeState also saves and restores everything else the painter holds.
    explicit CanvasSaver(QPainter& painter, bool wholeState = false);
    ~CanvasSaver();
    CanvasSaver(const CanvasSaver&) = delete;
    CanvasSaver& operator=(const CanvasSaver&) = delete;

private:
    QPainter& painter_;
    bool wholeState_;
    QPen pen_;
    QBrush brush_;
    QFont font_;
    QPainter::CompositionMode mode_;
};

class ClipSaver {
public:
    explicit ClipSaver(QPainter& painter);
    ~ClipSaver();
    ClipSaver(const ClipSaver&) = delete;
    ClipSaver& operator=(const ClipSaver&) = delete;

private:
    QPainter& painter_;
    bool hadClip_;
    QRegion deviceClip_;  // kept in device units so a changed mapping cannot move it
};

class CoordinateMap {
public:
    explicit CoordinateMap(QPainter& painter);
    ~CoordinateMap() { reapply(); }
    CoordinateMap(const CoordinateMap&) = delete;
    CoordinateMap& operator=(const CoordinateMap&) = delete;

    // Identity mapping, origins 0: coordinates are device pixels.
    void useDeviceUnits();
    // The remembered mapping again.
    void reapply();

private:
    QPainter& painter_;
    QTransform world_;
    bool worldEnabled_;
    QRect window_;
    QRect viewport_;
    bool viewEnabled_;
};

// Direct pixel access to the image a painter draws into. Raises "TDCRelatedBitmap cannot
// change" when the painter has been moved to another device meanwhile.
class TBitmapRelatedDC {
public:
    explicit TBitmapRelatedDC(QPainter& painter);
    bool isValid() const { return image_ != nullptr; }
    QImage& image();

private:
    QPainter& painter_;
    QImage* image_;
};

}  // namespace poremi
