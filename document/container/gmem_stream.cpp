/*
 * A memory stream over a `QByteArray` with its own position. Writes and `setSize` grow the block
 * through `reserve`, which throws for a wrapped received block. `releaseBlock` hands the array out
 * and resets the stream to empty and growable.
 */
#include "document/container/gmem_stream.h"

#include "document/container/container_error.h"

#include <algorithm>
#include <cstring>

namespace poremi {

qint64 TGMEMStream::read(void* buffer, qint64 count) {
    // Example: a size of 10, position 8 and count 5 give n = 2; a position at or past the end
    // gives 0.
    const qint64 n = std::clamp<qint64>(block_.size() - position_, 0, std::max<qint64>(count, 0));
    if (n > 0) std::memcpy(buffer, block_.constData() + position_, size_t(n));
    position_ += n;
    return n;
}

qint64 TGMEMStream::write(const void* buffer, qint64 count) {
    if (count <= 0) return 0;
    // Growth is zero-filled, so a gap left by seeking past the end reads back as zeros.
    if (position_ + count > block_.size()) reserve(position_ + count);
    std::memcpy(block_.data() + position_, buffer, size_t(count));
    position_ += count;
    return count;
}

qint64 TGMEMStream::seek(qint64 offset, TSeekOrigin origin) {
    const qint64 base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? position_ : block_.size();
    // A negative target clamps to 0; positions past the end are allowed.
    position_ = std::max<qint64>(0, base + offset);
    return position_;
}

void TGMEMStream::setSize(qint64 size) {
    // Only growth goes through `reserve`, so even a wrapped block may be shrunk.
    if (size > block_.size()) reserve(size);
    block_.resize(qsizetype(size));
    // Keeps the position within the new size.
    position_ = std::min(position_, size);
}

QByteArray TGMEMStream::releaseBlock() {
    QByteArray block = std::move(block_);
    block_ = QByteArray();
    position_ = 0;
    wrapped_ = false;
    return block;
}

void TGMEMStream::reserve(qint64 size) {
    if (wrapped_)
        throw EContainerError(ContainerFault::FixedBlock, QStringLiteral("should not realloc Global Handle"));
    block_.resize(qsizetype(size), '\0');
}

}  // namespace poremi
