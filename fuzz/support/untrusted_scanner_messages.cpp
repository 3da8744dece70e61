/*
 * Feeds the bytes to a ScannerMessageReader in two halves and takes out every whole message after
 * each piece. Each message is decoded both as a reply and as a request.
 */
#include "fuzz/support/untrusted_scanner_messages.h"

#include "platform/sane/scanner_messages.h"

namespace poremi::test {

int readUntrustedScannerMessages(const QByteArray& bytes) {
    ScannerMessageReader reader;
    int decoded = 0;
    // In two pieces, as reads from a pipe come.
    const qsizetype half = bytes.size() / 2;
    for (const QByteArray& piece : {bytes.left(half), bytes.mid(half)}) {
        reader.append(piece);
        // A message that spans both halves comes out only after the second piece.
        while (const std::optional<QByteArray> message = reader.next()) {
            const std::optional<ScannerReply> reply = decodeReply(*message);
            // A scanned image with more than Scanner::kMaxPixels pixels returns -1 at once, a
            // value no count can take.
            if (reply && reply->kind == ScannerReply::Kind::Scanned && !reply->image.isNull() &&
                qint64(reply->image.width()) * reply->image.height() > Scanner::kMaxPixels)
                return -1;
            decoded += (reply ? 1 : 0) + (decodeRequest(*message) ? 1 : 0);
        }
    }
    return decoded;
}

}  // namespace poremi::test
