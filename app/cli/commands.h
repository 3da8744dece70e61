#pragma once
// The commands of the command-line mode, one file each.

#include <QtCore/QStringList>

namespace poremi {

int runVersionCommand(const QStringList& arguments);
int runDumpCommand(const QStringList& arguments);
int runListPapersCommand(const QStringList& arguments);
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

}  // namespace poremi
