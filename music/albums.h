#pragma once
// The user's album database: a compound file with one storage "Albums" that holds every album
// as a component stream named "$" and its id in eight hexadecimal digits. The whole database
// is read into memory when it opens; record n is the n-th album in id order.
//
// Every change is one step on the file: it works on a copy and replaces the file only when the
// whole change is written, so a failure (a full disk) leaves the database as it was, in the file
// and in memory. A stream that does not read is passed over with a warning and kept in the file;
// no new album takes its name.
//
// The MusicBrainz release an album was found as is kept beside the albums, in the stream
// "MusicBrainzReleases" at the file's root ("$id<TAB>release id<TAB>title" lines in UTF-8),
// because the album record has no field for it. The title guards against a program that knows
// nothing of that stream deleting an album and giving its id to another: an entry whose title no
// longer matches its album is dropped.

#include "music/album_info.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace poremi {

namespace cfb {
class Storage;
}

class TAlbums {
public:
    // "Albums.dat", in the per-user preference folder.
    static const QString kFileName;
    static const QString kStorageName;  // "Albums"
    static const QString kReleasesName;  // "MusicBrainzReleases"

    TAlbums();
    ~TAlbums();
    TAlbums(const TAlbums&) = delete;
    TAlbums& operator=(const TAlbums&) = delete;

    // Creates the folder and an empty database when missing (unless read-only). A file that
    // is no longer a sound compound file is set aside under a dated name and the database
    // starts anew; the user is told once. Read-only opens fail on a missing or damaged file.
    void open(const QString& fileName, bool readOnly);
    void close();
    bool isOpen() const { return !fileName_.isEmpty(); }
    const QString& fileName() const { return fileName_; }
    // Where a damaged file was set aside by the last open; empty when it was sound.
    const QString& setAsideFile() const { return setAsideFile_; }

    int count() const { return int(records_.size()); }
    // Owned by the database; callers keep copies (assign).
    const TAlbumInfo& album(int n) const { return *records_[std::size_t(n)].album; }
    // "$" and the id of record n.
    QString streamName(int n) const;

    // The MusicBrainz release id of record n; empty when it has none.
    QString releaseId(int n) const;

    // A copy of album at record n; appended (next id) when n is not a record. A release id
    // given replaces the record's (an empty one removes it); none keeps it.
    void put(const TAlbumInfo& album, int n, const std::optional<QString>& releaseId = std::nullopt);
    // Copies of the albums appended in one step (an import writes the file once, not per album).
    void append(const QList<const TAlbumInfo*>& albums);
    // A copy of album at record n (0 ≤ n < count); the records from n on move one down.
    void insert(const TAlbumInfo& album, int n, const QString& releaseId = QString());
    void remove(int n);

private:
    struct Release {
        QString id;
        QString title;
        bool operator==(const Release&) const = default;
    };
    using Releases = QMap<quint32, Release>;

    struct Record {
        quint32 id = 0;
        std::unique_ptr<TAlbumInfo> album;
    };

    void load();
    void readAll(cfb::Storage& albums);
    void readReleases(cfb::Storage& root);
    // Runs change on the "Albums" storage of a writable copy of the file and writes the release
    // table it leaves, then replaces the file; the table is taken when the file is.
    void change(const std::function<void(cfb::Storage& albums)>& change, const Releases& releases);
    void change(const std::function<void(cfb::Storage& albums)>& change) { this->change(change, releases_); }
    // The table with record n's entry set to releaseId under the album's title.
    static void setRelease(Releases& releases, quint32 id, const QString& releaseId, const TAlbumInfo& album);
    quint32 highestId() const;
    bool isUnreadable(quint32 id) const;
    void requireWritable() const;

    QString fileName_;
    bool readOnly_ = false;
    QString setAsideFile_;
    std::vector<Record> records_;      // ascending ids
    std::vector<quint32> unreadable_;  // kept in the file, never reused
    Releases releases_;
    bool releasesStale_ = false;  // the file's table holds entries that were dropped
};

}  // namespace poremi
