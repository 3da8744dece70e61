/*
 * Keeps the album screen's state apart from its widgets. One memory, shared by the whole process,
 * holds the shown record, and the database stays open for the model's life. Edits go to a copy of
 * the shown album, and commit writes that copy back, with any pending release, only when something
 * differs. Record changes and adds commit before show reloads the copy, so the index and the copy
 * stay in step. Table cells map row 0 to headers and column 0 to numbers, so track k sits at row
 * k. The search walks forward from the record after the shown one.
 */
#include "music/albumscreen/album_screen_model.h"

#include "music/album_conversion.h"
#include "music/music_info.h"
#include "render/text/char_conversion.h"

#include <algorithm>

namespace poremi {

// A function-local static, so every caller gets the same memory, created on the first call.
AlbumScreenMemory& albumScreenMemory() {
    static AlbumScreenMemory memory;
    return memory;
}

AlbumScreenModel::AlbumScreenModel(const QString& fileName, AlbumScreenMemory& memory) : memory_(memory) {
    albums_.open(fileName, false);
    // Must run before show: show clamps the record into 0..count()-1, which needs at least one
    // album.
    ensureNotEmpty();
    show();
}

void AlbumScreenModel::ensureNotEmpty() {
    // Putting at -1 appends, as addAlbum's Last case also relies on.
    if (albums_.count() == 0) albums_.put(TAlbumInfo(), -1);
}

QString AlbumScreenModel::recordLabel() const {
    // Example: record index 2 of 5 albums reads "3/5".
    return QStringLiteral("%1/%2").arg(current() + 1).arg(count());
}

void AlbumScreenModel::commit() {
    // A pending release forces the write even when the album is unchanged, so the id gets stored
    // beside it.
    if (!pendingRelease_ && edit_.sameAs(albums_.album(current()))) return;
    albums_.put(edit_, current(), pendingRelease_);
    pendingRelease_.reset();
}

void AlbumScreenModel::show() {
    // Keeps a remembered index valid after deletes or with a smaller database: with 3 albums, a
    // remembered 7 becomes 2, and a negative one becomes 0.
    memory_.currentRecord = std::clamp(memory_.currentRecord, 0, count() - 1);
    edit_.assign(albums_.album(current()));
    // A release found for the previous copy must not attach to the album now shown.
    pendingRelease_.reset();
}

void AlbumScreenModel::changeRecord(int n) {
    // Commit comes first, while current() still names the record the edits belong to.
    commit();
    memory_.currentRecord = n;
    show();
}

void AlbumScreenModel::addAlbum() {
    TAlbumInfo added;
    if (memory_.copyWhenAdding) added.assign(edit_);
    commit();
    switch (memory_.addPosition) {
    case AlbumAddPosition::Last:
        albums_.put(added, -1);
        memory_.currentRecord = count() - 1;
        break;
    case AlbumAddPosition::Current:
        // The index is unchanged, so the new album is the one shown at the current position.
        albums_.insert(added, current());
        break;
    case AlbumAddPosition::Top:
        albums_.insert(added, 0);
        memory_.currentRecord = 0;
        break;
    }
    show();
}

void AlbumScreenModel::deleteAlbums(bool all) {
    if (all) {
        while (count() > 0) albums_.remove(count() - 1);
    } else {
        // Nothing is committed first. If index 3 of 4 is deleted, show then clamps to index 2. If
        // the last album goes, ensureNotEmpty leaves a blank one.
        albums_.remove(current());
    }
    ensureNotEmpty();
    show();
}

void AlbumScreenModel::reopenAtFirst() {
    ensureNotEmpty();
    memory_.currentRecord = 0;
    show();
}

void AlbumScreenModel::replaceWith(const TAlbumInfo& album, const QString& releaseId) {
    edit_.assign(album);
    // Nothing is stored yet: commit writes both, and a show without a commit first drops the
    // release.
    pendingRelease_ = releaseId;
}

void AlbumScreenModel::append(const TMusicInfo& music) { MusicInfoToAlbum(music, edit_); }

QString AlbumScreenModel::releaseId() const {
    // A found but uncommitted release wins over the stored one.
    return pendingRelease_ ? *pendingRelease_ : albums_.releaseId(current());
}

QString AlbumScreenModel::headerText(int column) {
    static const QStringList headers{QStringLiteral("No."), QStringLiteral("タイトル"), QStringLiteral("時間"),
                                     QStringLiteral("アーティスト"), QStringLiteral("アルバム")};
    // value() gives an empty string for a column outside 0..4.
    return headers.value(column);
}

QString AlbumScreenModel::cellText(int row, int column) const {
    // Row 0 is the header, and column 0 numbers every row, even the empty rows past the tracks,
    // which otherwise read empty.
    if (row == 0) return headerText(column);
    if (column == 0) return QString::number(row);
    if (row > edit_.trackCount()) return {};
    const TTrackInfo& track = edit_.tracks()[row - 1];
    switch (column) {
    case 1: return track.title();
    case 2: return track.time();
    case 3: return track.artist();
    case 4: return track.album();
    default: return {};
    }
}

void AlbumScreenModel::setCellText(int row, int column, const QString& text) {
    // Header, number column and columns past the album are ignored. Writing row 5 of a 3-track
    // album first adds blank tracks 4 and 5.
    if (row < 1 || column < 1 || column >= kColumnCount) return;
    while (edit_.trackCount() < row) edit_.tracks().add();
    TTrackInfo& track = edit_.tracks()[row - 1];
    switch (column) {
    case 1: track.setTitle(text); break;
    case 2: track.setTime(text); break;
    case 3: track.setArtist(text); break;
    case 4: track.setAlbum(text); break;
    }
}

int AlbumScreenModel::rowCount(int clientHeight) const {
    // Enough rows to fill the height, rounded up, but never fewer than the header, the tracks and
    // one empty row. 130 pixels give 7 rows, while 10 tracks need 12.
    return std::max((clientHeight + kRowHeight - 1) / kRowHeight, edit_.trackCount() + 2);
}

void AlbumScreenModel::insertTrack(int row) {
    // Row r is track index r-1.
    if (canInsertOrDelete(row)) edit_.tracks().insert(row - 1);
}

void AlbumScreenModel::deleteTrack(int row) {
    if (canInsertOrDelete(row)) edit_.tracks().remove(row - 1);
}

void AlbumScreenModel::moveTrack(int row, int step) {
    // The guards check the neighbour one row up or down.
    if (step < 0 ? !canMoveUp(row) : !canMoveDown(row)) return;
    TTrackInfo& a = edit_.tracks()[row - 1];
    TTrackInfo& b = edit_.tracks()[row - 1 + step];
    // The swap goes through a third track because a and b refer to the stored tracks in place.
    TTrackInfo kept;
    kept.assign(a);
    a.assign(b);
    b.assign(kept);
}

QStringList AlbumScreenModel::replaceLines() const {
    QStringList lines{edit_.title(), edit_.artist()};
    const QChar tab(u'\t');
    for (int i = 0; i < edit_.trackCount(); ++i) {
        const TTrackInfo& track = edit_.tracks()[i];
        lines.append(track.title() + tab + track.time() + tab + track.artist() + tab + track.album());
    }
    return lines;
}

void AlbumScreenModel::applyReplacedLines(const QStringList& lines) {
    if (lines.size() > 0) edit_.setTitle(lines[0]);
    if (lines.size() > 1) edit_.setArtist(lines[1]);
    // Line k is table row k-1. Lines beyond the existing tracks are dropped.
    for (qsizetype k = 2; k < lines.size() && k - 2 < edit_.trackCount(); ++k) {
        // At most four parts: TABs after the third stay in the album field.
        QStringList parts = lines[k].split(u'\t');
        // Example: "a\tb\tc\td\te" becomes a, b, c and "d\te". Fewer parts update only the leading
        // columns.
        if (parts.size() > 4) parts = parts.mid(0, 3) << parts.mid(3).join(u'\t');
        for (int column = 1; column <= int(parts.size()); ++column) setCellText(int(k) - 1, column, parts[column - 1]);
    }
}

bool AlbumScreenModel::canSubmit() const {
    if (edit_.title().isEmpty() || edit_.artist().isEmpty()) return false;
    for (int i = 0; i < edit_.trackCount(); ++i)
        if (edit_.tracks()[i].title().isEmpty()) return false;
    return true;
}

QString AlbumScreenModel::searchKeyOf(const QString& text, bool strict) {
    return strict ? text : searchKey(text);
}

std::optional<AlbumSearchHit> AlbumScreenModel::search(const QString& key,
                                                       const std::function<void(int record)>& progress) const {
    // An empty key would match every text, so it finds nothing instead.
    if (key.isEmpty()) return std::nullopt;
    // Starting after the shown record lets a repeated search from a hit find the next. Nothing is
    // searched at the last record.
    for (int n = current() + 1; n < count(); ++n) {
        if (progress) progress(n);
        const TAlbumInfo& album = albums_.album(n);
        // Within one album, the title is checked before the artist and the artist before the
        // tracks. The first matching track wins.
        if (album.title().contains(key)) return AlbumSearchHit{n, AlbumSearchHit::Place::Title};
        if (album.artist().contains(key)) return AlbumSearchHit{n, AlbumSearchHit::Place::Artist};
        for (int i = 0; i < album.trackCount(); ++i) {
            const TTrackInfo& track = album.tracks()[i];
            if (track.title().contains(key) || track.artist().contains(key) || track.album().contains(key) ||
                track.time().contains(key))
                return AlbumSearchHit{n, AlbumSearchHit::Place::Track, i};
        }
    }
    return std::nullopt;
}

QList<int> trackColumnWidths(int clientWidth, int numberWidth, int timeWidth) {
    // Example: width 500, number 40, time 60. Title is 400/3=133, rest is 267, artist 133, album
    // 134. The rounding leftover goes to the album.
    const int title = (clientWidth - numberWidth - timeWidth) / 3;
    const int rest = clientWidth - numberWidth - title - timeWidth;
    const int artist = rest / 2;
    return {numberWidth, title, timeWidth, artist, rest - artist};
}

}  // namespace poremi
