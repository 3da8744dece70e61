/*
 * A modal progress dialog for one print job. The constructor hooks the site's phased progress so
 * the bar follows the overall value. finish() unhooks it and closes the dialog. Until then, the
 * window's close button and Esc (through reject()) do not close it; they ask whether to abort the
 * site instead.
 */
#include "print/dialog/print_progress_window.h"

#include "base/progress.h"
#include "base/user_interface.h"
#include "print/print_site.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

PrintProgressWindow::PrintProgressWindow(TPrintSite& site, QWidget* parent) : QDialog(parent), site_(site) {
    setWindowTitle(QStringLiteral("印刷中です。少しお待ちください．．．"));
    bar_ = new QProgressBar;
    bar_->setRange(0, PhasedProgress::kScale);
    bar_->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("印刷中です。少しお待ちください．．．")));
    layout->addWidget(bar_);
    // The lambda captures this; finish() replaces it with an empty listener before accepting.
    site_.progress().setListener([this](int overall) { bar_->setValue(overall); });
}

int PrintProgressWindow::position() const { return bar_->value(); }

void PrintProgressWindow::finish() {
    finished_ = true;
    site_.progress().setListener({});
    accept();
}

void PrintProgressWindow::askToAbort() {
    if (site_.isAborted()) return;
    // Cancel is the default and the Esc answer: a stray key never throws a job away.
    UserInterface& ui = userInterface();
    const int answer = ui.messageBox(ui.applicationName(), QStringLiteral("印刷を中断しますか？"),
                                     {MessageButton::Ok, MessageButton::Cancel}, 1, 1);
    if (answer == mrOk) site_.abort();
}

void PrintProgressWindow::closeEvent(QCloseEvent* event) {
    if (finished_) {
        event->accept();
        return;
    }
    // Ignored, so the window stays open; it closes only after finish() has set finished_.
    event->ignore();
    askToAbort();
}

void PrintProgressWindow::reject() {
    if (finished_) {
        QDialog::reject();
        return;
    }
    askToAbort();
}

}  // namespace poremi
