#pragma once
// The scanner helper process's side of the pipe: requests read from the program go to the
// scanner thread, and what it reports goes back, framed. SANE's backends run only in this
// process, so a backend that crashes, hangs or leaves a lock held never takes the program with it.

#include "platform/sane/scanner_messages.h"
#include "platform/sane/scanner_thread.h"

#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QSocketNotifier>

namespace poremi {

class ScannerService : public QObject {
    Q_OBJECT
public:
    // Reads requests from inputFd and writes replies to outputFd; neither is closed here.
    ScannerService(int inputFd, int outputFd, QObject* parent = nullptr);

signals:
    // The program closed its end, or sent what is not a request: the helper should end.
    void inputClosed();

private:
    void readInput();
    void handle(const ScannerRequest& request);
    void reply(const ScannerReply& reply);

    int inputFd_;
    QFile output_;
    QSocketNotifier notifier_;
    ScannerMessageReader reader_;
    ScannerThread thread_;
};

}  // namespace poremi
