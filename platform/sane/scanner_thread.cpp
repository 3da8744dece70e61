/*
 * Moves a plain worker object onto a private QThread and queues each request there as a lambda, so
 * requests run one at a time in the order asked, each followed by finished(). The open device
 * lives in scanner_. It is replaced only under scannerLock_, so cancel(), called from the asking
 * thread, can reach it while a scan blocks the worker. cancelled_ is cleared when a scan is asked
 * for, set by cancel() and read by the scan.
 */
#include "platform/sane/scanner_thread.h"

#include <QtCore/QMetaObject>

namespace poremi {

ScannerThread::ScannerThread(QObject* parent) : QObject(parent), worker_(new QObject) {
    qRegisterMetaType<QList<ScannerDevice>>();
    qRegisterMetaType<QList<ScannerOption>>();
    thread_.setObjectName(QStringLiteral("scanner"));
    worker_->moveToThread(&thread_);
    // The worker is deleted on its own thread as the thread ends.
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

ScannerThread::~ScannerThread() {
    cancel();
    // The device is closed on its own thread, after the work already asked for.
    QMetaObject::invokeMethod(worker_, [this] {
        std::lock_guard lock(scannerLock_);
        scanner_.reset();
    });
    thread_.quit();
    thread_.wait();
}

void ScannerThread::run(std::function<void()> work) {
    QMetaObject::invokeMethod(worker_, [this, work = std::move(work)] {
        try {
            work();
        } catch (const Exception& error) {
            emit failed(error.message());
        } catch (const std::bad_alloc&) {
            emit failed(QStringLiteral("SANE ERROR : Out of memory"));
        }
        // Also emitted after a caught Exception or bad_alloc, so such a request still ends with
        // finished().
        emit finished();
    });
}

void ScannerThread::reportOptions() { emit optionsChanged(scanner_->options()); }

void ScannerThread::listDevices() {
    run([this] { emit devicesListed(Scanner::devices()); });
}

void ScannerThread::open(const QString& deviceName) {
    run([this, deviceName] {
        {
            std::lock_guard lock(scannerLock_);
            // The old device is closed first. The lock is not held while the new one opens, so
            // cancel() is not blocked for that time.
            scanner_.reset();
        }
        auto scanner = std::make_unique<Scanner>(deviceName);
        {
            std::lock_guard lock(scannerLock_);
            scanner_ = std::move(scanner);
        }
        reportOptions();
    });
}

void ScannerThread::setOption(const QString& name, const QVariant& value) {
    run([this, name, value] {
        // With no device open, finished() is the only report.
        if (!scanner_) return;
        scanner_->setOption(name, value);
        reportOptions();
    });
}

void ScannerThread::scan(bool preview) {
    // Cleared before the scan is queued, so a cancel() that follows stops it even before it
    // starts.
    cancelled_ = false;
    run([this, preview] {
        if (!scanner_) return;
        bool hasPreview = false;
        // Preview is used only where the device reports the option active and settable.
        for (const ScannerOption& option : scanner_->options())
            hasPreview = hasPreview || (option.name == scanner_option::kPreview && option.active && option.settable);
        if (preview && hasPreview) scanner_->setOption(scanner_option::kPreview, true);
        QImage image;
        try {
            image = scanner_->scan(cancelled_);
        } catch (...) {
            if (preview && hasPreview) scanner_->setOption(scanner_option::kPreview, false);
            throw;
        }
        if (preview && hasPreview) scanner_->setOption(scanner_option::kPreview, false);
        emit scanned(image, preview);
    });
}

void ScannerThread::cancel() {
    cancelled_ = true;
    std::lock_guard lock(scannerLock_);
    if (scanner_) scanner_->cancel();
}

}  // namespace poremi
