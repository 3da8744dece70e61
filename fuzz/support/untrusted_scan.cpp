/*
 * Feeds up to three scanner frames from the bytes into a ScanImageBuilder, each a 10-byte header
 * and then data given in two appends. Returns the pixel count of the image built; a ScannerError
 * from any frame gives 0.
 */
#include "fuzz/support/untrusted_scan.h"

#include "platform/sane/scan_image_builder.h"

namespace poremi::test {
namespace {

// Reads a little-endian 16-bit value; the loop condition guarantees that the bytes are there.
int word(const QByteArray& bytes, qsizetype at) { return quint8(bytes[at]) | quint8(bytes[at + 1]) << 8; }

}  // namespace

qint64 readUntrustedScan(const QByteArray& bytes) {
    ScanImageBuilder builder;
    try {
        qsizetype at = 0;
        for (int frame = 0; frame < 3 && at + 10 <= bytes.size(); ++frame) {
            ScanFrameLayout layout;
            layout.format = ScanFrameLayout::Format(quint8(bytes[at]) % 5);
            layout.depth = quint8(bytes[at + 1]);
            layout.pixelsPerLine = word(bytes, at + 2);
            layout.bytesPerLine = word(bytes, at + 4);
            // Read as signed, so counts of 0x8000 and up become negative; e.g. 0xFFFF gives -1.
            layout.lines = qint16(word(bytes, at + 6));
            // Clipped to the bytes left, so a short last frame is sent as far as it goes.
            const qsizetype length = std::min<qsizetype>(word(bytes, at + 8), bytes.size() - at - 10);
            builder.beginFrame(layout);
            // In two pieces, as reads come.
            const qsizetype half = length / 2;
            builder.append(bytes.constData() + at + 10, half);
            builder.append(bytes.constData() + at + 10 + half, length - half);
            builder.endFrame();
            at += 10 + length;
        }
    } catch (const ScannerError&) {
        return 0;
    }
    return qint64(builder.image().width()) * builder.image().height();
}

}  // namespace poremi::test
