/*
 * Imports a folder's audio files into music information behind a cancellable progress window that
 * appears after half a second. The reading runs on the calling thread, so the progress callback
 * pumps events and reports cancellation back to FolderToMusicInfo.
 */
#include "music/dialogs/music_folder_progress.h"

#include "base/user_interface.h"
#include "music/tags/music_import.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QProgressDialog>

namespace poremi {

bool importMusicFolderWithProgress(const QString& folder, const QStringList& fileNames, bool literalNames,
                                   TMusicInfo& info, QWidget* parent) {
    QProgressDialog progress(QStringLiteral("処理中です・・・"), QStringLiteral("キャンセル"), 0, int(fileNames.size()), parent);
    progress.setWindowTitle(QStringLiteral("フォルダからの読み込み"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    return FolderToMusicInfo(folder, fileNames, literalNames, info, [&](int done, int total) {
        // The total is taken from each call, so the bar follows the count the import reports.
        progress.setMaximum(total);
        progress.setValue(done);
        // The files are read on this thread: let the window repaint and its cancel button answer.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
}

bool importChosenMusicFolder(TMusicInfo& info, QWidget* parent, QString* startFolder) {
    // Shift is read before the folder window opens, so it must be held when the command starts.
    const bool literalNames = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    const std::optional<QString> folder = askMusicFolder(userInterface(), startFolder ? *startFolder : QString());
    if (!folder) return false;
    // startFolder changes only when a folder was chosen.
    if (startFolder) *startFolder = *folder;
    return importMusicFolderWithProgress(*folder, musicFolderFiles(*folder), literalNames, info, parent);
}

}  // namespace poremi
