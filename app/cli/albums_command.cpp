/*
 * Command-line commands for the user's album database and for albums built from music folders or
 * playlists. Each run function parses its own arguments and throws UsageError on a bad one. It
 * then works through a local TAlbums on albumDatabaseFile() to list, show, export to CSV, import
 * from CSV, or build an album from tags or a playlist. The reading commands go through
 * openForReading, so they never create the database; only saveToAlbumDatabase and the import open
 * it for writing. Results go to stdout as tab-separated lines or album form text, and notes go to
 * stderr.
 */
#include "app/cli/command_line.h"
#include "app/cli/commands.h"
#include "base/format.h"
#include "base/native_path.h"
#include "core/app_frame.h"
#include "core/settings.h"
#include "music/album_conversion.h"
#include "music/album_csv.h"
#include "music/album_form.h"
#include "music/albums.h"
#include "music/music_info.h"
#include "music/tags/legacy_tag_text.h"
#include "music/tags/music_import.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>
#include <cstdio>

namespace poremi {

// The preference folder macro is expanded first and the database file name appended, then the
// whole path is turned into the platform's native separators.
QString albumDatabaseFile() {
    return toNativePath(ExpandMacros(QStringLiteral("$(UserPreferenceFolder)") + TAlbums::kFileName));
}

// Opens the database writable (second argument false, unlike openForReading), so saving can create
// it. The returned pair becomes a "saved" extra line holding the database's album count after the
// put.
QPair<QString, QString> saveToAlbumDatabase(const TAlbumInfo& album, const QString& releaseId) {
    TAlbums albums;
    albums.open(albumDatabaseFile(), false);
    albums.put(album, -1, releaseId);
    return {QStringLiteral("saved"), QString::number(albums.count())};
}

namespace {

// Read-only: listing never creates the database. A database that is not there is empty.
bool openForReading(TAlbums& albums) {
    const QString file = albumDatabaseFile();
    // Returning false leaves albums unopened; callers that ignore the result go on with a TAlbums
    // that was never opened.
    if (!QFileInfo::exists(file)) return false;
    albums.open(file, true);
    return true;
}

// An empty text matches every album. Otherwise the match is a case-insensitive substring of the
// album's title or artist, or of any track's title or artist, so "beat" matches an album whose
// only hit is a track artist "The Beatles".
bool matches(const TAlbumInfo& album, const QString& text) {
    if (text.isEmpty() || album.title().contains(text, Qt::CaseInsensitive) ||
        album.artist().contains(text, Qt::CaseInsensitive))
        return true;
    for (qsizetype i = 0; i < album.tracks().count(); ++i) {
        const TTrackInfo& track = album.tracks()[i];
        if (track.title().contains(text, Qt::CaseInsensitive) || track.artist().contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

int positiveNumber(const QString& option, const QString& value) {
    bool ok = false;
    const int number = value.toInt(&ok);
    // toInt fails on text such as "abc" and "2.5", and "0" or "-3" are numeric but below 1, so all
    // of these become a usage error naming the option.
    if (!ok || number < 1) throw UsageError(format(QStringLiteral("オプション %s の値が正しくありません"), {option}));
    return number;
}

// Turns "NO,TITLE,TIME,ARTIST,ALBUM" column numbers (from 1, 0 meaning unused) into zero-based
// fields per item. For example, "2,1,0,3,4" gives fields {1,0,-1,2,3}.
AlbumCsvMapping mappingOption(const QString& value) {
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != kAlbumCsvItemCount)
        throw UsageError(QStringLiteral("--map には5つの列番号（No.,タイトル,時間,アーティスト,アルバム）を指定してください"));
    AlbumCsvMapping mapping;
    for (int i = 0; i < kAlbumCsvItemCount; ++i) {
        bool ok = false;
        const int field = parts[i].trimmed().toInt(&ok);
        if (!ok || field < 0) throw UsageError(QStringLiteral("オプション --map の値が正しくありません"));
        // Checked before the current item is stored, so it rejects a column that an earlier item
        // already took. A 0 entry skips the check, because any number of items may be unused.
        if (field > 0 && mapping.itemOfField(field - 1) >= 0)
            throw UsageError(QStringLiteral("--map で同じ列を2つの項目に指定することはできません"));
        // A 0 becomes -1 here, and that is the value anyMapped looks past when it requires at
        // least one item to have a column.
        mapping.fields[std::size_t(i)] = field - 1;
    }
    if (!mapping.anyMapped()) throw UsageError(QStringLiteral("--map で少なくとも1つの項目に列を指定してください"));
    return mapping;
}

bool isPlaylist(const QFileInfo& file) {
    const QString suffix = file.suffix().toLower();
    return suffix == QLatin1String("m3u") || suffix == QLatin1String("m3u8");
}

}  // namespace

int runAlbumsCommand(const QStringList& arguments) {
    // No argument means an empty filter, which lists every album; a missing database lists nothing
    // and still exits 0.
    if (arguments.size() > 1) throw UsageError(QStringLiteral("--albums に指定できる文字列は1つです"));
    TAlbums albums;
    if (!openForReading(albums)) return 0;
    QTextStream out(stdout);
    const QString text = arguments.value(0);
    for (int n = 0; n < albums.count(); ++n) {
        const TAlbumInfo& album = albums.album(n);
        if (!matches(album, text)) continue;
        // Numbers are printed from 1 (n + 1), the same numbering --album and albumOfDatabase take.
        out << n + 1 << '\t' << albumFormField(album.title()) << '\t' << albumFormField(album.artist()) << '\t' << album.trackCount()
            << '\n';
    }
    return 0;
}

std::unique_ptr<TAlbumInfo> albumOfDatabase(int number) {
    TAlbums albums;
    openForReading(albums);
    // Only the upper bound is checked here; callers pass numbers already held to 1 or more, as
    // runAlbumCommand does through positiveNumber.
    if (number > albums.count())
        throw Exception(format(QStringLiteral("アルバム%dはありません（%d件）"), {number, albums.count()}));
    auto album = std::make_unique<TAlbumInfo>();
    // The local TAlbums ends with this function, so the caller gets its own TAlbumInfo, filled by
    // assign from the zero-based entry number - 1.
    album->assign(albums.album(number - 1));
    return album;
}

QString albumReleaseId(int number) {
    TAlbums albums;
    openForReading(albums);
    // Out-of-range numbers give an empty id instead of an error, and an empty id makes
    // runAlbumCommand leave out the release line.
    return number >= 1 && number <= albums.count() ? albums.releaseId(number - 1) : QString();
}

int runAlbumCommand(const QStringList& arguments) {
    if (arguments.size() != 1) throw UsageError(QStringLiteral("--album にはアルバムの番号を1つ指定してください"));
    const int number = positiveNumber(QStringLiteral("--album"), arguments[0]);
    const std::unique_ptr<TAlbumInfo> album = albumOfDatabase(number);
    QList<QPair<QString, QString>> extraLines;
    // The release line is added only when the album was stored with a MusicBrainz release id.
    if (const QString release = albumReleaseId(number); !release.isEmpty()) extraLines.append({QStringLiteral("release"), release});
    QTextStream(stdout) << albumFormText(*album, extraLines);
    return 0;
}

int runAlbumsExportCommand(const QStringList& arguments) {
    QString target;
    AlbumCsvLayout layout;
    // Export defaults to CP932 with the header and album lines on. Each flag switches one of these
    // off, or to UTF-8.
    AlbumCsvEncoding encoding = AlbumCsvEncoding::Cp932;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--utf8"))
            encoding = AlbumCsvEncoding::Utf8;
        else if (argument == QLatin1String("--no-header"))
            layout.headerLine = false;
        else if (argument == QLatin1String("--no-album-lines"))
            layout.albumLine = false;
        else if (target.isEmpty() && !argument.startsWith(QLatin1String("--")))
            target = argument;
        else
            throw UsageError(format(QStringLiteral("オプション %s は使えません"), {argument}));
    }
    if (target.isEmpty()) throw UsageError(QStringLiteral("書き出すCSVファイルを指定してください"));
    TAlbums albums;
    openForReading(albums);
    AlbumCsvWriter writer(target, layout, encoding);
    // With no database, openForReading leaves the count loop with nothing to write; the writer is
    // still created on the target.
    for (int n = 0; n < albums.count(); ++n) writer.write(albums.album(n));
    // Whatever commit reports is turned into notes for stderr, so stdout stays empty for this
    // command.
    for (const QString& note : albumCsvExportNotes(writer.commit()))
        std::fprintf(stderr, "%s\n", note.toLocal8Bit().constData());
    return 0;
}

int runAlbumsImportCommand(const QStringList& arguments) {
    QString source;
    AlbumCsvMapping mapping;
    // The default maps the five items to CSV columns 1 to 5 in order; --map replaces the whole
    // mapping, and only the last --map given counts.
    mapping.fields = {0, 1, 2, 3, 4};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--map")) {
            // The value is the argument after --map, so i is advanced past it; a trailing --map
            // with nothing after it is a usage error.
            if (++i >= arguments.size()) throw UsageError(QStringLiteral("--map の値がありません"));
            mapping = mappingOption(arguments[i]);
        } else if (source.isEmpty() && !argument.startsWith(QLatin1String("--"))) {
            source = argument;
        } else {
            throw UsageError(format(QStringLiteral("オプション %s は使えません"), {argument}));
        }
    }
    if (source.isEmpty()) throw UsageError(QStringLiteral("読み込むCSVファイルを指定してください"));
    const QStringList lines = readAlbumCsvLines(source);
    // All or nothing: a failed run can be repeated without doubling what it added.
    AlbumCsvImport import(mapping);
    // Line numbers are passed from 1 so the import can name the CSV line it stops at.
    for (qsizetype i = 0; i < lines.size(); ++i) import.readLine(lines[i], int(i) + 1);
    import.finish();
    TAlbums albums;
    // The database is opened for writing only after every line has been read and finish() has run.
    albums.open(albumDatabaseFile(), false);
    albums.append(import.albums());
    QTextStream(stdout) << format(QStringLiteral("%d件のアルバムを追加しました"), {int(import.albums().size())}) << '\n';
    return 0;
}

