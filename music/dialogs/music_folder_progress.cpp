#include "music/dialogs/music_folder_progress.h"

#include "music/tags/music_import.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QProgressDialog>

namespace poremi {

bool importMusicFolderWithProgress(const QString& folder, const QStringList& fileNames, bool literalNames,
                                   TMusicInfo& info, QWidget* parent) {
    QProgressDialog progress(QStringLiteral("処理中です・・・"), QStringLiteral("キャンセル"), 0, int(fileNames.size()), parent);
    progress.setWindowTitle(QStringLiteral("フォルダからの読み込み"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    return FolderToMusicInfo(folder, fileNames, literalNames, info, [&](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        // The files are read on this thread: let the window repaint and its cancel button answer.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
}

}  // namespace poremi
