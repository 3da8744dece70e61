/*
 * Keeps a run of fixed-size elements in one zero-filled QByteArray, and reads and writes it as a
 * little-endian header followed by the raw bytes. Every change of count or element size goes
 * through resizeBlock, so the block holds at least one element and bytes it gains are zero.
 * element, insert and setItem grow the array on demand through setCount. loadFromStream checks the
 * header before it replaces any state. TIntArray loads into a temporary array, so a stream with
 * the wrong element size leaves it as it was.
 */
#include "merge/array_data.h"

#include "base/error.h"

#include <QtCore/QIODevice>
#include <QtCore/QtEndian>
#include <cstring>

namespace poremi {
namespace {

// Larger arrays than any record view needs are refused rather than allocated.
constexpr qint64 kMaxBlockBytes = 256 * 1024 * 1024;

const QString kBadStream = QStringLiteral("配列データが壊れています");

qint32 readInt(QIODevice& stream) {
    char bytes[4];
    if (stream.read(bytes, 4) != 4) throw Exception(kBadStream);
    return qFromLittleEndian<qint32>(bytes);
}

void writeInt(QIODevice& stream, qint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    stream.write(bytes, 4);
}

}  // namespace

void TArrayData::resizeBlock() {
    // At least one element is kept even when the array is empty: a count of 0 with element size 4
    // still gives 4 bytes, so data() always points at storage.
    const qint64 bytes = qint64(elementSize_) * std::max(count_, 1);
    if (bytes > kMaxBlockBytes) throw Exception(QStringLiteral("メモリが不足しています"));
    const qsizetype old = memory_.size();
    memory_.resize(bytes);
    // QByteArray::resize does not clear what it adds, so the new bytes are zeroed here: growing
    // from 8 to 20 bytes clears bytes 8 to 19.
    if (bytes > old) std::memset(memory_.data() + old, 0, bytes - old);
}

void TArrayData::setElementSize(int size) {
    if (size <= 0 || size == elementSize_) return;
    elementSize_ = size;
    memory_.clear();
    resizeBlock();
}

void TArrayData::setCount(int count) {
    const int old = count_;
    count_ = std::max(count, 0);
    resizeBlock();
    // The element kept for an empty array is zeroed too, so that growing again shows zeros.
    if (count_ < old) std::memset(memory_.data() + qsizetype(count_) * elementSize_, 0, memory_.size() - qsizetype(count_) * elementSize_);
}

char* TArrayData::element(int i) {
    if (i < 0 || elementSize_ <= 0) return nullptr;
    // Writing at index 5 of a 3-element array first grows it to 6 elements, which zeroes elements
    // 3 to 5.
    if (i >= count_) setCount(i + 1);
    return memory_.data() + qsizetype(i) * elementSize_;
}

void TArrayData::remove(int i) {
    if (i < 0 || i >= count_) return;
    char* at = memory_.data() + qsizetype(i) * elementSize_;
    std::memmove(at, at + elementSize_, qsizetype(count_ - i - 1) * elementSize_);
    setCount(count_ - 1);
}

void TArrayData::insert(int i) {
    if (i < 0 || elementSize_ <= 0) return;
    const int oldCount = count_;
    // Inserting at 5 into 3 elements makes 6 and moves nothing, because the gap is already zero.
    // Inserting at 1 makes 4 and shifts elements 1 and 2 up by one.
    setCount(std::max(count_, i) + 1);
    char* at = memory_.data() + qsizetype(i) * elementSize_;
    if (i < oldCount) std::memmove(at + elementSize_, at, qsizetype(oldCount - i) * elementSize_);
    std::memset(at, 0, elementSize_);
}

void TArrayData::assign(const TArrayData& other) {
    elementSize_ = other.elementSize_;
    count_ = other.count_;
    memory_ = other.memory_;
}

void TArrayData::saveToStream(QIODevice& stream) const {
    writeInt(stream, elementSize_);
    writeInt(stream, count_);
    stream.write(memory_.constData(), qint64(count_) * elementSize_);
}

void TArrayData::loadFromStream(QIODevice& stream) {
    const qint32 size = readInt(stream);
    const qint32 count = readInt(stream);
    const qint64 bytes = qint64(size) * count;
    // The header is checked before the read, so a bad or oversized header neither allocates the
    // block nor changes this array.
    if (size <= 0 || count < 0 || bytes > kMaxBlockBytes) throw Exception(kBadStream);
    const QByteArray block = stream.read(bytes);
    if (block.size() != bytes) throw Exception(kBadStream);
    elementSize_ = size;
    count_ = count;
    memory_ = block;
    // Restores the one-element minimum when the loaded count is 0.
    resizeBlock();
}

qint32 TIntArray::item(int i) {
    const char* at = element(i);
    return at ? qFromUnaligned<qint32>(at) : 0;
}

void TIntArray::setItem(int i, qint32 value) {
    if (char* at = element(i)) qToUnaligned(value, at);
}

void TIntArray::insert(int i, qint32 value) {
    TArrayData::insert(i);
    setItem(i, value);
}

void TIntArray::loadFromStream(QIODevice& stream) {
    TArrayData loaded;
    loaded.loadFromStream(stream);
    // Because the stream was loaded into a temporary, this array is left unchanged when the throw
    // happens.
    if (loaded.elementSize() != int(sizeof(qint32))) throw Exception(kBadStream);
    assign(loaded);
}

}  // namespace poremi