std::optional<TMusicInfo> musicOfFilesOrPlaylist(const QString& source, bool literalNames, QString* kind) {
    const QFileInfo file(source);
    // The legacy tag encoding is set from the Latin1Tags setting before any tags are read, because
    // the folder reader below depends on it.
    useLegacyTagEncoding(setting::read(setting::Latin1Tags) ? LegacyTagEncoding::Latin1 : LegacyTagEncoding::Japanese);
    TMusicInfo music;
    if (file.isDir()) {
        FolderToMusicInfo(file.absoluteFilePath(), musicFolderFiles(file.absoluteFilePath()), literalNames, music);
        if (kind) *kind = QStringLiteral("tags");
        return music;
    }
    // Anything that is neither a directory nor a .m3u/.m3u8 file (by suffix, ignoring case) yields
    // nothing, leaving the caller to decide the error.
    if (!isPlaylist(file)) return std::nullopt;
    // Checked only after the source is known to be a playlist; for a folder, literalNames is
    // passed on to the tag reader.
    if (literalNames) throw UsageError(QStringLiteral("--literal-names はフォルダにだけ指定できます"));
    if (!PlaylistToMusicInfo(file.absoluteFilePath(), music)) throw Exception(playlistFailureMessage());
    if (kind) *kind = QStringLiteral("playlist");
    return music;
}

