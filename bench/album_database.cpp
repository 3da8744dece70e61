// The album database at 10,000 albums of 12 tracks, next to SQLite doing the same work (one
// table of albums, one of tracks, default settings): open and find every album whose title holds
// a word, add one album, export every album as CSV, import that CSV into an empty database; and
// the album screen on it: opening the window on the last album, a keyword search through every
// album to the last, and a changed record committed. Prints the peak memory of opening the
// database as well.

#include "bench/cpu_time_table.h"
#include "music/album_csv.h"
#include "music/albumscreen/album_screen.h"
#include "music/albums.h"
#include "music/music_classes.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace poremi;

constexpr int kAlbums = 10000;
constexpr int kTracks = 12;

QString titleOf(int album) { return QStringLiteral("Album %1 %2").arg(album).arg(album % 97 == 0 ? "Moon" : "Sun"); }

std::unique_ptr<TAlbumInfo> makeAlbum(int n) {
    auto album = std::make_unique<TAlbumInfo>();
    album->setTitle(titleOf(n));
    album->setArtist(QStringLiteral("アーティスト %1").arg(n % 300));
    for (int t = 0; t < kTracks; ++t) {
        TTrackInfo& track = album->tracks().add();
        track.setTitle(QStringLiteral("曲 %1-%2").arg(n).arg(t + 1));
        track.setArtist(album->artist());
        track.setTime(QStringLiteral("%1:%2").arg(3 + t % 3).arg(10 + t, 2, 10, QLatin1Char('0')));
        track.setAlbum(album->title());
    }
    return album;
}

// The process's peak resident memory (VmHWM: unlike getrusage, not carried over an exec).
long peakKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Run in a process of its own, so that building the fixture does not count.
int reportPeakMemoryOfOpen(const QString& file) {
    registerMusicClasses();
    const long before = peakKilobytes();
    TAlbums albums;
    albums.open(file, true);
    std::printf("%d albums: peak memory %.1f MB after open (%.1f MB before)\n", albums.count(), peakKilobytes() / 1024.0,
                before / 1024.0);
    return 0;
}

class Sqlite {
public:
    explicit Sqlite(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            fail();
    }
    ~Sqlite() { sqlite3_close(db_); }
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail();
    }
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
        sqlite3_stmt* a = albumInsert();
        bind(a, 1, album.value(0));
        bind(a, 2, album.value(1));
        step(a);
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db_);
        sqlite3_stmt* t = trackInsert();
        for (qsizetype i = 0; i < tracks.size(); ++i) {
            sqlite3_bind_int64(t, 1, id);
            sqlite3_bind_int(t, 2, int(i + 1));
            for (int c = 0; c < 4; ++c) bind(t, c + 3, tracks[i].value(c));
            step(t);
        }
    }
    void step(sqlite3_stmt* statement) {
        const int result = sqlite3_step(statement);
        if (result != SQLITE_DONE && result != SQLITE_ROW) fail();
        sqlite3_reset(statement);
    }
    static void bind(sqlite3_stmt* statement, int index, const QString& text) {
        const QByteArray bytes = text.toUtf8();
        sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    static QString column(sqlite3_stmt* statement, int index) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                                 sqlite3_column_bytes(statement, index));
    }
    sqlite3* handle() const { return db_; }

private:
    sqlite3_stmt* albumInsert() {
        if (!albumInsert_) albumInsert_.reset(prepare("INSERT INTO albums(title, artist) VALUES(?1, ?2)"));
        return albumInsert_.get();
    }
    sqlite3_stmt* trackInsert() {
        if (!trackInsert_)
            trackInsert_.reset(prepare("INSERT INTO tracks(album, number, title, artist, time, album_title) VALUES(?1, ?2, ?3, ?4, ?5, ?6)"));
        return trackInsert_.get();
    }
    [[noreturn]] void fail() {
        std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(db_));
        std::abort();
    }
    struct Finalize {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    sqlite3* db_ = nullptr;
    std::unique_ptr<sqlite3_stmt, Finalize> albumInsert_;
    std::unique_ptr<sqlite3_stmt, Finalize> trackInsert_;
};

QList<QStringList> trackRows(const TAlbumInfo& album) {
    QList<QStringList> rows;
    for (qsizetype i = 0; i < album.tracks().count(); ++i) {
        const TTrackInfo& t = album.tracks()[i];
        rows.append({t.title(), t.artist(), t.time(), t.album()});
    }
    return rows;
}

// The two databases, filled once.
struct Fixture {
    QTemporaryDir folder;
    QString albumsFile = folder.filePath(QStringLiteral("Albums.dat"));
    QString sqliteFile = folder.filePath(QStringLiteral("albums.sqlite"));
    QString csvFile = folder.filePath(QStringLiteral("albums.csv"));

