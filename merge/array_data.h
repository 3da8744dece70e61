#pragma once
// A growable array of fixed-size elements in one block, and its 32-bit integer form (the row
// indexes of a record view). Every index at or above the count is writable: it grows the array.

#include <QtCore/QByteArray>

class QIODevice;

namespace poremi {

class TArrayData {
public:
    virtual ~TArrayData() = default;

    int elementSize() const { return elementSize_; }
    // A new positive size zeroes the whole block: the contents are lost.
    void setElementSize(int size);
    int count() const { return count_; }
    // Bytes gained are zeroed; a count of 0 or less empties the array.
    void setCount(int count);

    // Element i, growing the array to i + 1 elements first; none for a negative index.
    char* element(int i);
    void remove(int i);
    // Moves elements i.. up by one and zeroes element i.
    void insert(int i);
    void assign(const TArrayData& other);

    // Element size and count (32-bit little-endian), then the elements.
    virtual void saveToStream(QIODevice& stream) const;
    // Throws when the stream is short or announces more than it can hold.
    virtual void loadFromStream(QIODevice& stream);

private:
    void resizeBlock();

    int elementSize_ = 0;
    int count_ = 0;
    QByteArray memory_;
};

class TIntArray : public TArrayData {
public:
    TIntArray() { setElementSize(sizeof(qint32)); }

    // An index beyond the count extends the array with zeros.
    qint32 item(int i);
    void setItem(int i, qint32 value);
    void insert(int i, qint32 value);
    void clear() { setCount(0); }
    using TArrayData::remove;
    // Throws unless the stream holds 32-bit elements.
    void loadFromStream(QIODevice& stream) override;
};

}  // namespace poremi
