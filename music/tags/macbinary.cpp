/*
 * Finds where the data fork of a MacBinary-wrapped file lies, from its 128-byte header.
 */
#include "music/tags/macbinary.h"

#include <QtCore/QtEndian>
#include <algorithm>

namespace poremi {

std::optional<ByteRange> macBinaryDataFork(QByteArrayView header, qint64 fileSize) {
    if (header.size() < kMacBinaryHeaderSize || fileSize <= kMacBinaryHeaderSize) return std::nullopt;
    const auto byte = [&](int i) { return static_cast<unsigned char>(header[i]); };
    const int nameLength = byte(1);
    // Bytes 0, 74 and 82 must be zero, and the name length must be 1 to 31.
    if (byte(0) != 0 || byte(74) != 0 || byte(82) != 0 || nameLength < 1 || nameLength >= 32) return std::nullopt;
    const auto dataLength = qFromBigEndian<qint32>(header.data() + 83);
    const auto resourceLength = qFromBigEndian<qint32>(header.data() + 87);
    if (dataLength < 0 || resourceLength < 0) return std::nullopt;
    // The data fork starts right after the header, and its length is cut to what the file holds.
    return ByteRange{kMacBinaryHeaderSize, std::min<qint64>(dataLength, fileSize - kMacBinaryHeaderSize)};
}

}  // namespace poremi
