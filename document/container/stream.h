#pragma once
// A byte stream with a position: the common face of compound-file streams and memory streams.

#include <QtCore/QByteArray>

namespace poremi {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
    virtual ~TStream() = default;

    // Reads at most count bytes; fewer at the end.
    virtual qint64 read(void* buffer, qint64 count) = 0;
    virtual qint64 write(const void* buffer, qint64 count) = 0;
    virtual qint64 seek(qint64 offset, TSeekOrigin origin) = 0;
    virtual void setSize(qint64 size) = 0;
    virtual qint64 size();

    qint64 position() { return seek(0, TSeekOrigin::soCurrent); }
    void setPosition(qint64 position) { seek(position, TSeekOrigin::soBeginning); }

    // Exactly count bytes, or poremi::Exception.
    void readBuffer(void* buffer, qint64 count);
    void writeBuffer(const void* buffer, qint64 count);
    // Everything from the position to the end.
    QByteArray readRest();
    void writeBytes(const QByteArray& bytes) { writeBuffer(bytes.constData(), bytes.size()); }
    // Copies count bytes from source's position; count 0 copies all of source from its start.
    qint64 copyFrom(TStream& source, qint64 count);
};

}  // namespace poremi
