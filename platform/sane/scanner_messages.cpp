/*
 * Serialises scanner requests and replies with QDataStream at a fixed stream version. Each message
 * starts with its kind byte and then only that kind's fields. Decoding reads them back in the same
 * order and refuses an unknown kind, a corrupt stream or bytes left over. Lists are read through
 * readCount, which holds a count to the bytes still in the payload, and images through readImage,
 * which checks size and bytes before allocating. framed puts a length before a payload, and
 * ScannerMessageReader cuts those frames back out of a byte stream.
 */
#include "platform/sane/scanner_messages.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QtEndian>
#include <cstring>

namespace poremi {
namespace {

// Both sides set this version, so the encoding does not follow the Qt version either process was
// built with.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

// The tag byte written before a value; Int and LongLong travel as Number and arrive as double.
enum class ValueType : quint8 { None, Bool, Number, Text };

void writeValue(QDataStream& out, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        out << quint8(ValueType::Bool) << value.toBool();
        break;
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        out << quint8(ValueType::Number) << value.toDouble();
        break;
    case QMetaType::QString:
        out << quint8(ValueType::Text) << value.toString();
        break;
    default:
        // Any other type, an invalid QVariant among them, is sent as None and read back as an
        // invalid QVariant.
        out << quint8(ValueType::None);
    }
}

QVariant readValue(QDataStream& in) {
    quint8 type = 0;
    in >> type;
    switch (ValueType(type)) {
    case ValueType::Bool: {
        bool flag = false;
        in >> flag;
        return flag;
    }
    case ValueType::Number: {
        double number = 0;
        in >> number;
        return number;
    }
    case ValueType::Text: {
        QString text;
        in >> text;
        return text;
    }
    case ValueType::None:
        return {};
    }
    // A tag outside the four known ones marks the stream corrupt, which makes the whole decode
    // fail.
    in.setStatus(QDataStream::ReadCorruptData);
    return {};
}

// A count no larger than the bytes left could hold at minimumSize bytes an item.
qsizetype readCount(QDataStream& in, qint64 minimumSize) {
    quint32 count = 0;
    in >> count;
    // Example: 1000 devices claimed with 100 bytes left need 16,000 > 100, so the stream is marked
    // corrupt and 0 is returned before any loop runs. A failed read of the count itself is caught
    // the same way.
    if (in.status() != QDataStream::Ok || qint64(count) * minimumSize > in.device()->bytesAvailable()) {
        in.setStatus(QDataStream::ReadCorruptData);
        return 0;
    }
    return qsizetype(count);
}

void writeDevices(QDataStream& out, const QList<ScannerDevice>& devices) {
    out << quint32(devices.size());
    for (const ScannerDevice& device : devices) out << device.name << device.vendor << device.model << device.type;
}

QList<ScannerDevice> readDevices(QDataStream& in) {
    QList<ScannerDevice> devices;
    // 16 bytes are four empty QStrings, each at least a 4-byte length.
    const qsizetype count = readCount(in, 16);
    // Checking the status on each pass ends the loop at the first read past the payload's end.
    for (qsizetype i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        ScannerDevice device;
        in >> device.name >> device.vendor >> device.model >> device.type;
        devices.append(device);
    }
    return devices;
}

void writeOptions(QDataStream& out, const QList<ScannerOption>& options) {
    out << quint32(options.size());
    for (const ScannerOption& option : options) {
        out << qint32(option.index) << option.name << option.title << quint8(option.kind) << quint8(option.unit) << option.active
            << option.settable << qint32(option.valueCount) << option.hasRange << option.minimum << option.maximum << option.step;
        out << quint32(option.numbers.size());
        for (double number : option.numbers) out << number;
        out << quint32(option.texts.size());
        for (const QString& text : option.texts) out << text;
        writeValue(out, option.value);
    }
}

QList<ScannerOption> readOptions(QDataStream& in) {
    QList<ScannerOption> options;
    const qsizetype count = readCount(in, 60);
    for (qsizetype i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        ScannerOption option;
        qint32 index = 0;
        qint32 valueCount = 0;
        quint8 kind = 0;
        quint8 unit = 0;
        in >> index >> option.name >> option.title >> kind >> unit >> option.active >> option.settable >> valueCount >> option.hasRange >>
            option.minimum >> option.maximum >> option.step;
        // An out-of-range kind or unit still yields an option, but the corrupt status makes the
        // whole reply decode to nothing.
        if (kind > quint8(ScannerOption::Kind::Group) || unit > quint8(ScannerOption::Unit::Microsecond)) in.setStatus(QDataStream::ReadCorruptData);
        option.index = index;
        option.valueCount = valueCount;
        option.kind = ScannerOption::Kind(kind);
        option.unit = ScannerOption::Unit(unit);
        // Each number takes exactly 8 bytes, and each text at least its 4-byte length.
        const qsizetype numbers = readCount(in, sizeof(double));
        for (qsizetype n = 0; n < numbers && in.status() == QDataStream::Ok; ++n) {
            double number = 0;
            in >> number;
            option.numbers.append(number);
        }
        const qsizetype texts = readCount(in, 4);
        for (qsizetype t = 0; t < texts && in.status() == QDataStream::Ok; ++t) {
            QString text;
            in >> text;
            option.texts.append(text);
        }
        option.value = readValue(in);
        options.append(option);
    }
    return options;
}

int bytesPerPixel(QImage::Format format) { return format == QImage::Format_Grayscale8 ? 1 : 3; }

// The rows without the padding QImage keeps.
void writeImage(QDataStream& out, const QImage& image) {
    const bool known = image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_RGB888;
    // Other formats are converted to RGB888 so the reader only meets the two formats it accepts; a
    // null image stays null.
    const QImage sent = image.isNull() || known ? image : image.convertToFormat(QImage::Format_RGB888);
    // A null image goes out as Format_Invalid with zero width and height and no rows; readImage
    // turns it back into a null image, the cancelled scan.
    out << qint32(sent.isNull() ? QImage::Format_Invalid : sent.format()) << qint32(sent.width()) << qint32(sent.height());
    const qsizetype row = qsizetype(sent.width()) * bytesPerPixel(sent.format());
    // Each row sends width × bytes a pixel: a 5-pixel RGB888 row is 15 bytes, where QImage keeps
    // 16.
    for (int y = 0; y < sent.height(); ++y) out.writeRawData(reinterpret_cast<const char*>(sent.constScanLine(y)), int(row));
}

QImage readImage(QDataStream& in) {
    qint32 format = 0;
    qint32 width = 0;
    qint32 height = 0;
    in >> format >> width >> height;
    if (in.status() != QDataStream::Ok || format == QImage::Format_Invalid) return {};
    if ((format != QImage::Format_Grayscale8 && format != QImage::Format_RGB888) || width <= 0 || height <= 0 ||
        qint64(width) * height > Scanner::kMaxPixels) {
        in.setStatus(QDataStream::ReadCorruptData);
        return {};
    }
    const qsizetype row = qsizetype(width) * bytesPerPixel(QImage::Format(format));
    // The bytes are checked before the QImage is allocated, so a header claiming a large picture
    // with few bytes behind it allocates nothing.
    if (row * height > in.device()->bytesAvailable()) {
        in.setStatus(QDataStream::ReadCorruptData);
        return {};
    }
    QImage image(width, height, QImage::Format(format));
    if (image.isNull()) {
        in.setStatus(QDataStream::ReadCorruptData);
        return {};
    }
    for (int y = 0; y < height; ++y) in.readRawData(reinterpret_cast<char*>(image.scanLine(y)), int(row));
    return image;
}

template <typename Write>
QByteArray encode(Write write) {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    write(out);
    return payload;
}

// The whole payload read, with nothing left over and nothing corrupt.
bool wholeAndSound(QDataStream& in) { return in.status() == QDataStream::Ok && in.atEnd(); }

}  // namespace

