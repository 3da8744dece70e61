#pragma once
// Audio files copied from old Macintosh systems may be wrapped in a MacBinary header: 128 bytes,
// then the data fork (the audio file itself), then the resource fork.

#include <QtCore/QByteArrayView>
#include <QtCore/QtGlobal>
#include <optional>

namespace poremi {

struct ByteRange {
    qint64 offset = 0;
    qint64 length = 0;
};

inline constexpr qint64 kMacBinaryHeaderSize = 128;

// Where the data fork lies when header (the file's first 128 bytes) is a MacBinary header of a
// file of fileSize bytes; none when it is not one. A fork said to run past the end of the file
// is cut at the end.
std::optional<ByteRange> macBinaryDataFork(QByteArrayView header, qint64 fileSize);

}  // namespace poremi