int runAlbumFromCommand(const QStringList& arguments) {
    QString source;
    bool literalNames = false;
    bool save = false;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--literal-names"))
            literalNames = true;
        else if (argument == QLatin1String("--save"))
            save = true;
        else if (source.isEmpty() && !argument.startsWith(QLatin1String("--")))
            source = argument;
        else
            throw UsageError(format(QStringLiteral("オプション %s は使えません"), {argument}));
    }
    const QString wanted = QStringLiteral("フォルダかプレイリスト（.m3u、.m3u8）を指定してください");
    if (source.isEmpty()) throw UsageError(wanted);
    QString kind;
    const std::optional<TMusicInfo> music = musicOfFilesOrPlaylist(source, literalNames, &kind);
    // Nothing came back, so the source is neither a folder nor a playlist. A path that does not
    // exist is reported as not found with exit 1; an existing file of another kind is a usage
    // error with exit 2.
    if (!music) {
        if (!QFileInfo::exists(source)) throw Exception(format(QStringLiteral("%s が見つかりません"), {source}));
        throw UsageError(wanted);
    }
    TAlbumInfo album;
    MusicInfoToAlbum(*music, album);
    QList<QPair<QString, QString>> extraLines = {{QStringLiteral("source"), kind}};
    // The saved line is added after the source line, so --save output shows both.
    if (save) extraLines.append(saveToAlbumDatabase(album));
    QTextStream(stdout) << albumFormText(album, extraLines);
    return 0;
}

}  // namespace poremi