QByteArray encodeRequest(const ScannerRequest& request) {
    // A kind byte and then that kind's fields, in the order decodeRequest reads them.
    return encode([&](QDataStream& out) {
        out << quint8(request.kind);
        switch (request.kind) {
        case ScannerRequest::Kind::Open:
            out << request.name;
            break;
        case ScannerRequest::Kind::SetOption:
            out << request.name;
            writeValue(out, request.value);
            break;
        case ScannerRequest::Kind::Scan:
            out << request.preview;
            break;
        case ScannerRequest::Kind::ListDevices:
        case ScannerRequest::Kind::Cancel:
            break;
        }
    });
}

std::optional<ScannerRequest> decodeRequest(const QByteArray& payload) {
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    ScannerRequest request;
    quint8 kind = 0;
    in >> kind;
    // Kinds start at 1, so 0 or any byte past Cancel reaches default and is refused.
    request.kind = ScannerRequest::Kind(kind);
    switch (request.kind) {
    case ScannerRequest::Kind::Open:
        in >> request.name;
        break;
    case ScannerRequest::Kind::SetOption:
        in >> request.name;
        request.value = readValue(in);
        break;
    case ScannerRequest::Kind::Scan:
        in >> request.preview;
        break;
    case ScannerRequest::Kind::ListDevices:
    case ScannerRequest::Kind::Cancel:
        break;
    default:
        return std::nullopt;
    }
    // A payload with bytes left after the request's fields is refused like a corrupt one.
    if (!wholeAndSound(in)) return std::nullopt;
    return request;
}

