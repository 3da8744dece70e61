/*
 * Runs a CSV export or import on the window's own thread once the window is first shown, then
 * reports the outcome in a message. It closes as accepted on success and as rejected on failure.
 * The work drives the bar through setRange and setPosition and must call setSucceeded(true)
 * itself; anything else counts as failure.
 */
#include "music/dialogs/csv_progress.h"

#include "base/error.h"
#include "base/user_interface.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

TfrmCsvProgress::TfrmCsvProgress(Mode mode, Work work, QWidget* parent)
    : QDialog(parent), mode_(mode), work_(std::move(work)) {
    setWindowTitle(mode == Mode::Export ? QStringLiteral("CSVファイルへのエクスポート")
                                        : QStringLiteral("CSVファイルからのインポート"));
    bar_ = new QProgressBar;
    bar_->setTextVisible(false);
    bar_->setMinimumWidth(300);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("処理中です・・・")));
    layout->addWidget(bar_);
}

// For an empty input, (0, -1) becomes 0..0.
void TfrmCsvProgress::setRange(int minimum, int maximum) { bar_->setRange(minimum, std::max(minimum, maximum)); }

void TfrmCsvProgress::setPosition(int position) {
    bar_->setValue(position);
    // The work runs on this thread: let the bar show where it is.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int TfrmCsvProgress::position() const { return bar_->value(); }

int TfrmCsvProgress::maximum() const { return bar_->maximum(); }

void TfrmCsvProgress::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (started_) return;
    started_ = true;
    // Deferred so the window is painted before the work starts; started_ keeps later showings from
    // running it again.
    QTimer::singleShot(0, this, &TfrmCsvProgress::run);
}

void TfrmCsvProgress::run() {
    QString error;
    succeeded_ = false;
    try {
        work_(*this);
    } catch (const Exception& e) {
        succeeded_ = false;
        // Only this program's Exception supplies text; a std::exception fails with no extra line.
        error = e.message();
    } catch (const std::exception&) {
        succeeded_ = false;
    }
    const bool exporting = mode_ == Mode::Export;
    QString text = succeeded_ ? (exporting ? QStringLiteral("正常にCSVファイルへ出力しました")
                                           : QStringLiteral("正常にCSVファイルから入力しました"))
                              : (exporting ? QStringLiteral("CSVファイルへ出力に失敗しました")
                                           : QStringLiteral("CSVファイルからの入力に失敗しました"));
    for (const QString& line : {error, note_})
        if (!line.isEmpty()) text += QStringLiteral("\r\n") + line;
    userInterface().showMessage(text);
    if (succeeded_)
        accept();
    else
        reject();
}

}  // namespace poremi
