/*
 * Drives the scanner helper process over a framed pipe: each request is encoded, written to the
 * helper's standard input and queued in pending_, and each reply read from its standard output
 * belongs to the oldest pending entry until a Finished reply removes that entry. send() starts a
 * helper when there is none. When the helper is new and a device was opened before, send() first
 * replays the open and the remembered settings, marked so their replies raise no signals. A scan
 * that fails, gives a null image or is cancelled marks the helper for retirement. When the helper
 * ends, helperEnded answers whatever is still queued.
 */
#include "platform/sane/scanner_process.h"

#include <QtCore/QCoreApplication>
#include <algorithm>
#include <utility>

namespace poremi {
namespace {

// Given once for the requests lost when the helper ends, except cancelled scans.
const QString kHelperEnded = QStringLiteral("SANE ERROR : The scanner helper poremi-scanner stopped");
const QString kHelperMissing = QStringLiteral("SANE ERROR : The scanner helper poremi-scanner could not be started");

// A scan in progress is cancelled and the helper's input closed, which ends it.
void askToEnd(QProcess* process) {
    process->write(framed(encodeRequest(ScannerRequest::cancel())));
    process->closeWriteChannel();
}

// Lets the helper close its device and end, and ends it if it lingers.
void stopHelper(QProcess* process) {
    askToEnd(process);
    // With the process as the timer's context, the kill is dropped if the process is deleted
    // first.
    QTimer::singleShot(ScannerProcess::kCancelGraceMs, process, &QProcess::kill);
    // process_ is cleared after this, so only this connection deletes the stopped helper.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
}

}  // namespace

QString scannerHelperPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/poremi-scanner"); }

ScannerProcess::ScannerProcess(QString helperPath, QObject* parent) : QObject(parent), helperPath_(std::move(helperPath)) {
    // Lets these list types pass through queued signal connections.
    qRegisterMetaType<QList<ScannerDevice>>();
    qRegisterMetaType<QList<ScannerOption>>();
    cancelGrace_.setSingleShot(true);
    cancelGrace_.setInterval(kCancelGraceMs);
    // A cancelled scan with no Finished reply within kCancelGraceMs costs the helper; its finished
    // signal then reaches helperEnded, which answers the scan as cancelled.
    connect(&cancelGrace_, &QTimer::timeout, this, [this] {
        if (process_) process_->kill();
    });
}

ScannerProcess::~ScannerProcess() {
    if (!process_) return;
    // Disconnecting first keeps the helper's output and finished signal from calling into an
    // object being destroyed.
    process_->disconnect(this);
    if (process_->state() == QProcess::Running) {
        askToEnd(process_);
        // Blocks up to kCancelGraceMs for the helper to close its device, then kills it and waits
        // at most one more second.
        if (!process_->waitForFinished(kCancelGraceMs)) {
            process_->kill();
            process_->waitForFinished(1000);
        }
    }
}

// True when a helper is starting or running; otherwise replaces any stopped one with a new process
// and waits up to five seconds for it to start.
bool ScannerProcess::ensureStarted() {
    if (process_ && process_->state() != QProcess::NotRunning) return true;
    if (process_) {
        process_->disconnect(this);
        process_->deleteLater();  // this may run inside its own signal
    }
    // Partial frames left by the old helper must not be joined to the new one's output.
    reader_ = {};
    process_ = new QProcess(this);
    // Standard error goes to the program's own, leaving standard output for replies alone.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(process_, &QProcess::readyReadStandardOutput, this, &ScannerProcess::readReplies);
    // Fires after a crash as well as after a normal exit.
    connect(process_, &QProcess::finished, this, [this] { helperEnded(kHelperEnded); });
    process_->start(helperPath_, {});
    // No finished handler remains on failure, so the caller reports kHelperMissing itself.
    if (!process_->waitForStarted(5000)) {
        process_->disconnect(this);
        process_->deleteLater();
        process_ = nullptr;
        return false;
    }
    return true;
}

void ScannerProcess::retireHelper() {
    retire_ = false;
    if (!process_) return;
    // Without this, the old helper's end would reach helperEnded and fail requests already sent to
    // the next helper.
    process_->disconnect(this);
    if (process_->state() == QProcess::NotRunning)
        process_->deleteLater();
    else
        stopHelper(process_);
    process_ = nullptr;
}

void ScannerProcess::send(const ScannerRequest& request) {
    // Retires only when nothing is pending; otherwise the request joins the same helper's queue.
    if (retire_ && pending_.isEmpty()) retireHelper();
    // Taken before ensureStarted, after which every helper looks running.
    const bool fresh = !process_ || process_->state() == QProcess::NotRunning;
    if (!ensureStarted()) {
        emit failed(kHelperMissing);
        // With earlier requests still waiting, idle comes later, when helperEnded answers them.
        if (pending_.isEmpty()) emit idle();
        return;
    }
    // A new helper has no device open. An Open request replaces the device and its settings, so
    // nothing is replayed for it.
    if (fresh && request.kind != ScannerRequest::Kind::Open && !device_.isEmpty()) {
        write(ScannerRequest::open(device_), true);
        // Each name appears once in settings_, in the order last set, so the replay ends on the
        // latest values.
        for (const auto& [name, value] : settings_) write(ScannerRequest::setOption(name, value), true);
    }
    write(request, false);
}

// The entry is queued before writing; replies are read only later from the event loop, so they
// always find it.
void ScannerProcess::write(const ScannerRequest& request, bool replay) {
    Pending pending;
    pending.request = request;
    pending.replay = replay;
    pending_.append(pending);
    process_->write(framed(encodeRequest(request)));
}

void ScannerProcess::listDevices() { send(ScannerRequest::listDevices()); }

void ScannerProcess::open(const QString& deviceName) {
    // Settings belong to the device, so a new device starts with none.
    device_ = deviceName;
    settings_.clear();
    send(ScannerRequest::open(deviceName));
}

void ScannerProcess::setOption(const QString& name, const QVariant& value) {
    // Moves a name to the end with its new value: setting A, B, then A again replays B then A.
    settings_.removeIf([&](const std::pair<QString, QVariant>& setting) { return setting.first == name; });
    settings_.append({name, value});
    send(ScannerRequest::setOption(name, value));
}

void ScannerProcess::scan(bool preview) { send(ScannerRequest::scan(preview)); }

// Does nothing unless a scan is queued and a helper exists. The Cancel frame is not queued in
// pending_, since the helper sends no Finished for it; the grace timer bounds the wait for the
// scan's own Finished.
void ScannerProcess::cancel() {
    const bool scanning =
        std::any_of(pending_.cbegin(), pending_.cend(), [](const Pending& p) { return p.request.kind == ScannerRequest::Kind::Scan; });
    if (!scanning || !process_) return;
    cancelling_ = true;
    process_->write(framed(encodeRequest(ScannerRequest::cancel())));
    cancelGrace_.start();
}

void ScannerProcess::readReplies() {
    // Kept locally because a slot reached through take() can retire or replace process_.
    QProcess* process = process_;
    reader_.append(process->readAllStandardOutput());
    while (const std::optional<QByteArray> message = reader_.next()) {
        const std::optional<ScannerReply> reply = decodeReply(*message);
        // An undecodable message kills the helper; its finished signal then answers what is
        // pending.
        if (!reply) return process->kill();
        take(*reply);
        if (process != process_) return;  // retired or replaced by what the reply led to
    }
    // A stream that can no longer be framed is handled like an undecodable message.
    if (reader_.broken()) process->kill();
}

void ScannerProcess::take(const ScannerReply& reply) {
    // A reply with nothing pending is dropped.
    if (pending_.isEmpty()) return;
    Pending& current = pending_.first();
    switch (reply.kind) {
    case ScannerReply::Kind::Devices:
        // Replayed requests restore state silently, so listeners hear only about what they asked
        // for.
        if (!current.replay) emit devicesListed(reply.devices);
        break;
    case ScannerReply::Kind::Options:
        if (!current.replay) emit optionsChanged(reply.options);
        break;
    case ScannerReply::Kind::Scanned:
        // A null image marks the scan fruitless, as a failure does.
        current.fruitless = current.fruitless || reply.image.isNull();
        emit scanned(reply.image, reply.preview);
        break;
    case ScannerReply::Kind::Failed:
        current.fruitless = true;
        emit failed(reply.message);
        break;
    case ScannerReply::Kind::Finished: {
        // Only Finished removes the entry; a fruitless scan sets retire_, which the next send acts
        // on once nothing is pending.
        const Pending done = pending_.takeFirst();
        if (done.request.kind == ScannerRequest::Kind::Scan) {
            retire_ = retire_ || done.fruitless;
            if (cancelling_) {
                cancelling_ = false;
                cancelGrace_.stop();
            }
        }
        if (pending_.isEmpty()) emit idle();
        break;
    }
    }
}

void ScannerProcess::helperEnded(const QString& reason) {
    cancelGrace_.stop();
    retire_ = false;
    // The queue is emptied before any signal, so a slot that calls send sees no pending work and
    // starts a new helper.
    const QList<Pending> lost = std::exchange(pending_, {});
    const bool wasCancelling = std::exchange(cancelling_, false);
    bool told = false;
    // Cancelled scans get a null image; all other lost requests share one failure, e.g. a lost
    // open and two setOptions give a single failed().
    for (const Pending& p : lost) {
        if (p.request.kind == ScannerRequest::Kind::Scan && wasCancelling) {
            emit scanned(QImage(), p.request.preview);
        } else if (!told) {
            emit failed(reason);
            told = true;
        }
    }
    if (!lost.isEmpty()) emit idle();
}

}  // namespace poremi
