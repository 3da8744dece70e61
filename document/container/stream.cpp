/*
 * Default stream operations built only on the four virtual primitives.
 */
#include "document/container/stream.h"

#include "document/container/container_error.h"

#include <algorithm>

namespace poremi {

qint64 TStream::size() {
    const qint64 start = position();
    // The size is found by seeking to the end and then restoring the position.
    const qint64 end = seek(0, TSeekOrigin::soEnd);
    setPosition(start);
    return end;
}

void TStream::readBuffer(void* buffer, qint64 count) {
    if (count > 0 && read(buffer, count) != count)
        throw EContainerError(ContainerFault::StreamEnded, QStringLiteral("ストリームの読み込みエラー"));
}

void TStream::writeBuffer(const void* buffer, qint64 count) {
    if (count > 0 && write(buffer, count) != count)
        throw EContainerError(ContainerFault::StreamNotWritten, QStringLiteral("ストリームの書き込みエラー"));
}

QByteArray TStream::readRest() {
    const qint64 left = std::max<qint64>(0, size() - position());
    QByteArray bytes(qsizetype(left), Qt::Uninitialized);
    // Shrinks the array to what `read` actually delivered.
    bytes.resize(qsizetype(read(bytes.data(), left)));
    return bytes;
}

qint64 TStream::copyFrom(TStream& source, qint64 count) {
    // A count of 0 rewinds the source and copies all of it.
    if (count == 0) {
        source.setPosition(0);
        count = source.size();
    }
    // The buffer is at most 1 MiB, whatever the count.
    QByteArray buffer(qsizetype(std::min<qint64>(count, 1 << 20)), Qt::Uninitialized);
    for (qint64 left = count; left > 0;) {
        const qint64 n = std::min<qint64>(left, buffer.size());
        // `readBuffer` throws if the source ends before count bytes.
        source.readBuffer(buffer.data(), n);
        writeBuffer(buffer.constData(), n);
        left -= n;
    }
    return count;
}

}  // namespace poremi
