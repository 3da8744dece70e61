#pragma once
// The scanner's own thread inside the scanner helper process: listing devices, opening one,
// reading and setting its options and scanning all block, some for seconds, so the helper asks
// here and hears back through signals. One request runs at a time, in the order asked; a scan
// can be cancelled from the asking thread while it runs.

#include "platform/sane/scanner.h"

#include <QtCore/QObject>
#include <QtCore/QThread>
#include <functional>
#include <memory>
#include <mutex>

namespace poremi {

class ScannerThread : public QObject {
    Q_OBJECT
public:
    explicit ScannerThread(QObject* parent = nullptr);
    // Cancels a scan in progress and waits for the thread; the device is closed there.
    ~ScannerThread() override;

    void listDevices();
    // Closes the open device, if any, and opens this one; its options follow.
    void open(const QString& deviceName);
    void setOption(const QString& name, const QVariant& value);
    // A preview sets the device's "preview" option for this scan only, where it has one.
    void scan(bool preview);
    // From the asking thread: stops the scan in progress.
    void cancel();

signals:
    void devicesListed(const QList<poremi::ScannerDevice>& devices);
    void optionsChanged(const QList<poremi::ScannerOption>& options);
    // A null image when the scan was cancelled.
    void scanned(const QImage& image, bool preview);
    void failed(const QString& message);
    // One request done, after whatever it reported.
    void finished();

private:
    // Runs work on the thread; its ScannerError becomes failed().
    void run(std::function<void()> work);
    void reportOptions();

    QThread thread_;
    QObject* worker_;
    std::mutex scannerLock_;  // guards scanner_ between the thread and cancel()
    std::unique_ptr<Scanner> scanner_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace poremi
