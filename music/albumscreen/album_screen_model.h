#pragma once
// What the album screen decides without widgets: the album database opened for the screen's life,
// the shown record and its edit copy, committed only when it differs from the stored album; the
// track table's cells and commands, adding and deleting albums, the keyword search, the lines the
// replace dialog edits and the table's layout arithmetic.

#include "music/album_info.h"
#include "music/albums.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <optional>

namespace poremi {

class TMusicInfo;

// Where "アルバムの追加" puts the new album.
enum class AlbumAddPosition { Last = 0, Current = 1, Top = 2 };

// What the album screens remember while the program runs (never stored), with the record shown.
struct AlbumScreenMemory {
    int currentRecord = 0;
    AlbumAddPosition addPosition = AlbumAddPosition::Last;
    bool copyWhenAdding = false;
    bool strictSearch = false;
    std::uint8_t lineItems = 0x7F;
    int lineOrder = 0;
    QString lineSeparator;
};

// The one memory of the process.
AlbumScreenMemory& albumScreenMemory();

// Where a search found its key: the album's title or artist, or a track's row.
struct AlbumSearchHit {
    enum class Place { Title, Artist, Track };
    int record = 0;
    Place place = Place::Title;
    int track = -1;
};

class AlbumScreenModel {
public:
    static constexpr int kColumnCount = 5;
    static constexpr int kRowHeight = 20;

    // Opens the database read-write; an empty one gets a blank album, a remembered record beyond
    // the last shows the last.
    AlbumScreenModel(const QString& fileName, AlbumScreenMemory& memory);

    TAlbums& albums() { return albums_; }
    const TAlbums& albums() const { return albums_; }
    int current() const { return memory_.currentRecord; }
    int count() const { return albums_.count(); }
    // "%d/%d": the shown record counted from 1, and the count.
    QString recordLabel() const;
    TAlbumInfo& editCopy() { return edit_; }
    const TAlbumInfo& editCopy() const { return edit_; }
    AlbumScreenMemory& memory() { return memory_; }

    // Stores the edit copy at the current record unless it is the same as the stored album.
    void commit();
    // The stored album of the current record into the edit copy.
    void show();
    // Commits, then shows record n.
    void changeRecord(int n);
    // Commits and adds a blank album (or a copy of the edit copy) where the memory says.
    void addAlbum();
    // The edit copy is not committed: the deleted album's edits are lost.
    void deleteAlbums(bool all);
    // After albums came in from elsewhere (an import): never empty, record 0 shown.
    void reopenAtFirst();

    // The edit copy replaced whole by a found album, with the MusicBrainz release it is (kept
    // beside the album at the next commit).
    void replaceWith(const TAlbumInfo& album, const QString& releaseId);
    // Tracks appended, title and artist filled where empty.
    void append(const TMusicInfo& music);
    QString releaseId() const;

    // Cells of the track table: row 0 is the header, column 0 the number.
    static QString headerText(int column);
    QString cellText(int row, int column) const;
    // Appends blank tracks up to the row first.
    void setCellText(int row, int column, const QString& text);
    int rowCount(int clientHeight) const;

    // Track commands on the selected row (1 = first track); each returns whether it applies.
    bool canInsertOrDelete(int row) const { return row >= 1 && row <= edit_.trackCount(); }
    bool canMoveUp(int row) const { return row >= 2 && row <= edit_.trackCount(); }
    bool canMoveDown(int row) const { return row >= 1 && row <= edit_.trackCount() - 1; }
    void insertTrack(int row);
    void deleteTrack(int row);
    void moveTrack(int row, int step);

    // Title, artist, then each track as title, time, artist and album joined by TABs.
    QStringList replaceLines() const;
    // Lines edited from replaceLines() back into the edit copy; no track is added.
    void applyReplacedLines(const QStringList& lines);

    // Title, artist and every track title are set (an album without tracks qualifies).
    bool canSubmit() const;

    // The key as searched: the text itself when strict, else its normalised search key.
    static QString searchKeyOf(const QString& text, bool strict);
    // Looks through the records after the current one (never wrapping) for the key; progress is
    // told each record searched.
    std::optional<AlbumSearchHit> search(const QString& key, const std::function<void(int record)>& progress = {}) const;

private:
    void ensureNotEmpty();

    AlbumScreenMemory& memory_;
    TAlbums albums_;
    TAlbumInfo edit_;
    // A release found since the last show, put beside the album at the next commit.
    std::optional<QString> pendingRelease_;
};

// The track table's column widths: the number and time columns as wide as their sample texts, a
// third of the rest for the title, the remainder shared by artist and album.
QList<int> trackColumnWidths(int clientWidth, int numberWidth, int timeWidth);

}  // namespace poremi
