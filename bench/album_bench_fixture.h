/*
 * Builds the benchmarks' data once per process. Generated albums go into the album database, into
 * SQLite through a small wrapper and into a CSV file, all inside a temporary folder that lives as
 * long as the fixture. The wrapper aborts the process on any failed SQLite call, so a benchmark
 * never goes on with a broken database. trackRows turns an album's tracks into the column lists
 * the wrapper's insert takes, and fixture() builds everything on its first call.
 */
#pragma once
// The album benchmarks' shared ground: 10,000 albums of 12 tracks written once into an album
// database, into SQLite (one table of albums, one of tracks, default settings) and into a CSV file.

#include "music/album_csv.h"
#include "music/albums.h"
#include "music/music_classes.h"

#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace poremi::bench {

inline constexpr int kAlbums = 10000;
inline constexpr int kTracks = 12;

// Every 97th album from 0 on is titled Moon (0, 97, …, 9991), so 10,000 albums hold 104 of them.
inline QString titleOf(int album) { return QStringLiteral("Album %1 %2").arg(album).arg(album % 97 == 0 ? "Moon" : "Sun"); }

inline std::unique_ptr<TAlbumInfo> makeAlbum(int n) {
    auto album = std::make_unique<TAlbumInfo>();
    album->setTitle(titleOf(n));
    // Artists repeat every 300 albums, and each track copies its album's artist and title.
    album->setArtist(QStringLiteral("アーティスト %1").arg(n % 300));
    for (int t = 0; t < kTracks; ++t) {
        TTrackInfo& track = album->tracks().add();
        track.setTitle(QStringLiteral("曲 %1-%2").arg(n).arg(t + 1));
        track.setArtist(album->artist());
        // Times run 3:10, 4:11, 5:12, 3:13 and so on: minutes cycle from 3 to 5, and seconds count
        // up from 10, padded to two digits.
        track.setTime(QStringLiteral("%1:%2").arg(3 + t % 3).arg(10 + t, 2, 10, QLatin1Char('0')));
        track.setAlbum(album->title());
    }
    return album;
}

class Sqlite {
public:
    // Creates the file when it is missing; an open that fails aborts through fail().
    explicit Sqlite(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            fail();
    }
    ~Sqlite() { sqlite3_close(db_); }
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail();
    }
    // The caller owns the statement and must finalise it; only the two insert statements are held
    // by members instead.
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) fail();
        return statement;
    }
    void createTables() {
        exec("CREATE TABLE albums(id INTEGER PRIMARY KEY, title TEXT, artist TEXT)");
        exec("CREATE TABLE tracks(album INTEGER, number INTEGER, title TEXT, artist TEXT, time TEXT, album_title TEXT)");
        exec("CREATE INDEX tracks_album ON tracks(album, number)");
    }
    // Inserts one album and its tracks with the prepared statements.
    void insert(const QStringList& album, const QList<QStringList>& tracks) {
        // album[0] is bound as the title and album[1] as the artist; a shorter list binds empty
        // text through value().
        sqlite3_stmt* a = albumInsert();
        bind(a, 1, album.value(0));
        bind(a, 2, album.value(1));
        step(a);
        // The new album's rowid becomes each track's album column, which ties the two tables
        // together.
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db_);
        sqlite3_stmt* t = trackInsert();
        for (qsizetype i = 0; i < tracks.size(); ++i) {
            sqlite3_bind_int64(t, 1, id);
            // Track numbers count from 1 in list order, the second column of the tracks index.
            sqlite3_bind_int(t, 2, int(i + 1));
            // Four text columns ?3 to ?6 from each row, in trackRows order: title, artist, time
            // and album title.
            for (int c = 0; c < 4; ++c) bind(t, c + 3, tracks[i].value(c));
            step(t);
        }
    }
    void step(sqlite3_stmt* statement) {
        const int result = sqlite3_step(statement);
        if (result != SQLITE_DONE && result != SQLITE_ROW) fail();
        // Reset after every step so that the cached insert statements can run again with new
        // bindings.
        sqlite3_reset(statement);
    }
    static void bind(sqlite3_stmt* statement, int index, const QString& text) {
        const QByteArray bytes = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local
        // QByteArray is gone once bind returns.
        sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    static QString column(sqlite3_stmt* statement, int index) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                                 sqlite3_column_bytes(statement, index));
    }
    sqlite3* handle() const { return db_; }

