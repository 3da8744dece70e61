#pragma once
// The picture of one scan, put together from the frames a device sends: grey or colour lines,
// or one frame per colour, at 1, 8 or 16 bits a sample, with padded lines and perhaps an
// unknown number of lines. What a device says of a frame is not trusted: a layout no device
// could mean is refused, and nothing is allocated beyond the bytes that really came.

#include "platform/sane/scanner.h"

#include <QtCore/QByteArray>
#include <QtGui/QImage>

namespace poremi {

struct ScanFrameLayout {
    enum class Format { Gray, Rgb, Red, Green, Blue };
    Format format = Format::Gray;
    int depth = 8;
    int pixelsPerLine = 0;
    int bytesPerLine = 0;
    int lines = -1;  // −1 when the device does not know
};

class ScanImageBuilder {
public:
    // Each throws ScannerError in SANE's words.
    void beginFrame(const ScanFrameLayout& layout);
    void append(const char* data, qsizetype size);
    void endFrame();
    // The picture so far; null before the first frame ended.
    const QImage& image() const { return image_; }

private:
    ScanFrameLayout layout_;
    QByteArray bytes_;
    qint64 limit_ = 0;
    QImage image_;
};

}  // namespace poremi
