/*
 * Paints into a caller-owned QImage through a QPainter of its own, stamping the image with the
 * canvas resolution. Print detection is handled here too. isPrintTarget is true inside any
 * PrintRendering scope, for printer devices or PDF paint engines, and for a device registered by a
 * live PrintTargetMark.
 */
#include "render/raster/memory_canvas.h"

#include "render/geometry/scaler.h"

#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>

#include <algorithm>
#include <cmath>
#include <vector>

namespace poremi {

namespace {

std::vector<const QPaintDevice*>& markedPrintTargets()
{
    static std::vector<const QPaintDevice*> devices;
    return devices;
}

int printRenderings = 0;  // paints happen on the interface thread only

}  // namespace

void TMemoryCanvas::selectBitmap(QImage* bitmap)
{
    // Releasing first ends the painter on the previous bitmap before a new one starts, and a null
    // bitmap leaves the canvas detached.
    release();
    bitmap_ = bitmap;
    if (!bitmap_)
        return;
    const int dpi = resolution();
    // Example: 96 dpi / 0.0254 = 3779.5, which rounds to 3780 dots per metre.
    const int perMetre = int(std::lround(dpi / 0.0254));
    bitmap_->setDotsPerMeterX(perMetre);
    bitmap_->setDotsPerMeterY(perMetre);
    painter_ = std::make_unique<QPainter>(bitmap_);
}

void TMemoryCanvas::release()
{
    // The painter is ended before the pointer is cleared; the canvas never deletes the bitmap.
    painter_.reset();
    bitmap_ = nullptr;
}

int TMemoryCanvas::resolution() const
{
    if (resolution_ != 0)
        return resolution_;
    // An explicit resolution wins, then the reference device's vertical resolution, then the
    // screen's.
    return reference_ ? deviceResolution(*reference_).y : screenResolution().y;
}

PrintTargetMark::PrintTargetMark(const QPaintDevice* device) : device_(device)
{
    markedPrintTargets().push_back(device);
}

PrintTargetMark::~PrintTargetMark()
{
    auto& devices = markedPrintTargets();
    // find takes the first match, so marks on the same device nest and each destructor removes one
    // entry.
    devices.erase(std::find(devices.begin(), devices.end(), device_));
}

PrintRendering::PrintRendering()
{
    ++printRenderings;
}

PrintRendering::~PrintRendering()
{
    --printRenderings;
}

bool isPrintTarget(const QPainter& painter)
{
    // While any PrintRendering object lives, every painter counts as printing.
    if (printRenderings > 0)
        return true;
    const QPaintDevice* device = painter.device();
    if (!device)
        return false;
    const QPaintEngine* engine = painter.paintEngine();
    if (device->devType() == QInternal::Printer || (engine && engine->type() == QPaintEngine::Pdf))
        return true;
    const auto& devices = markedPrintTargets();
    return std::find(devices.begin(), devices.end(), device) != devices.end();
}

}  // namespace poremi