QByteArray encodeReply(const ScannerReply& reply) {
    return encode([&](QDataStream& out) {
        out << quint8(reply.kind);
        switch (reply.kind) {
        case ScannerReply::Kind::Devices:
            writeDevices(out, reply.devices);
            break;
        case ScannerReply::Kind::Options:
            writeOptions(out, reply.options);
            break;
        case ScannerReply::Kind::Scanned:
            out << reply.preview;
            // The preview flag goes before the image, in the order decodeReply reads them.
            writeImage(out, reply.image);
            break;
        case ScannerReply::Kind::Failed:
            out << reply.message;
            break;
        case ScannerReply::Kind::Finished:
            break;
        }
    });
}

std::optional<ScannerReply> decodeReply(const QByteArray& payload) {
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    ScannerReply reply;
    quint8 kind = 0;
    in >> kind;
    reply.kind = ScannerReply::Kind(kind);
    switch (reply.kind) {
    case ScannerReply::Kind::Devices:
        reply.devices = readDevices(in);
        break;
    case ScannerReply::Kind::Options:
        reply.options = readOptions(in);
        break;
    case ScannerReply::Kind::Scanned:
        in >> reply.preview;
        reply.image = readImage(in);
        break;
    case ScannerReply::Kind::Failed:
        in >> reply.message;
        break;
    case ScannerReply::Kind::Finished:
        break;
    default:
        return std::nullopt;
    }
    if (!wholeAndSound(in)) return std::nullopt;
    return reply;
}

QByteArray framed(const QByteArray& payload) {
    QByteArray frame(4, Qt::Uninitialized);
    // Example: a 300-byte payload gets the header 00 00 01 2C.
    qToBigEndian(quint32(payload.size()), frame.data());
    return frame + payload;
}

std::optional<QByteArray> ScannerMessageReader::next() {
    // Once broken, the reader returns nothing for good, since the frame boundaries are lost.
    if (broken_ || buffer_.size() < 4) return std::nullopt;
    const qint64 length = qFromBigEndian<quint32>(buffer_.constData());
    // The length is checked before waiting for the body, so a header claiming too much breaks the
    // stream at once instead of letting buffer_ grow.
    if (length > kMaxMessage) {
        broken_ = true;
        buffer_.clear();
        return std::nullopt;
    }
    // A partial message stays in buffer_ until append brings the rest.
    if (buffer_.size() - 4 < length) return std::nullopt;
    QByteArray message = buffer_.mid(4, length);
    // Removing the frame leaves the next message's header at the start of buffer_.
    buffer_.remove(0, 4 + length);
    return message;
}

}  // namespace poremi
