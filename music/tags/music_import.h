#pragma once
// Music information from a folder of audio files or from a playlist.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <optional>

namespace poremi {

class TMusicInfo;
class UserInterface;

// Told before each file with the files done and their total; answering false cancels.
using FolderImportProgress = std::function<bool(int done, int total)>;

// The files of folder (not its sub-folders, not hidden files) in directory order.
QStringList musicFolderFiles(const QString& folder);

// One track per file of fileNames (names inside folder): from its tags when it reads, else from
// its name ("(artist)title" unless literalNames). Tracks whose tags number them come first in
// that order, the others follow, ordered by their titles (by the leading numbers when both
// begin with digits). The album's title and artist are those all tracks share, else read from
// a folder name "Artist「Album」" (unless literalNames), else those of the first track that has
// one. Appends the tracks to info and sets its title and artist; false, with info unchanged,
// when progress cancels.
bool FolderToMusicInfo(const QString& folder, const QStringList& fileNames, bool literalNames, TMusicInfo& info,
                       const FolderImportProgress& progress = {});

// One track per playlist entry (its title and length, no album or artist); the album's title and
// artist are cleared. False, with info unchanged, when the playlist is missing, unreadable or
// empty.
bool PlaylistToMusicInfo(const QString& fileName, TMusicInfo& info);

// What the album screen tells the user when PlaylistToMusicInfo fails.
QString playlistFailureMessage();

// Asks for any file of the wanted folder ("パスの選択"); its folder, none when cancelled.
std::optional<QString> askMusicFolder(UserInterface& ui, const QString& startFolder = {});

}  // namespace poremi
