// The album screen on an album database of 10,000 albums of 12 tracks, next to SQLite doing the
// same work: opening the window on the last album (SQLite: open and read that album), a keyword
// search through every album to the last (SQLite: LIKE over albums and tracks), and a changed
// record committed (SQLite: one update in a transaction).

#include "bench/album_bench_fixture.h"
#include "bench/cpu_time_table.h"
#include "music/albumscreen/album_screen.h"

#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace poremi;
using namespace poremi::bench;

// The screen opened on the last album, as the user left it.
void openScreenAlbums(benchmark::State& state) {
    AlbumScreenServices services;
    services.databaseFile = fixture().albumsFile;
    for (auto _ : state) {
        AlbumScreenMemory memory;
        memory.currentRecord = kAlbums - 1;
        TfrmAlbumData screen(services, memory);
        screen.resize(800, 600);
        screen.show();
        QApplication::processEvents();
        if (screen.model().editCopy().trackCount() != kTracks) state.SkipWithError("wrong album");
    }
}

// SQLite opened and the shown album with its tracks read.
void openScreenSqlite(benchmark::State& state) {
    for (auto _ : state) {
        Sqlite sqlite(fixture().sqliteFile);
        sqlite3_stmt* album = sqlite.prepare("SELECT title, artist FROM albums WHERE id = ?1");
        sqlite3_bind_int(album, 1, kAlbums);
        sqlite3_stmt* tracks = sqlite.prepare("SELECT title, artist, time, album_title FROM tracks WHERE album = ?1 ORDER BY number");
        sqlite3_bind_int(tracks, 1, kAlbums);
        int rows = 0;
        while (sqlite3_step(album) == SQLITE_ROW) ++rows;
        while (sqlite3_step(tracks) == SQLITE_ROW) ++rows;
        sqlite3_finalize(tracks);
        sqlite3_finalize(album);
        if (rows != kTracks + 1) state.SkipWithError("wrong album");
    }
}

// A track title of the last album: every album and track before it is looked through.
const QString kLastTrack = QStringLiteral("曲 %1-%2").arg(kAlbums - 1).arg(kTracks);

void searchScreenAlbums(benchmark::State& state) {
    AlbumScreenMemory memory;
    AlbumScreenModel screen(fixture().albumsFile, memory);
    for (auto _ : state) {
        const auto hit = screen.search(AlbumScreenModel::searchKeyOf(kLastTrack, true));
        if (!hit || hit->record != kAlbums - 1) state.SkipWithError("not found");
    }
}

void searchScreenSqlite(benchmark::State& state) {
    Sqlite sqlite(fixture().sqliteFile);
    const QString pattern = QLatin1Char('%') + kLastTrack + QLatin1Char('%');
    for (auto _ : state) {
        sqlite3_stmt* query = sqlite.prepare(
            "SELECT a.id FROM albums a WHERE a.id > 1 AND (a.title LIKE ?1 OR a.artist LIKE ?1 OR EXISTS("
            "SELECT 1 FROM tracks t WHERE t.album = a.id AND (t.title LIKE ?1 OR t.artist LIKE ?1 OR "
            "t.album_title LIKE ?1 OR t.time LIKE ?1))) ORDER BY a.id LIMIT 1");
        Sqlite::bind(query, 1, pattern);
        const bool found = sqlite3_step(query) == SQLITE_ROW && sqlite3_column_int(query, 0) == kAlbums;
        sqlite3_finalize(query);
        if (!found) state.SkipWithError("not found");
    }
}

// A title typed into the shown album, then the record changed: the edit is committed.
void commitScreenAlbums(benchmark::State& state) {
    AlbumScreenMemory memory;
    AlbumScreenModel screen(fixture().albumsFile, memory);
    int round = 0;
    for (auto _ : state) {
        screen.editCopy().setTitle(titleOf(0) + QString::number(++round));
        screen.changeRecord(1 - screen.current());
    }
}

void commitScreenSqlite(benchmark::State& state) {
    Sqlite sqlite(fixture().sqliteFile);
    sqlite3_stmt* update = sqlite.prepare("UPDATE albums SET title = ?1 WHERE id = ?2");
    int round = 0;
    for (auto _ : state) {
        sqlite.exec("BEGIN");
        Sqlite::bind(update, 1, titleOf(0) + QString::number(++round));
        sqlite3_bind_int(update, 2, 1 + round % 2);
        sqlite.step(update);
        sqlite.exec("COMMIT");
    }
    sqlite3_finalize(update);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    fixture();
    registerAgainstSqlite("open the screen", openScreenAlbums, openScreenSqlite);
    registerAgainstSqlite("search", searchScreenAlbums, searchScreenSqlite);
    registerAgainstSqlite("commit a change", commitScreenAlbums, commitScreenSqlite);
    poremi::bench::CpuTimeTable table({"Albums.dat", "SQLite"}, "SQLite");
    return poremi::bench::runWithTable(argc, argv, table);
}
