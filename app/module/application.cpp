/*
 * Runs the GUI program. It installs the Qt translations and the user-interface hooks, and hands a
 * command-line file to an instance that is already running. Otherwise it opens the image cache,
 * paper and product databases behind a wait window, then shows the main window and runs the event
 * loop. Afterwards it closes the databases. The user interface is unregistered on every return
 * path, and the main window is scoped so it is destroyed before the databases are closed.
 */
#include "app/module/application.h"

#include "app/frame/guarded_application.h"
#include "app/frame/printer_facts.h"
#include "app/module/custom_color_settings.h"
#include "app/module/instance_channel.h"
#include "app/module/main_data_module.h"
#include "app/module/widget_user_interface.h"
#include "app/screens/about_box.h"
#include "app/screens/main_window.h"
#include "base/error.h"
#include "widgets/color_grid_popup.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QUrl>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QIcon>
#include <QtGui/QWindow>
#include <QtWidgets/QLabel>
#include <cstdio>

namespace poremi {
namespace {

constexpr int kSplashMilliseconds = 1500;

// The wait window of long start-up steps: shown with a text, hidden with an empty one.
class WaitWindow {
public:
    void show(const QString& text) {
        // An empty text destroys the label, which also hides it.
        if (text.isEmpty()) {
            label_.reset();
            return;
        }
        if (!label_) {
            label_ = std::make_unique<QLabel>();
            label_->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
            label_->setMargin(24);
        }
        label_->setText(text);
        label_->show();
        // Processes pending events so the window is painted before the blocking step that follows.
        QCoreApplication::processEvents();
    }

private:
    std::unique_ptr<QLabel> label_;
};

// For the start-up benchmark: once the window is on the screen with its first screen shown and
// the events of start-up are done, says so on standard output and ends the program.
void reportFirstIdleAndQuit(QWidget& window) {
    const auto report = [] {
        std::fputs("poremi: idle\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    };
    // The timer, owned by the window, fires on each pass of the event loop until the window's
    // native handle is exposed. It then stops, and the report runs one pass later through a
    // zero-delay shot.
    QTimer* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, report] {
        if (!window.windowHandle() || !window.windowHandle()->isExposed()) return;
        poll->stop();
        QTimer::singleShot(0, &window, report);
    });
    poll->start(0);
}

}  // namespace

int runApplication(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    // The interface is Japanese whatever the locale, Qt's own dialogs too.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/poremi/poremi.svg")));
    WidgetUserInterface ui;
    setUserInterface(&ui);
    int result = 1;
    {
        MainDataModule module;
        TAppFrame& frame = module.frame();
        frame.setDefaultPrinterProbe(hasDefaultPrinter);
        // The dialogs' messages carry the application's name, as the frame's own do.
        ui.setApplicationName(frame.expandMacros(QStringLiteral("$(AppName)")));
        // "その他の色" keeps its custom colours in the settings.
        SettingsCustomColors customColors;
        TfrmColorGrid::setCustomColorStore(&customColors);
        // Resets the colour store on every exit from this block, the early returns included,
        // before customColors itself is destroyed.
        const struct CustomColorsRelease {
            ~CustomColorsRelease() { TfrmColorGrid::setCustomColorStore(nullptr); }
        } customColorsRelease;
        // A document started while the program runs opens in the running window.
        const QString commandLineFile = QCoreApplication::arguments().value(1);
        const QString instanceName = frame.expandMacros(QStringLiteral("$(SysMutexID)"));
        // When a running instance accepts the file's absolute path, this process ends with 0 and
        // shows nothing.
        if (!commandLineFile.isEmpty() &&
            InstanceChannel::send(instanceName, QFileInfo(commandLineFile).absoluteFilePath())) {
            setUserInterface(nullptr);
            return 0;
        }
        if (!frame.checkExecuteConditions()) {
            setUserInterface(nullptr);
            return 1;
        }
        WaitWindow wait;
        PaperDatabaseFeedback feedback;
        feedback.wait = [&wait](const QString& text) { wait.show(text); };
        feedback.caption = ui.applicationName();
        module.openImageCache();
        try {
            module.openPapers(feedback);
            module.openProducts();
        } catch (const std::exception& error) {
            // Hides the wait window first so it does not cover the message box.
            wait.show(QString());
            // The program's own exceptions give their message, and any other exception gives the
            // UTF-8 text of what().
            const auto* own = dynamic_cast<const Exception*>(&error);
            userInterface().messageBox(feedback.caption, own ? own->message() : QString::fromUtf8(error.what()),
                                       {MessageButton::Ok}, 0, 0);
            setUserInterface(nullptr);
            return 1;
        }
        wait.show(QString());
        {
            TfrmMain window(frame, module.papers(), module.products());
            window.setImageCache(&module.imageCache());
            InstanceChannel channel(instanceName);
            QObject::connect(&channel, &InstanceChannel::fileReceived, &window, [&window](const QString& file) {
                window.raise();
                window.activateWindow();
                window.openDroppedFiles({QUrl::fromLocalFile(file)});
            });
            channel.listen();
            AboutBox::showSplash(frame, kSplashMilliseconds);
            window.show();
            // Deferred to the first pass of the event loop, so the window is on screen before the
            // command-line file is opened.
            QTimer::singleShot(0, &window, [&window, commandLineFile] {
                window.startWith(commandLineFile);
                if (qEnvironmentVariableIsSet("POREMI_STARTUP_PROBE")) reportFirstIdleAndQuit(window);
            });
            result = QApplication::exec();
        }
        // Runs only after the window has been destroyed. A failure while closing the papers is
        // reported through the frame and does not change the exit code.
        module.closeImageCache();
        try {
            module.closePapers();
        } catch (const std::exception& error) {
            frame.handleException(error);
        }
    }
    setUserInterface(nullptr);
    return result;
}

}  // namespace poremi
