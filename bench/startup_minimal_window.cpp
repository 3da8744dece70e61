// The peer of the start-up benchmark (bench/startup.py): a minimal Qt Widgets window that says
// "idle" once it is on the screen and its start-up events are done, as poremi does with
// POREMI_STARTUP_PROBE set.

#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("ぽれみ")));
    window.resize(800, 600);
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!window.windowHandle() || !window.windowHandle()->isExposed()) return;
        poll.stop();
        QTimer::singleShot(0, [] {
            std::fputs("minimal: idle\n", stdout);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    });
    poll.start(0);
    return QApplication::exec();
}
