#pragma once
// The folder import in a small window with a bar and a cancel button: the window stays
// responsive while the files are read, and cancelling leaves the music information untouched.

#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

namespace poremi {

class TMusicInfo;

// False when the user cancelled.
bool importMusicFolderWithProgress(const QString& folder, const QStringList& fileNames, bool literalNames,
                                   TMusicInfo& info, QWidget* parent = nullptr);

// "フォルダ": a folder asked for through the user-interface service, starting in startFolder
// (which then holds the choice), imported with progress; Shift held as it starts reads the file
// names as they are. False when the user cancelled either step.
bool importChosenMusicFolder(TMusicInfo& info, QWidget* parent = nullptr, QString* startFolder = nullptr);

}  // namespace poremi
