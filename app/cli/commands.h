#pragma once
// The commands of the command-line mode, one file each.

#include "music/music_info.h"

#include <QtCore/QPair>
#include <QtCore/QStringList>
#include <memory>
#include <optional>

namespace poremi {

class TAlbumInfo;

int runVersionCommand(const QStringList& arguments);
int runDumpCommand(const QStringList& arguments);
int runListPapersCommand(const QStringList& arguments);
int runListTemplatesCommand(const QStringList& arguments);
int runInfoCommand(const QStringList& arguments);
int runThumbnailCommand(const QStringList& arguments);
int runPrintCommand(const QStringList& arguments);
int runExportPngCommand(const QStringList& arguments);
int runListPrintersCommand(const QStringList& arguments);
int runAlbumsCommand(const QStringList& arguments);
int runAlbumCommand(const QStringList& arguments);
int runAlbumsExportCommand(const QStringList& arguments);
int runAlbumsImportCommand(const QStringList& arguments);
int runAlbumFromCommand(const QStringList& arguments);
int runNewDocumentCommand(const QStringList& arguments);
int runImportTemplateCommand(const QStringList& arguments);
int runUpdatePapersCommand(const QStringList& arguments);
int runListDrivesCommand(const QStringList& arguments);
int runReadCdCommand(const QStringList& arguments);
int runCddbLookupCommand(const QStringList& arguments);
int runMusicBrainzLookupCommand(const QStringList& arguments);
int runCoverArtCommand(const QStringList& arguments);
int runMakeLabelCommand(const QStringList& arguments);

// The user's album database file, which the album and CD commands read and add to.
QString albumDatabaseFile();
// Adds the album to that database with the MusicBrainz release it was found as, if any; the
// "saved" line with its number there.
QPair<QString, QString> saveToAlbumDatabase(const TAlbumInfo& album, const QString& releaseId = QString());
// Album number (from 1) of that database; fails when there is no such album.
std::unique_ptr<TAlbumInfo> albumOfDatabase(int number);
// The MusicBrainz release of album number (from 1); empty when it has none.
QString albumReleaseId(int number);
// The tags of a folder's audio files, or a playlist's entries (kind "tags" or "playlist");
// nothing when the source is neither a folder nor a playlist file.
std::optional<TMusicInfo> musicOfFilesOrPlaylist(const QString& source, bool literalNames, QString* kind = nullptr);

}  // namespace poremi
