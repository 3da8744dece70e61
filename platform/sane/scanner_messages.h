#pragma once
// What the program and its scanner helper process say to each other over a pipe. Each message
// is framed as a 32-bit big-endian length and that many bytes. A reader trusts neither the
// length nor the contents: counts are held to the bytes that came and pictures to the scanner's
// pixel limit, and anything else decodes to nothing.

#include "platform/sane/scanner.h"

#include <QtCore/QByteArray>
#include <optional>

namespace poremi {

struct ScannerRequest {
    enum class Kind : quint8 { ListDevices = 1, Open, SetOption, Scan, Cancel };
    Kind kind = Kind::ListDevices;
    QString name;    // the device of Open, the option of SetOption
    QVariant value;  // SetOption's: bool, double or QString
    bool preview = false;

    static ScannerRequest listDevices() { return make(Kind::ListDevices); }
    static ScannerRequest open(const QString& device) { return make(Kind::Open, device); }
    static ScannerRequest setOption(const QString& option, const QVariant& value) { return make(Kind::SetOption, option, value); }
    static ScannerRequest scan(bool preview) { return make(Kind::Scan, {}, {}, preview); }
    static ScannerRequest cancel() { return make(Kind::Cancel); }

private:
    static ScannerRequest make(Kind kind, const QString& name = {}, const QVariant& value = {}, bool preview = false) {
        ScannerRequest request;
        request.kind = kind;
        request.name = name;
        request.value = value;
        request.preview = preview;
        return request;
    }
};

struct ScannerReply {
    enum class Kind : quint8 { Devices = 1, Options, Scanned, Failed, Finished };
    Kind kind = Kind::Finished;
    QList<ScannerDevice> devices;
    QList<ScannerOption> options;
    QImage image;  // Scanned's, null when cancelled
    bool preview = false;
    QString message;  // Failed's

    static ScannerReply devicesListed(const QList<ScannerDevice>& devices) {
        ScannerReply reply = make(Kind::Devices);
        reply.devices = devices;
        return reply;
    }
    static ScannerReply optionsChanged(const QList<ScannerOption>& options) {
        ScannerReply reply = make(Kind::Options);
        reply.options = options;
        return reply;
    }
    static ScannerReply scanned(const QImage& image, bool preview) {
        ScannerReply reply = make(Kind::Scanned);
        reply.image = image;
        reply.preview = preview;
        return reply;
    }
    static ScannerReply failed(const QString& message) {
        ScannerReply reply = make(Kind::Failed);
        reply.message = message;
        return reply;
    }
    static ScannerReply finished() { return make(Kind::Finished); }

private:
    static ScannerReply make(Kind kind) {
        ScannerReply reply;
        reply.kind = kind;
        return reply;
    }
};

QByteArray encodeRequest(const ScannerRequest& request);
std::optional<ScannerRequest> decodeRequest(const QByteArray& payload);
QByteArray encodeReply(const ScannerReply& reply);
std::optional<ScannerReply> decodeReply(const QByteArray& payload);

// Reassembles framed messages from a byte stream as they arrive.
class ScannerMessageReader {
public:
    // A whole scan at the pixel limit in colour, with room for its header.
    static constexpr qint64 kMaxMessage = Scanner::kMaxPixels * 3 + 1024;

    void append(const QByteArray& bytes) { buffer_.append(bytes); }
    // The next whole message, or nothing yet; a length beyond kMaxMessage makes the stream broken.
    std::optional<QByteArray> next();
    bool broken() const { return broken_; }

private:
    QByteArray buffer_;
    bool broken_ = false;
};

QByteArray framed(const QByteArray& payload);

}  // namespace poremi