private:
    sqlite3_stmt* albumInsert() {
        // Prepared on first use, then reused for every later insert on this connection.
        if (!albumInsert_) albumInsert_.reset(prepare("INSERT INTO albums(title, artist) VALUES(?1, ?2)"));
        return albumInsert_.get();
    }
    sqlite3_stmt* trackInsert() {
        if (!trackInsert_)
            trackInsert_.reset(prepare("INSERT INTO tracks(album, number, title, artist, time, album_title) VALUES(?1, ?2, ?3, ?4, ?5, ?6)"));
        return trackInsert_.get();
    }
    // Prints the connection's last error message and ends the process; the benchmarks treat any
    // database error as fatal.
    [[noreturn]] void fail() {
        std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(db_));
        std::abort();
    }
    // Deleter that lets unique_ptr finalise the cached statements.
    struct Finalize {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    sqlite3* db_ = nullptr;
    std::unique_ptr<sqlite3_stmt, Finalize> albumInsert_;
    std::unique_ptr<sqlite3_stmt, Finalize> trackInsert_;
};

inline QList<QStringList> trackRows(const TAlbumInfo& album) {
    QList<QStringList> rows;
    for (qsizetype i = 0; i < album.tracks().count(); ++i) {
        const TTrackInfo& t = album.tracks()[i];
        // The column order matches the track insert's ?3 to ?6.
        rows.append({t.title(), t.artist(), t.time(), t.album()});
    }
    return rows;
}

// The two databases, filled once.
struct Fixture {
    // Declared first, because the file paths below are built from it in declaration order.
    QTemporaryDir folder;
    QString albumsFile = folder.filePath(QStringLiteral("Albums.dat"));
    QString sqliteFile = folder.filePath(QStringLiteral("albums.sqlite"));
    QString csvFile = folder.filePath(QStringLiteral("albums.csv"));

    Fixture() {
        registerMusicClasses();
        // albums owns the generated albums, and pointers is the non-owning list that append()
        // takes.
        std::vector<std::unique_ptr<TAlbumInfo>> albums;
        QList<const TAlbumInfo*> pointers;
        for (int n = 0; n < kAlbums; ++n) {
            albums.push_back(makeAlbum(n));
            pointers.append(albums.back().get());
        }
        TAlbums database;
        database.open(albumsFile, false);
        database.append(pointers);
        Sqlite sqlite(sqliteFile);
        sqlite.createTables();
        // One transaction around all 130,000 rows, so SQLite commits once rather than once per
        // insert.
        sqlite.exec("BEGIN");
        for (const TAlbumInfo* album : pointers) sqlite.insert({album->title(), album->artist()}, trackRows(*album));
        sqlite.exec("COMMIT");
        AlbumCsvWriter writer(csvFile, AlbumCsvLayout{}, AlbumCsvEncoding::Cp932);
        for (const TAlbumInfo* album : pointers) writer.write(*album);
        // The CSV file exists only after commit(); the import benchmarks read it.
        writer.commit();
    }
};

inline Fixture& fixture() {
    // A function-local static, built on the first call and shared by every benchmark after it.
    static Fixture f;
    return f;
}

// Registers "<operation>/Albums.dat" and "<operation>/SQLite", timed in process CPU time.
inline void registerAgainstSqlite(const char* operation, void (*albums)(benchmark::State&),
                                  void (*sqlite)(benchmark::State&)) {
    // Each benchmark's name joins the operation and the column, such as "open + search/SQLite", so
    // the two sides line up by operation.
    const std::pair<const char*, void (*)(benchmark::State&)> columns[] = {{"/Albums.dat", albums}, {"/SQLite", sqlite}};
    for (const auto& [column, run] : columns) {
        benchmark::RegisterBenchmark((std::string(operation) + column).c_str(), run)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime();
    }
}

}  // namespace poremi::bench
