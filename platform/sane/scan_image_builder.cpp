/*
 * Turns the raw bytes of SANE frames into one QImage. beginFrame checks a frame's layout and sets
 * a byte limit, append gathers that frame's bytes under the limit, and endFrame converts the whole
 * rows received into the picture, creating it on the first frame. Calls go beginFrame, append any
 * number of times, then endFrame, once per frame. Later frames of a three-pass scan each write
 * only their own channel into the picture the first frame created.
 */
#include "platform/sane/scan_image_builder.h"

#include "platform/sane/sane_status.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <sane/sane.h>

namespace poremi {
namespace {

// Bits run from the most significant end of each byte: index 10 reads byte 1, shifted right by 5.
int bitAt(const uchar* row, qint64 index) { return (row[index / 8] >> (7 - index % 8)) & 1; }

// Sample i of a row at the frame's depth, as 0..255.
int sampleAt(const uchar* row, qint64 index, int depth) {
    if (depth == 8) return row[index];
    if (depth == 16) {
        quint16 sample;
        std::memcpy(&sample, row + 2 * index, 2);  // SANE sends deep samples in the host's order
        // Only the high byte is kept, so 0xABCD becomes 0xAB.
        return sample >> 8;
    }
    return bitAt(row, index) ? 255 : 0;
}

}  // namespace

void ScanImageBuilder::beginFrame(const ScanFrameLayout& layout) {
    const int samples = layout.format == ScanFrameLayout::Format::Rgb ? 3 : 1;
    const qint64 rowBits = qint64(layout.pixelsPerLine) * samples * layout.depth;
    if ((layout.depth != 1 && layout.depth != 8 && layout.depth != 16) || layout.pixelsPerLine <= 0 ||
        layout.bytesPerLine <= 0 || layout.bytesPerLine * 8LL < rowBits || layout.lines == 0 || layout.lines < -1)
        throwSaneError(SANE_STATUS_INVAL);
    // Later frames of a three-pass scan paint the first one's picture.
    const bool gray = layout.format == ScanFrameLayout::Format::Gray;
    // Once a picture exists, only a Red, Green or Blue frame onto an RGB888 picture is accepted.
    if (!image_.isNull() && (gray || layout.format == ScanFrameLayout::Format::Rgb || image_.format() != QImage::Format_RGB888))
        throwSaneError(SANE_STATUS_INVAL);
    // An unknown line count is bounded by the pixel limit: 2000 pixels a line allow 200,000 lines.
    // A line wider than the limit makes this zero, which is refused below.
    const qint64 lines = layout.lines > 0 ? layout.lines : Scanner::kMaxPixels / layout.pixelsPerLine;
    if (layout.pixelsPerLine > Scanner::kMaxPixels / std::max<qint64>(lines, 1) || lines == 0) throwSaneError(SANE_STATUS_NO_MEM);
    layout_ = layout;
    // Raw bytes beyond a gigabyte are no scan a label needs.
    limit_ = std::min(qint64(layout.bytesPerLine) * lines, qint64(1) << 30);
    bytes_.clear();
}

void ScanImageBuilder::append(const char* data, qsizetype size) {
    if (bytes_.size() + size > limit_) throwSaneError(SANE_STATUS_NO_MEM);
    bytes_.append(data, size);
}

void ScanImageBuilder::endFrame() {
    const ScanFrameLayout& p = layout_;
    // A frame cut short is the picture of what came.
    const int lines = int(std::min<qint64>(p.lines > 0 ? p.lines : INT_MAX, bytes_.size() / p.bytesPerLine));
    if (lines <= 0) throwSaneError(SANE_STATUS_IO_ERROR);
    const bool gray = p.format == ScanFrameLayout::Format::Gray;
    if (image_.isNull()) {
        image_ = QImage(p.pixelsPerLine, lines, gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        if (image_.isNull()) throwSaneError(SANE_STATUS_NO_MEM);
        // The white fill leaves rows that never came white and, in colour, keeps the channels of
        // frames still to come at 255.
        image_.fill(Qt::white);
    }
    // A later frame larger than the first is clipped to the picture's size.
    const int width = std::min(image_.width(), p.pixelsPerLine);
    const int height = std::min(image_.height(), lines);
    const int channel = p.format == ScanFrameLayout::Format::Green ? 1 : p.format == ScanFrameLayout::Format::Blue ? 2 : 0;
    for (int y = 0; y < height; ++y) {
        const uchar* row = reinterpret_cast<const uchar*>(bytes_.constData()) + qint64(y) * p.bytesPerLine;
        uchar* out = image_.scanLine(y);
        for (int x = 0; x < width; ++x) {
            if (gray) {
                // Line art: a set bit is black.
                out[x] = uchar(p.depth == 1 ? 255 - sampleAt(row, x, 1) : sampleAt(row, x, p.depth));
            } else if (p.format == ScanFrameLayout::Format::Rgb) {
                for (int c = 0; c < 3; ++c) out[3 * x + c] = uchar(sampleAt(row, 3LL * x + c, p.depth));
            } else {
                out[3 * x + channel] = uchar(sampleAt(row, x, p.depth));
            }
        }
    }
    bytes_.clear();
}

}  // namespace poremi
