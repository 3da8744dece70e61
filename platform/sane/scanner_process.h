#pragma once
// The program's scanner: the requests a scanner thread takes, served by the scanner helper process
// ("poremi-scanner") where SANE's backends run. Listing devices, opening one, setting its
// options and scanning are asked here and heard back through signals, one request at a time in
// the order asked. A backend that crashes or stops answering costs the helper, never the
// program: the requests waiting on it fail in SANE's words, and the next request starts a new
// helper. A cancelled scan that the backend does not stop soon is ended with its helper.
//
// A backend stops its reader thread abruptly when a scan fails or is cancelled, which can leave
// a lock of the C library held in that process. So a helper serves no scan after such a one:
// the next request goes to a new helper, which first opens the device again with the options
// set since it was opened.

#include "platform/sane/scanner_messages.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QProcess>
#include <QtCore/QTimer>

namespace poremi {

// The helper beside the running program.
QString scannerHelperPath();

class ScannerProcess : public QObject {
    Q_OBJECT
public:
    static constexpr int kCancelGraceMs = 3000;

    explicit ScannerProcess(QString helperPath = scannerHelperPath(), QObject* parent = nullptr);
    // Cancels a scan in progress and lets the helper close the device, ending it if it lingers.
    ~ScannerProcess() override;

    void listDevices();
    // Closes the open device, if any, and opens this one; its options follow.
    void open(const QString& deviceName);
    void setOption(const QString& name, const QVariant& value);
    // A preview sets the device's "preview" option for this scan only, where it has one.
    void scan(bool preview);
    // Stops the scan in progress.
    void cancel();
    bool isBusy() const { return !pending_.isEmpty(); }

signals:
    void devicesListed(const QList<poremi::ScannerDevice>& devices);
    void optionsChanged(const QList<poremi::ScannerOption>& options);
    // A null image when the scan was cancelled.
    void scanned(const QImage& image, bool preview);
    void failed(const QString& message);
    void idle();

private:
    struct Pending {
        ScannerRequest request;
        bool replay = false;  // repeated in a new helper: its options are not news
        bool fruitless = false;  // failed or cancelled
    };

    void send(const ScannerRequest& request);
    void write(const ScannerRequest& request, bool replay);
    bool ensureStarted();
    void retireHelper();
    void readReplies();
    void take(const ScannerReply& reply);
    // The helper is gone: what waited on it is answered, cancelled scans as cancelled.
    void helperEnded(const QString& reason);

    QString helperPath_;
    QProcess* process_ = nullptr;
    ScannerMessageReader reader_;
    QList<Pending> pending_;  // sent and not finished, oldest first
    QTimer cancelGrace_;
    bool cancelling_ = false;
    bool retire_ = false;  // the helper's last scan failed or was cancelled
    QString device_;       // opened last
    QList<std::pair<QString, QVariant>> settings_;  // set since, oldest first, each name once
};

}  // namespace poremi
