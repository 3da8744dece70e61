/*
 * Caches thumbnails in one compound file, keyed by the source image's path. TImageCacheItem
 * converts between a picture with the source's size and time and a record of a 16-byte header
 * followed by the picture data. TImageCacheStorage serialises its public calls with a mutex. open,
 * read, write and close move records in and out. isCurrent and stamp compare an item against the
 * file it was made from. When setLimit finds the file over its size limit, it deletes the least
 * recently written records and rewrites the file.
 */
#include "imagelib/image_cache.h"

#include "base/native_path.h"
#include "document/container/doc_path.h"
#include "document/container/doc_stream.h"
#include "document/container/storage_mode.h"
#include "document/stream/class_declaration.h"
#include "document/stream/stream_error.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>

#include <algorithm>
#include <vector>

namespace poremi {

// ---- the record ----

const ClassInfo& TImageCacheItem::staticClassInfo()
{
    static const ClassInfo info = describeClass<TImageCacheItem, TComponent>("TImageCacheItem", [](auto& c) {
        c.object("Picture", &TImageCacheItem::picture);
        c.integer("Size", &TImageCacheItem::size, &TImageCacheItem::setSize).defaultValue(0);
        c.integer("Time", &TImageCacheItem::time, &TImageCacheItem::setTime).defaultValue(0);
    });
    return info;
}

namespace {

// The header is a signed 32-bit flag, a 32-bit source size and a 64-bit source time, all
// little-endian.
constexpr qsizetype recordHeaderSize = 16;

}  // namespace

QByteArray TImageCacheItem::record() const
{
    QByteArray out(recordHeaderSize, '\0');
    // A zero flag marks a record that holds picture data.
    qToLittleEndian<qint32>(0, out.data());
    qToLittleEndian<quint32>(size_, out.data() + 4);
    qToLittleEndian<qint64>(time_, out.data() + 8);
    return out + picture_.data();
}

void TImageCacheItem::setRecord(QByteArrayView record)
{
    // A record shorter than the header is reported as a read error, which read() below handles.
    if (record.size() < recordHeaderSize)
        stream_error::readError();
    // A positive flag yields an empty item with size and time 0.
    if (qFromLittleEndian<qint32>(record.data()) > 0) {
        picture_.clear();
        size_ = 0;
        time_ = 0;
        return;
    }
    picture_.setData(record.sliced(recordHeaderSize));
    size_ = qFromLittleEndian<quint32>(record.data() + 4);
    time_ = qFromLittleEndian<qint64>(record.data() + 8);
}

// ---- keys ----

namespace {

constexpr int maxElementName = 31;

QString storableName(const QString& component)
{
    static const QString forbidden = QStringLiteral("/\\:!");
    // Components longer than 31 characters, "." and "..", or those holding "/", "\", ":" or "!"
    // cannot name a storage element as they stand.
    const bool unfit = component.size() > maxElementName || component == QLatin1String(".") || component == QLatin1String("..")
                       || std::any_of(component.begin(), component.end(), [](QChar c) { return forbidden.contains(c); });
    if (!unfit)
        return component;
    const QByteArray hash = QCryptographicHash::hash(component.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
    // The replacement is "~" plus the first 30 upper-case hex digits of the SHA-1, which is 31
    // characters and never contains a forbidden character.
    return QLatin1Char('~') + QString::fromLatin1(hash.left(maxElementName - 1));
}

bool isWindowsStyle(const QString& path)
{
    // A backslash or a drive colon in second place marks a Windows path, which is split on "\"
    // rather than "/".
    return path.contains(QLatin1Char('\\')) || (path.size() >= 2 && path[1] == QLatin1Char(':'));
}

}  // namespace

QString imageCacheKey(const QString& path)
{
    QStringList components;
    if (isWindowsStyle(path)) {
        for (QString part : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
            components.append(storableName(part.replace(QLatin1Char(':'), QLatin1String("?Drive"))));
    } else {
        for (const QString& part : QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts))
            components.append(storableName(part));
    }
    return components.join(QLatin1Char('\\'));
}

qint64 fileTimeOf(const QString& path)
{
    constexpr qint64 unixEpochAsFileTime = 116444736000000000LL;
    const QDateTime modified = QFileInfo(path).lastModified().toUTC();
    // File time counts 100-nanosecond ticks, hence milliseconds times 10000 plus the epoch offset.
    // A file without a valid time gives 0.
    return modified.isValid() ? modified.toMSecsSinceEpoch() * 10000 + unixEpochAsFileTime : 0;
}

// ---- the cache file ----

TImageCacheStorage::~TImageCacheStorage()
{
    // Nothing is saved here; an unclosed cache leaves its file as it was.
    root_.reset();
}

namespace {

QString setAsideName(const QString& fileName)
{
    return fileName + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

}  // namespace

QString TImageCacheStorage::open(const QString& fileName, bool readOnly)
{
    std::lock_guard lock(mutex_);
    // Any open file is released before the new one is opened.
    root_.reset();
    fileName_ = fileName;
    readOnly_ = readOnly;
    if (readOnly) {
        root_ = std::make_unique<TFileStorage>(fileName, fmOpenRead | fmShareDenyWrite);
        // Read-only opening creates nothing and sets nothing aside; if the file cannot be opened,
        // the error reaches the caller.
        return {};
    }
    QDir().mkpath(QFileInfo(fileName).path());
    if (!QFileInfo::exists(fileName)) {
        createEmpty();
        return {};
    }
    try {
        openWritable();
        return {};
    } catch (const std::exception&) {
        // An unreadable cache is renamed aside, or deleted if renaming fails, and replaced by an
        // empty one. The returned name is empty unless a file was set aside.
        const QString aside = setAsideName(fileName);
        if (!QFile::rename(fileName, aside))
            QFile::remove(fileName);
        createEmpty();
        return aside;
    }
}

void TImageCacheStorage::openWritable()
{
    root_ = std::make_unique<TFileStorage>(fileName_, fmOpenReadWrite | fmShareExclusive);
}

void TImageCacheStorage::createEmpty()
{
    // The empty file is committed first so that openWritable finds a valid file to open.
    TFileStorage(fileName_, fmCreate).commit();
    openWritable();
}

bool TImageCacheStorage::close()
{
    std::lock_guard lock(mutex_);
    // Moving the root out closes the cache even when the commit fails. Only a failed commit
    // returns false.
    const std::unique_ptr<TFileStorage> root = std::move(root_);
    if (!root || readOnly_ || !root->isChanged())
        return true;
    try {
        root->commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TImageCacheStorage::isOpen() const
{
    std::lock_guard lock(mutex_);
    return root_ != nullptr;
}

bool TImageCacheStorage::read(const QString& path, TImageCacheItem& item)
{
    std::lock_guard lock(mutex_);
    if (!root_)
        return false;
    const QString key = imageCacheKey(path);
    // An absent key is a plain miss, not an error.
    if (!root_->streamExists(key))
        return false;
    try {
        QByteArray record;
        {
            TDocStream stream(*root_, fmOpenRead | fmShareExclusive, key);
            record = stream.readRest();
        }
        item.setRecord(record);
        return true;
    } catch (const std::exception&) {
        // A record that cannot be read is deleted so it is not hit again, and the exception still
        // reaches the caller.
        if (!readOnly_)
            root_->deleteElement(key);
        throw;
    }
}

void TImageCacheStorage::write(const QString& path, const TImageCacheItem& item)
{
    std::lock_guard lock(mutex_);
    // Writing stops once the file reaches the limit in whole mebibytes: with limit 50, a 50.3 MiB
    // file takes no more records, and limit 0 blocks every write.
    if (!root_ || readOnly_ || root_->rootInterface().fileSize() / (1024 * 1024) >= std::uint64_t(limit_))
        return;
    try {
        const QString key = imageCacheKey(path);
        TDocStream stream(*root_, fmCreate, key);
        stream.writeBytes(item.record());
        // Streams carry the time of their last write, so trimming drops the oldest first.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        stream.folder().interface().setElementTimes(DocPathName(key), now, now);
    } catch (const std::exception&) {
        // A full disk or a broken cache costs only the thumbnail.
    }
}

bool TImageCacheStorage::isCurrent(TImageCacheItem& item, const QString& path)
{
    const QFileInfo info(path);
    // The item is current only if it has a picture and the file still has the recorded size (in 32
    // bits) and the same modification time.
    return item.picture().hasGraphic() && info.isFile() && item.size() == quint32(info.size())
           && item.time() == fileTimeOf(path);
}

void TImageCacheStorage::stamp(TImageCacheItem& item, const QString& path)
{
    // The picture is cleared so the item is not current until a new one is set. For a path that is
    // not a file, size and time keep their old values.
    item.picture().clear();
    const QFileInfo info(path);
    if (info.isFile()) {
        item.setSize(quint32(info.size()));
        item.setTime(fileTimeOf(path));
    }
}

std::uint64_t TImageCacheStorage::fileSize()
{
    std::lock_guard lock(mutex_);
    return root_ ? root_->rootInterface().fileSize() : 0;
}

void TImageCacheStorage::setLimit(int mebibytes)
{
    std::lock_guard lock(mutex_);
    // Negative limits count as 0.
    limit_ = std::max(0, mebibytes);
    if (readOnly_ || !root_)
        return;
    // The excess is in bytes: 60 MiB against a 50 MiB limit asks evict for 10485760 bytes.
    const std::int64_t excess = std::int64_t(root_->rootInterface().fileSize()) - std::int64_t(limit_) * 1024 * 1024;
    if (excess > 0) {
        evict(excess);
        compact();
    }
}

void TImageCacheStorage::clear()
{
    std::lock_guard lock(mutex_);
    // The storage is released before the file is removed, then a fresh empty file is opened.
    root_.reset();
    QFile::remove(fileName_);
    createEmpty();
}

namespace {

// Every storage of the file, parents before children, each open while the list lives. A
// work list, not recursion: a damaged file may nest storages deeply.
struct Folder {
    int parent;
    QString name;
    std::shared_ptr<cfb::Storage> storage;
};

std::vector<Folder> openAllFolders(cfb::Storage& root)
{
    // The no-op deleter lets the root share the list without being deleted by it, because the
    // caller owns it.
    std::vector<Folder> folders{{-1, {}, std::shared_ptr<cfb::Storage>(&root, [](cfb::Storage*) {})}};
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const std::shared_ptr<cfb::Storage> storage = folders[i].storage;
        for (const cfb::ElementInfo& e : storage->elements()) {
            if (e.type == cfb::ElementType::Storage)
                folders.push_back({int(i), e.name, storage->openStorage(e.name, cfb::kReadWriteExclusive)});
        }
    }
    return folders;
}

struct CachedStream {
    cfb::Storage* folder;
    QString name;
    std::uint64_t size;
    QDateTime written;
};

}  // namespace

void TImageCacheStorage::evict(std::int64_t excess)
{
    std::vector<Folder> folders = openAllFolders(root_->rootInterface());
    std::vector<CachedStream> streams;
    for (const Folder& folder : folders) {
        for (const cfb::ElementInfo& e : folder.storage->elements()) {
            if (e.type == cfb::ElementType::Stream)
                streams.push_back({folder.storage.get(), e.name, e.size, e.modified});
        }
    }
    // Least recently written first; records without a time count as the oldest.
    std::stable_sort(streams.begin(), streams.end(), [](const CachedStream& a, const CachedStream& b) {
        if (!a.written.isValid() || !b.written.isValid())
            return !a.written.isValid() && b.written.isValid();
        return a.written < b.written;
    });
    std::int64_t remaining = excess;
    for (const CachedStream& s : streams) {
        // Records are destroyed until the freed sizes exceed the excess. With an excess of 100 and
        // sizes 60 and 50, both go.
        if (remaining < 0)
            break;
        remaining -= std::int64_t(s.size);
        s.folder->destroyElement(s.name);
    }
    // Children come after their parents, so walking backwards closes and drops each emptied
    // storage before its parent is looked at.
    for (std::size_t i = folders.size(); i-- > 1;) {
        const bool empty = folders[i].storage->elements().isEmpty();
        // The storage is closed before its parent destroys it.
        folders[i].storage.reset();
        if (empty)
            folders[std::size_t(folders[i].parent)].storage->destroyElement(folders[i].name);
    }
}

void TImageCacheStorage::compact()
{
    // The work is put in place first: a finished copy removes every other copy beside the
    // file, the one being worked on included.
    root_->commit();
    // The writable root is released so the file can be opened again as the read-only source.
    root_.reset();
    {
        const TFileStorage source(fileName_, fmOpenRead | fmShareDenyWrite);
        const std::shared_ptr<cfb::Storage> target = cfb::Storage::createFile(toNativePath(fileName_));
        source.rootInterface().copyTo(*target);
        target->commit();
    }
    // The cache is reopened writable, as callers of setLimit expect.
    openWritable();
}

}  // namespace poremi
