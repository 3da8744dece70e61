/*
 * Runs the CD drive reading behind a progress window and offers the choice of disc.
 * readDrivesWithProgress hands readEveryDrive to a worker thread and waits in a local event loop
 * until that thread ends. The progress callback posts bar updates back to the window's thread and
 * returns whether to go on. readCdTextWithProgress passes the drives read to ReadCdTextMusicInfo,
 * with askCdDisc as the chooser unless one is given.
 */
#include "music/dialogs/cd_reading_dialogs.h"

#include "music/music_info.h"
#include "widgets/dialog_buttons.h"

#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QVBoxLayout>
#include <atomic>
#include <memory>

namespace poremi {

CdDriveChoiceDialog::CdDriveChoiceDialog(const QStringList& lines, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("CDドライブの選択"));
    auto* group = new QGroupBox(QStringLiteral("検出されたユニット"), this);
    list_ = new QListWidget(group);
    list_->addItems(lines);
    // The first line is preselected, so OK without a click picks it.
    list_->setCurrentRow(0);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(list_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(makeDialogButtons(*this));
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int CdDriveChoiceDialog::chosen() const { return list_->currentRow(); }

std::optional<int> askCdDisc(const QStringList& lines, QWidget* parent) {
    CdDriveChoiceDialog dialog(lines, parent);
    // An empty list leaves no current row, which counts as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.chosen() < 0) return std::nullopt;
    return dialog.chosen();
}

std::optional<QList<DriveDisc>> readDrivesWithProgress(const QList<CdDrive>& drives, const ScsiTransportFactory& open,
                                                      QWidget* parent) {
    QProgressDialog progress(QStringLiteral("CDを読み込んでいます・・・"), QStringLiteral("キャンセル"), 0, int(drives.size()), parent);
    progress.setWindowTitle(QStringLiteral("CD TEXTの読み込み"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // The window neither resets at the maximum nor hides on cancel, so it stays up showing the
    // stopping text until the thread ends.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // A drive may take ten seconds a command: the commands go to the drives on a thread of
    // their own, and the window answers meanwhile.
    std::atomic<bool> cancelled = false;
    QList<DriveDisc> read;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        read = readEveryDrive(drives, open, [&](int done, int) {
            // setValue runs queued on the window's thread, never on the worker.
            QMetaObject::invokeMethod(&progress, [&progress, done] { progress.setValue(done); }, Qt::QueuedConnection);
            // Returns false once cancelled, so that readEveryDrive stops.
            return !cancelled;
        });
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
        progress.setLabelText(QStringLiteral("中止しています・・・"));
    });
    worker->start();
    loop.exec();
    // wait() makes sure the thread is done before read and progress, which it uses, go out of
    // scope.
    worker->wait();
    // Whatever was read before the cancel is discarded.
    if (cancelled) return std::nullopt;
    return read;
}

bool readCdTextWithProgress(TMusicInfo& info, QWidget* parent, const CdDiscChooser& choose, const QList<CdDrive>& drives,
                            const ScsiTransportFactory& open) {
    const std::optional<QList<DriveDisc>> read = readDrivesWithProgress(drives, open, parent);
    if (!read) return false;
    return ReadCdTextMusicInfo(*read, choose ? choose : [parent](const QStringList& lines) { return askCdDisc(lines, parent); }, info);
}

}  // namespace poremi
