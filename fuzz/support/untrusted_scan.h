#pragma once
// Untrusted bytes as the frames a scanner sends: each frame is an 8-byte layout (format, depth,
// pixels per line, bytes per line, lines as a signed 16-bit number, little-endian), a 16-bit
// length and that many bytes; up to three frames. Shared by the fuzz target and the corpus test.

#include <QtCore/QByteArray>

namespace poremi::test {

// The picture's pixel count, 0 when the frames were refused; anything that escapes is a fault.
qint64 readUntrustedScan(const QByteArray& bytes);

}  // namespace poremi::test
