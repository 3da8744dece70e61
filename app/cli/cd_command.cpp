/*
 * Reads CDs for the command line and shows the result as an album. The disc can come from a
 * drive's device, a cue sheet or cdrdao TOC file, or, when no argument is given, the first drive
 * with something to read. readDiscOf picks one of the three readers from the argument.
 * runReadCdCommand turns the disc into an album with its disc ids and source, and
 * runListDrivesCommand prints the drives found.
 */
#include "app/cli/command_line.h"
#include "app/cli/cd_source.h"
#include "app/cli/commands.h"
#include "base/format.h"
#include "music/album_form.h"
#include "music/album_info.h"
#include "music/cd/cd_drives.h"
#include "music/cd/cdrdao_toc.h"
#include "music/cd/disc_ids.h"
#include "music/cd/sg_io_transport.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>
#include <cstdio>

namespace poremi {
namespace {

void tellError(const QString& text) { std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData()); }

// The disc in one drive; its reason on standard error when nothing could be read.
CdDisc readDrive(const QString& device) {
    // A missing device path fails at once with exit 1 instead of opening a transport on it.
    if (!QFileInfo::exists(device)) throw Exception(format(QStringLiteral("%s が見つかりません"), {device}));
    SgIoTransport transport(device);
    QString error;
    CdDisc disc = readCdDisc(transport, &error);
    // The read error is printed only when neither CD-TEXT nor a table of contents came back; a
    // partial read stays quiet.
    if (!disc.hasText() && !disc.hasToc() && !error.isEmpty()) tellError(error);
    return disc;
}

// The first disc with CD-TEXT, else the first with tracks.
CdDisc readFirstDisc() {
    const QList<DriveDisc> read = readEveryDrive(listCdDrives(), deviceTransportFactory());
    // Every drive is read first, then the passes run: CD-TEXT wins over a bare table of contents,
    // even on a later drive.
    for (const DriveDisc& entry : read)
        if (entry.disc.hasText()) return entry.disc;
    for (const DriveDisc& entry : read)
        if (entry.disc.hasToc()) return entry.disc;
    // Errors are printed only when no drive gave anything, and the empty disc returned makes
    // runReadCdCommand fail.
    for (const DriveDisc& entry : read)
        if (!entry.error.isEmpty()) tellError(entry.error);
    return {};
}

// A cue sheet or cdrdao's TOC file rather than a drive.
bool isDiscFile(const QString& argument) {
    const QFileInfo file(argument);
    const QString suffix = file.suffix().toLower();
    // Besides the .cue and .toc suffixes, any path QFileInfo reports as a regular file is read as
    // a ripped disc.
    return suffix == QLatin1String("cue") || suffix == QLatin1String("toc") || file.isFile();
}

}  // namespace

CdDisc readDiscOf(const QString& source) {
    return source.isEmpty() ? readFirstDisc() : isDiscFile(source) ? readRippedDisc(source) : readDrive(source);
}

int runListDrivesCommand(const QStringList& arguments) {
    if (!arguments.isEmpty()) throw UsageError(QStringLiteral("--list-drives に指定できるものはありません"));
    QTextStream out(stdout);
    const QList<CdDrive> drives = listCdDrives();
    const QStringList lines = cdDriveLines(drives);
    // Each drive is paired with the line of the same index from cdDriveLines, then tab, then its
    // device path.
    for (qsizetype i = 0; i < drives.size(); ++i) out << lines[i] << '\t' << drives[i].path << '\n';
    return 0;
}

int runReadCdCommand(const QStringList& arguments) {
    QString source;
    bool save = false;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--save"))
            save = true;
        else if (source.isEmpty() && !argument.startsWith(QLatin1String("--")))
            source = argument;
        else
            throw UsageError(format(QStringLiteral("オプション %s は使えません"), {argument}));
    }
    const CdDisc disc = readDiscOf(source);
    if (!disc.hasText() && !disc.hasToc()) throw Exception(noCdTextMessage());
    TAlbumInfo album;
    CdDiscToAlbum(disc, album);
    QList<QPair<QString, QString>> extraLines;
    if (disc.hasToc())
        extraLines.append({QStringLiteral("discid"), cddbDiscId(disc.toc) + QLatin1Char(' ') + musicBrainzDiscId(disc.toc)});
    // CD-TEXT is named as the source whenever it is present, even though a table of contents may
    // also have been read.
    extraLines.append({QStringLiteral("source"), disc.hasText() ? QStringLiteral("cd-text") : QStringLiteral("toc")});
    if (save) extraLines.append(saveToAlbumDatabase(album));
    QTextStream(stdout) << albumFormText(album, extraLines);
    return 0;
}

}  // namespace poremi
