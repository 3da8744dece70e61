#pragma once
// The thumbnail cache: a compound file holding one record per picture file, each a stream
// whose path is the key of the picture's path. A record is little-endian: Version (4, signed,
// 0; a greater version reads as empty), Size (4, the file's size, low 32 bits), Time (8, the
// file's last write as 100-ns intervals since 1601-01-01 UTC), then the thumbnail as picture
// data. Every operation takes the cache's lock, so a loader thread and the interface share it.
//
// Keys: a native path's folders become storages and its name the stream ("/home/a/b.jpg" is
// storage "home", storage "a", stream "b.jpg"; a bare name is a stream of the root, as the
// per-folder previews keep them). A Windows-style path read from old files keeps
// its drive as "C?Drive". A component longer than the 31 characters a stream name allows, or
// holding a character names may not hold ("/", "\", ":", "!"), is stored as "~" followed by the
// first 30 hexadecimal digits of its SHA-1.
//
// A writable cache works on a copy beside its file, which replaces the file when it is closed
// or compacted, so the file on disk is always complete.

#include "document/container/doc_storage.h"
#include "document/stream/component.h"
#include "render/raster/picture_ex.h"

#include <QtCore/QStringList>

#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>

namespace poremi {

class TImageCacheItem : public TComponent {
    POREMI_PERSISTENT(TImageCacheItem)
public:
    TImageCacheItem() = default;

    TPictureEx& picture() { return picture_; }
    quint32 size() const { return size_; }
    void setSize(quint32 size) { size_ = size; }
    qint64 time() const { return time_; }
    void setTime(qint64 time) { time_ = time; }

    QByteArray record() const;
    // Raises the read error for a record too short or with broken picture data.
    void setRecord(QByteArrayView record);

private:
    TPictureEx picture_;
    quint32 size_ = 0;
    qint64 time_ = 0;
};

// The stream path of a picture's path inside the cache ("\"-separated).
QString imageCacheKey(const QString& path);
// The file's last write in 100-ns intervals since 1601-01-01 UTC.
qint64 fileTimeOf(const QString& path);

class TImageCacheStorage {
public:
    TImageCacheStorage() = default;
    ~TImageCacheStorage();
    TImageCacheStorage(const TImageCacheStorage&) = delete;
    TImageCacheStorage& operator=(const TImageCacheStorage&) = delete;

    // Read-only: opened for reading, others may read too; failures raise. Writable: an existing
    // file is opened, a missing one created; a file that does not open as a cache is set aside
    // under a dated name and a new one started. Answers the name set aside, or an empty text.
    QString open(const QString& fileName, bool readOnly);
    // Puts the changes in place; false when that failed (the old file then stays).
    bool close();
    bool isOpen() const;
    const QString& fileName() const { return fileName_; }

    // False when no record is kept for path; a record that does not read is deleted and its
    // error raised.
    bool read(const QString& path, TImageCacheItem& item);
    // Only while the file is below the limit; writing never raises.
    void write(const QString& path, const TImageCacheItem& item);

    static bool isCurrent(TImageCacheItem& item, const QString& path);
    // Empties the picture and takes the file's size and time.
    static void stamp(TImageCacheItem& item, const QString& path);

    // In MiB; a writable cache beyond it drops its least recently written records until it
    // is below and is then rewritten compactly.
    void setLimit(int mebibytes);
    int limit() const { return limit_; }
    // Starts the file anew, empty.
    void clear();
    // The size of the file being worked on, in bytes.
    std::uint64_t fileSize();

private:
    void openWritable();
    void createEmpty();
    void evict(std::int64_t excess);
    void compact();

    mutable std::mutex mutex_;
    std::unique_ptr<TFileStorage> root_;
    QString fileName_;
    bool readOnly_ = false;
    int limit_ = INT_MAX;
};

}  // namespace poremi