    Fixture() {
        registerMusicClasses();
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
        sqlite.exec("BEGIN");
        for (const TAlbumInfo* album : pointers) sqlite.insert({album->title(), album->artist()}, trackRows(*album));
        sqlite.exec("COMMIT");
        AlbumCsvWriter writer(csvFile, AlbumCsvLayout{}, AlbumCsvEncoding::Cp932);
        for (const TAlbumInfo* album : pointers) writer.write(*album);
        writer.commit();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

const QString kWord = QStringLiteral("Moon");
const int kExpectedMatches = (kAlbums + 96) / 97;

void openAndSearchAlbums(benchmark::State& state) {
    for (auto _ : state) {
        TAlbums albums;
        albums.open(fixture().albumsFile, true);
        int found = 0;
        for (int n = 0; n < albums.count(); ++n) found += albums.album(n).title().contains(kWord, Qt::CaseInsensitive);
        if (found != kExpectedMatches) state.SkipWithError("wrong matches");
    }
}

void openAndSearchSqlite(benchmark::State& state) {
    for (auto _ : state) {
        Sqlite sqlite(fixture().sqliteFile);
        sqlite3_stmt* query = sqlite.prepare("SELECT id FROM albums WHERE title LIKE '%moon%'");
        int found = 0;
        while (sqlite3_step(query) == SQLITE_ROW) ++found;
        sqlite3_finalize(query);
        if (found != kExpectedMatches) state.SkipWithError("wrong matches");
    }
}

void addAlbum(benchmark::State& state) {
    const auto album = makeAlbum(kAlbums);
    TAlbums albums;
    albums.open(fixture().albumsFile, false);
    for (auto _ : state) albums.put(*album, -1);
}

void addSqlite(benchmark::State& state) {
    const auto album = makeAlbum(kAlbums);
    Sqlite sqlite(fixture().sqliteFile);
    for (auto _ : state) {
        sqlite.exec("BEGIN");
        sqlite.insert({album->title(), album->artist()}, trackRows(*album));
        sqlite.exec("COMMIT");
    }
}

void exportAlbums(benchmark::State& state) {
    TAlbums albums;
    albums.open(fixture().albumsFile, true);
    const QString out = fixture().folder.filePath(QStringLiteral("export.csv"));
    for (auto _ : state) {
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
        sqlite3_stmt* albumsQuery = sqlite.prepare("SELECT id, title, artist FROM albums ORDER BY id");
        sqlite3_stmt* tracksQuery =
            sqlite.prepare("SELECT title, artist, time, album_title FROM tracks WHERE album = ?1 ORDER BY number");
        AlbumCsvWriter writer(out, AlbumCsvLayout{}, AlbumCsvEncoding::Cp932);
        while (sqlite3_step(albumsQuery) == SQLITE_ROW) {
            TAlbumInfo album;
            album.setTitle(Sqlite::column(albumsQuery, 1));
            album.setArtist(Sqlite::column(albumsQuery, 2));
            sqlite3_bind_int64(tracksQuery, 1, sqlite3_column_int64(albumsQuery, 0));
            while (sqlite3_step(tracksQuery) == SQLITE_ROW) {
                TTrackInfo& track = album.tracks().add();
                track.setTitle(Sqlite::column(tracksQuery, 0));
                track.setArtist(Sqlite::column(tracksQuery, 1));
                track.setTime(Sqlite::column(tracksQuery, 2));
                track.setAlbum(Sqlite::column(tracksQuery, 3));
            }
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
        QFile::remove(target);
        state.ResumeTiming();
        AlbumCsvImport import(ownItems());
        const QStringList lines = readAlbumCsvLines(fixture().csvFile);
        for (qsizetype i = 0; i < lines.size(); ++i) import.readLine(lines[i], int(i) + 1);
        import.finish();
        TAlbums albums;
        albums.open(target, false);
        albums.append(import.albums());
        if (albums.count() != kAlbums) state.SkipWithError("wrong album count");
    }
}

// The same file split with the same rule into SQLite rows in one transaction.
void importSqlite(benchmark::State& state) {
    const QString target = fixture().folder.filePath(QStringLiteral("imported.sqlite"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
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
            if (fields.value(0) == kAlbumCsvAlbumMarker) {
                if (any) sqlite.insert(album, tracks);
                album = {fields.value(1), fields.value(3)};
                tracks.clear();
                any = true;
            } else if (!fields.value(0).isEmpty()) {
                tracks.append({fields.value(1), fields.value(3), fields.value(2), fields.value(4)});
            }
        }
        if (any) sqlite.insert(album, tracks);
        sqlite.exec("COMMIT");
    }
}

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
    const QString peakOption = QStringLiteral("--peak-memory-of-open");
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == peakOption) return reportPeakMemoryOfOpen(QString::fromLocal8Bit(argv[2]));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::printf("Albums.dat of 10,000 albums with 12 tracks: %.1f MB\n", QFile(fixture().albumsFile).size() / 1e6);
    std::fflush(stdout);
    QProcess::execute(QString::fromLocal8Bit(argv[0]), {peakOption, fixture().albumsFile});
    const struct {
        const char* name;
        void (*albums)(benchmark::State&);
        void (*sqlite)(benchmark::State&);
    } rows[] = {{"open + search", openAndSearchAlbums, openAndSearchSqlite},
                {"add one album", addAlbum, addSqlite},
                {"export CSV", exportAlbums, exportSqlite},
                {"import CSV", importAlbums, importSqlite},
                {"screen: open", openScreenAlbums, openScreenSqlite},
                {"screen: search", searchScreenAlbums, searchScreenSqlite},
                {"screen: commit a change", commitScreenAlbums, commitScreenSqlite}};
    for (const auto& row : rows) {
        benchmark::RegisterBenchmark((std::string(row.name) + "/Albums.dat").c_str(), row.albums)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime();
        benchmark::RegisterBenchmark((std::string(row.name) + "/SQLite").c_str(), row.sqlite)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime();
    }
    poremi::bench::CpuTimeTable table({"Albums.dat", "SQLite"}, "SQLite");
    return poremi::bench::runWithTable(argc, argv, table);
}
