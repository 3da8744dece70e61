// The album database at 10,000 albums of 12 tracks, next to SQLite doing the same work (one
// table of albums, one of tracks, default settings): open and find every album whose title holds
// a word, add one album, export every album as CSV, import that CSV into an empty database.
// Prints the peak memory of opening the database as well.

#include "bench/album_bench_fixture.h"
#include "bench/cpu_time_table.h"
#include "music/album_csv.h"
#include "music/albums.h"
#include "music/music_classes.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace poremi;
using namespace poremi::bench;

// The process's peak resident memory (VmHWM: unlike getrusage, not carried over an exec).
long peakKilobytes() {
    // On a system without this file, or when it cannot be read, the peak reads as 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Run in a process of its own, so that building the fixture does not count.
int reportPeakMemoryOfOpen(const QString& file) {
    registerMusicClasses();
    // Taken after class registration, so the rise to the second reading is what opening adds.
    const long before = peakKilobytes();
    TAlbums albums;
    albums.open(file, true);
    std::printf("%d albums: peak memory %.1f MB after open (%.1f MB before)\n", albums.count(), peakKilobytes() / 1024.0,
                before / 1024.0);
    return 0;
}

const QString kWord = QStringLiteral("Moon");
// Ceiling of 10,000 / 97, which is 104: the Moon titles that titleOf gives albums 0, 97, …, 9991.
const int kExpectedMatches = (kAlbums + 96) / 97;

void openAndSearchAlbums(benchmark::State& state) {
    for (auto _ : state) {
        TAlbums albums;
        albums.open(fixture().albumsFile, true);
        int found = 0;
        // Case-insensitive, as SQLite's LIKE is for ASCII, so both sides count the same titles.
        for (int n = 0; n < albums.count(); ++n) found += albums.album(n).title().contains(kWord, Qt::CaseInsensitive);
        // A wrong count marks the run as failed instead of reporting a time for a search that did
        // not work.
        if (found != kExpectedMatches) state.SkipWithError("wrong matches");
    }
}

void openAndSearchSqlite(benchmark::State& state) {
    for (auto _ : state) {
        Sqlite sqlite(fixture().sqliteFile);
        // The leading % rules out an index lookup, so SQLite reads every title, as the album side
        // does.
        sqlite3_stmt* query = sqlite.prepare("SELECT id FROM albums WHERE title LIKE '%moon%'");
        int found = 0;
        while (sqlite3_step(query) == SQLITE_ROW) ++found;
        // Finalised before the Sqlite destructor closes the connection at the end of the
        // iteration.
        sqlite3_finalize(query);
        if (found != kExpectedMatches) state.SkipWithError("wrong matches");
    }
}

void addAlbum(benchmark::State& state) {
    // Built once outside the timed loop, so only adding it is timed.
    const auto album = makeAlbum(kAlbums);
    TAlbums albums;
    albums.open(fixture().albumsFile, false);
    // The database stays open across iterations, so opening is not timed, only each put().
    for (auto _ : state) albums.put(*album, -1);
}

void addSqlite(benchmark::State& state) {
    const auto album = makeAlbum(kAlbums);
    Sqlite sqlite(fixture().sqliteFile);
    for (auto _ : state) {
        // Each album gets its own transaction, so every iteration pays for one commit.
        sqlite.exec("BEGIN");
        sqlite.insert({album->title(), album->artist()}, trackRows(*album));
        sqlite.exec("COMMIT");
    }
}

void exportAlbums(benchmark::State& state) {
    TAlbums albums;
    // Opened once before the loop, so only reading albums and writing the file are timed.
    albums.open(fixture().albumsFile, true);
    const QString out = fixture().folder.filePath(QStringLiteral("export.csv"));
    for (auto _ : state) {
        // A new writer each iteration writes the whole file again and commits it.
        AlbumCsvWriter writer(out, AlbumCsvLayout{}, AlbumCsvEncoding::Cp932);
        for (int n = 0; n < albums.count(); ++n) writer.write(albums.album(n));
        writer.commit();
    }
}

// The same lines from SQLite's rows: every album's block built with the same joining rule.
void exportSqlite(benchmark::State& state) {
    Sqlite sqlite(fixture().sqliteFile);
    const QString out = fixture().folder.filePath(QStringLiteral("export-sqlite.csv"));
    for (auto _ : state) {
        // Prepared inside the loop, so preparing the statements counts in the time; both are
        // finalised after the commit.
        sqlite3_stmt* albumsQuery = sqlite.prepare("SELECT id, title, artist FROM albums ORDER BY id");
        sqlite3_stmt* tracksQuery =
            sqlite.prepare("SELECT title, artist, time, album_title FROM tracks WHERE album = ?1 ORDER BY number");
        AlbumCsvWriter writer(out, AlbumCsvLayout{}, AlbumCsvEncoding::Cp932);
        while (sqlite3_step(albumsQuery) == SQLITE_ROW) {
            TAlbumInfo album;
            album.setTitle(Sqlite::column(albumsQuery, 1));
            album.setArtist(Sqlite::column(albumsQuery, 2));
            // The album's id selects its tracks, and ORDER BY number restores their order.
            sqlite3_bind_int64(tracksQuery, 1, sqlite3_column_int64(albumsQuery, 0));
            while (sqlite3_step(tracksQuery) == SQLITE_ROW) {
                TTrackInfo& track = album.tracks().add();
                track.setTitle(Sqlite::column(tracksQuery, 0));
                track.setArtist(Sqlite::column(tracksQuery, 1));
                track.setTime(Sqlite::column(tracksQuery, 2));
                track.setAlbum(Sqlite::column(tracksQuery, 3));
            }
            // Reset so that the next album's id can be bound and the query can step again.
            sqlite3_reset(tracksQuery);
            writer.write(album);
        }
        writer.commit();
        sqlite3_finalize(tracksQuery);
        sqlite3_finalize(albumsQuery);
    }
}

AlbumCsvMapping ownItems() {
    AlbumCsvMapping mapping;
    mapping.fields = {0, 1, 2, 3, 4};
    return mapping;
}

void importAlbums(benchmark::State& state) {
    const QString target = fixture().folder.filePath(QStringLiteral("Imported.dat"));
    for (auto _ : state) {
        state.PauseTiming();
        // The file is removed outside the timed part, so every run imports into a new, empty
        // database.
        QFile::remove(target);
        state.ResumeTiming();
        AlbumCsvImport import(ownItems());
        // Reading and splitting the file are timed, as they are for the SQLite import.
        const QStringList lines = readAlbumCsvLines(fixture().csvFile);
        for (qsizetype i = 0; i < lines.size(); ++i) import.readLine(lines[i], int(i) + 1);
        import.finish();
        TAlbums albums;
        albums.open(target, false);
        albums.append(import.albums());
        // Every album written by the fixture must come back, or the run is marked as failed.
        if (albums.count() != kAlbums) state.SkipWithError("wrong album count");
    }
}

// The same file split with the same rule into SQLite rows in one transaction.
void importSqlite(benchmark::State& state) {
    const QString target = fixture().folder.filePath(QStringLiteral("imported.sqlite"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        // A leftover rollback journal is removed too, so the new database starts empty.
        QFile::remove(target + QStringLiteral("-journal"));
        state.ResumeTiming();
        Sqlite sqlite(target);
        sqlite.createTables();
        sqlite.exec("BEGIN");
        QStringList album;
        QList<QStringList> tracks;
        bool any = false;
        for (const QString& line : readAlbumCsvLines(fixture().csvFile)) {
            const QStringList fields = albumCsvFields(line);
            // A marker line starts a new album, with field 1 as its title and field 3 as its
            // artist; the album gathered before it is inserted first.
            if (fields.value(0) == kAlbumCsvAlbumMarker) {
                if (any) sqlite.insert(album, tracks);
                album = {fields.value(1), fields.value(3)};
                tracks.clear();
                any = true;
            } else if (!fields.value(0).isEmpty()) {
                tracks.append({fields.value(1), fields.value(3), fields.value(2), fields.value(4)});
            }
        }
        // The last album has no marker after it, so it is inserted here.
        if (any) sqlite.insert(album, tracks);
        sqlite.exec("COMMIT");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const QString peakOption = QStringLiteral("--peak-memory-of-open");
    // The child run started below, which opens the file and prints its peak memory without running
    // any benchmark.
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == peakOption) return reportPeakMemoryOfOpen(QString::fromLocal8Bit(argv[2]));
    // This first call to fixture() builds all the data before any timing starts.
    std::printf("Albums.dat of 10,000 albums with 12 tracks: %.1f MB\n", QFile(fixture().albumsFile).size() / 1e6);
    std::fflush(stdout);
    // Runs this program again with the option, so that the peak memory is measured in a new
    // process without the fixture; execute waits for that process to finish.
    QProcess::execute(QString::fromLocal8Bit(argv[0]), {peakOption, fixture().albumsFile});
    registerAgainstSqlite("open + search", openAndSearchAlbums, openAndSearchSqlite);
    registerAgainstSqlite("add one album", addAlbum, addSqlite);
    registerAgainstSqlite("export CSV", exportAlbums, exportSqlite);
    registerAgainstSqlite("import CSV", importAlbums, importSqlite);
    poremi::bench::CpuTimeTable table({"Albums.dat", "SQLite"}, "SQLite");
    return poremi::bench::runWithTable(argc, argv, table);
}
