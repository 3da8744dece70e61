// The scanner helper process: SANE's backends run here, apart from the program, which speaks to
// it over its standard input and output (platform/sane/scanner_messages.h).

#include "platform/sane/scanner_service.h"

#include <QtCore/QCoreApplication>
#include <memory>
#include <unistd.h>

int main(int argc, char** argv) {
    // The replies keep the real standard output; whatever a backend prints goes to standard error.
    const int replies = dup(STDOUT_FILENO);
    if (replies < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 1;
    QCoreApplication app(argc, argv);
    auto service = std::make_unique<poremi::ScannerService>(STDIN_FILENO, replies);
    QObject::connect(service.get(), &poremi::ScannerService::inputClosed, &app, &QCoreApplication::quit);
    app.exec();
    service.reset();  // the open device is closed on the scanner thread
    // A backend's reader thread cut off by its own cancel can leave a libc lock held, which the
    // exit handlers would wait on forever; all is written and closed, so end at once.
    _exit(0);
}
