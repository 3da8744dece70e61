/*
 * Serves the program from inside the helper process: bytes arriving on the input descriptor are
 * framed by reader_, decoded into requests and handed to the scanner thread. The thread's signals
 * are encoded as replies and written unbuffered to the output descriptor. The thread's finished
 * signal becomes the Finished reply that ends each request on the program's side, while Cancel
 * makes no reply of its own. End of input, a read error, a bad frame or an undecodable message
 * disables the notifier and emits inputClosed.
 */
#include "platform/sane/scanner_service.h"

#include <cerrno>
#include <unistd.h>

namespace poremi {

ScannerService::ScannerService(int inputFd, int outputFd, QObject* parent)
    : QObject(parent), inputFd_(inputFd), notifier_(inputFd, QSocketNotifier::Read) {
    // Unbuffered so each reply reaches the program as soon as it is written.
    output_.open(outputFd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
    connect(&notifier_, &QSocketNotifier::activated, this, &ScannerService::readInput);
    connect(&thread_, &ScannerThread::devicesListed, this,
            [this](const QList<ScannerDevice>& devices) { reply(ScannerReply::devicesListed(devices)); });
    connect(&thread_, &ScannerThread::optionsChanged, this,
            [this](const QList<ScannerOption>& options) { reply(ScannerReply::optionsChanged(options)); });
    connect(&thread_, &ScannerThread::scanned, this,
            [this](const QImage& image, bool preview) { reply(ScannerReply::scanned(image, preview)); });
    connect(&thread_, &ScannerThread::failed, this, [this](const QString& message) { reply(ScannerReply::failed(message)); });
    connect(&thread_, &ScannerThread::finished, this, [this] { reply(ScannerReply::finished()); });
}

void ScannerService::readInput() {
    char chunk[4096];
    // One read per notification; data left unread raises the notifier again.
    const ssize_t got = ::read(inputFd_, chunk, sizeof chunk);
    // Interrupted or empty non-blocking reads are retried on the next notification.
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // Zero bytes means the program closed its end; other errors end input the same way.
    if (got <= 0) {
        notifier_.setEnabled(false);
        emit inputClosed();
        return;
    }
    reader_.append(QByteArray(chunk, got));
    bool understood = true;
    while (const std::optional<QByteArray> message = reader_.next()) {
        const std::optional<ScannerRequest> request = decodeRequest(*message);
        understood = request.has_value();
        // Requests before the bad one are handled; the rest of the buffer is abandoned.
        if (!understood) break;
        handle(*request);
    }
    if (!understood || reader_.broken()) {
        notifier_.setEnabled(false);
        emit inputClosed();
    }
}

void ScannerService::handle(const ScannerRequest& request) {
    switch (request.kind) {
    case ScannerRequest::Kind::ListDevices:
        thread_.listDevices();
        break;
    case ScannerRequest::Kind::Open:
        thread_.open(request.name);
        break;
    case ScannerRequest::Kind::SetOption:
        thread_.setOption(request.name, request.value);
        break;
    case ScannerRequest::Kind::Scan:
        thread_.scan(request.preview);
        break;
    case ScannerRequest::Kind::Cancel:
        // Runs at once on this thread rather than being queued, so it reaches a scan that blocks
        // the scanner thread.
        thread_.cancel();
        break;
    }
}

void ScannerService::reply(const ScannerReply& reply) { output_.write(framed(encodeReply(reply))); }

}  // namespace poremi
