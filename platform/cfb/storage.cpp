/*
 * Gives handles to the storages and streams of a compound file: static factories pick a device
 * (atomic file copy, in-place file, temporary file or memory), open or create a CompoundFile on it
 * and wrap its root entry, and each Storage or Stream then holds a shared pointer to that
 * CompoundFile and one directory entry id. Every handle acquires its entry with an access derived
 * from its OpenMode on construction and releases the same access on destruction, which is how
 * share modes and the "open elements cannot be replaced" rule are enforced. Copies and cross-file
 * moves walk the source tree with a work list and rebuild it entry by entry in the target.
 */
#include "platform/cfb/storage.h"

#include "platform/cfb/compound_file.h"
#include "platform/cfb/compound_file_error.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimeZone>
#include <algorithm>
#include <limits>

namespace poremi::cfb {
namespace {

constexpr std::uint64_t kFileTimeEpochOffsetMs = 11644473600000ULL;  // 1601 to 1970

// FILETIME counts 100-nanosecond ticks since 1601, so dividing by 10000 gives milliseconds before
// shifting to the Unix epoch; for example 116444736000000000 becomes 11644473600000 ms, minus the
// offset 0, which is 1970-01-01 UTC.
QDateTime fromFileTime(std::uint64_t fileTime) {
    // Zero means the entry records no time, which is reported as an invalid QDateTime.
    if (fileTime == 0) return {};
    return QDateTime::fromMSecsSinceEpoch(qint64(fileTime / 10000ULL) - qint64(kFileTimeEpochOffsetMs), QTimeZone::utc());
}

// The inverse of fromFileTime at millisecond precision: a time read and written back loses its
// sub-millisecond ticks, and an invalid time is stored as 0 so that it reads back as invalid.
std::uint64_t toFileTime(const QDateTime& time) {
    if (!time.isValid()) return 0;
    return std::uint64_t(time.toMSecsSinceEpoch() + qint64(kFileTimeEpochOffsetMs)) * 10000ULL;
}

// The constructors and destructors call this with the same mode_, so acquire and release always
// see identical access; for example Access::Write with Share::DenyRead gives read false, write
// true, denyRead true, denyWrite false.
CompoundFile::Access accessOf(OpenMode mode) {
    CompoundFile::Access a;
    a.read = mode.canRead();
    a.write = mode.canWrite();
    a.denyRead = mode.share == Share::Exclusive || mode.share == Share::DenyRead;
    a.denyWrite = mode.share == Share::Exclusive || mode.share == Share::DenyWrite;
    return a;
}

ElementInfo infoOf(const CompoundFile& file, EntryId id) {
    const DirEntry& e = file.entry(id);
    ElementInfo info;
    info.name = e.name;
    info.type = e.isStorage() ? ElementType::Storage : ElementType::Stream;
    // Storages have no byte size of their own, so their info always shows 0.
    info.size = e.isStorage() ? 0 : e.size;
    info.created = fromFileTime(e.created);
    info.modified = fromFileTime(e.modified);
    info.classId = e.classId;
    return info;
}

void copyStreamData(CompoundFile& from, EntryId source, CompoundFile& to, EntryId target) {
    const std::uint64_t size = from.streamSize(source);
    // The buffer is capped at 1 MiB, so a 3.5 MiB stream is copied in four chunks, the last one
    // 0.5 MiB; an empty stream allocates nothing and the loop below never runs.
    QByteArray buffer(qsizetype(std::min<std::uint64_t>(size, 1024 * 1024)), Qt::Uninitialized);
    // Truncating first makes the target end up exactly size bytes long even if it already held
    // longer data.
    to.resize(target, 0);
    for (std::uint64_t at = 0; at < size;) {
        const qint64 n = from.read(source, at, buffer.data(), buffer.size());
        // A read that yields nothing before size is reached means the stream is shorter than its
        // entry claims; throwing here also keeps the loop from spinning forever.
        if (n <= 0) throwError(ErrorCode::Corrupt, from.entry(source).name);
        to.write(target, at, buffer.constData(), n);
        at += std::uint64_t(n);
    }
}

// Makes name in storage a fresh element of the type, replacing what was there unless it is open.
EntryId freshElement(CompoundFile& file, EntryId storage, const QString& name, EntryType type) {
    const EntryId existing = file.find(storage, name);
    if (existing != kNoEntry) {
        // Checked before anything is destroyed, so a refusal leaves the storage unchanged.
        if (file.isOpenAtOrBelow(existing)) throwError(ErrorCode::AccessDenied, name);
        file.destroy(existing);
    }
    return file.create(storage, name, type);
}

// Merges source into target: storages that already exist in the target are kept and filled,
// streams are always replaced, and an element whose type differs is replaced by one of the
// source's type.
void copyTree(CompoundFile& from, EntryId source, CompoundFile& to, EntryId target) {
    // A work list, not recursion: a hostile file may nest storages very deeply.
    std::vector<std::pair<EntryId, EntryId>> pending{{source, target}};
    while (!pending.empty()) {
        const auto [fromStorage, toStorage] = pending.back();
        pending.pop_back();
        // Each storage copied, including the top target, takes the source's class id.
        to.setClassId(toStorage, from.entry(fromStorage).classId);
        for (EntryId child : from.children(fromStorage)) {
            // Copies, not references: creating entries may move the source's directory.
            const DirEntry e = from.entry(child);
            if (e.isStorage()) {
                EntryId existing = to.find(toStorage, e.name);
                // An existing storage of the name is reused so that its other children survive the
                // merge; a stream of the same name is destroyed and a storage created in its
                // place.
                if (existing == kNoEntry || !to.entry(existing).isStorage()) existing = freshElement(to, toStorage, e.name, EntryType::Storage);
                to.setTimes(existing, e.created, e.modified);
                // Taken from the back of the list, so the copy proceeds depth first without using
                // the call stack.
                pending.emplace_back(child, existing);
            } else {
                // A storage of the same name in the target is destroyed here, or AccessDenied is
                // thrown if anything at or below it is open.
                const EntryId stream = freshElement(to, toStorage, e.name, EntryType::Stream);
                copyStreamData(from, child, to, stream);
                to.setTimes(stream, e.created, e.modified);
            }
        }
    }
}

}  // namespace

// ---- Storage ----

Storage::Storage(std::shared_ptr<CompoundFile> file, std::uint32_t entry, OpenMode mode, bool commitFinishes)
    : file_(std::move(file)), entry_(entry), mode_(mode), commitFinishes_(commitFinishes) {
    // Acquiring is the constructor's only step, so a throwing acquire leaves nothing for the
    // destructor to undo.
    file_->acquire(entry_, accessOf(mode_));
}

Storage::~Storage() { file_->release(entry_, accessOf(mode_)); }

std::shared_ptr<Storage> Storage::makeRoot(std::shared_ptr<CompoundFile> file, OpenMode mode, bool commitFinishes) {
    // The constructor is private, so std::make_shared cannot reach it and the handle is built with
    // new.
    return std::shared_ptr<Storage>(new Storage(std::move(file), kRootEntry, mode, commitFinishes));
}

std::shared_ptr<Storage> Storage::createFile(const QString& path) {
    // commitFinishes is true only for roots on an atomic file device, so only those put the
    // written file in place of the target on commit.
    return makeRoot(CompoundFile::create(createAtomicFileDevice(path, AtomicStart::Empty)), kReadWriteExclusive, true);
}

std::shared_ptr<Storage> Storage::createTemporary(const QString& templatePath) {
    // A temporary file is written in place, so its commit only flushes.
    return makeRoot(CompoundFile::create(createTemporaryFileDevice(templatePath)), kReadWriteExclusive);
}

std::shared_ptr<Storage> Storage::openFile(const QString& path, OpenMode mode) {
    // Read-only opening works on the file itself; no copy is made.
    if (!mode.canWrite()) return makeRoot(CompoundFile::open(openFileDevice(path)), mode);
    // Writing requires an existing regular file and reports FileNotFound before any copy beside it
    // is made.
    if (!QFileInfo(path).isFile()) throwError(ErrorCode::FileNotFound, path);
    return makeRoot(CompoundFile::open(createAtomicFileDevice(path, AtomicStart::CopyOfTarget)), mode, true);
}

std::shared_ptr<Storage> Storage::openMemory(const QByteArray& bytes) {
    return makeRoot(CompoundFile::open(memoryDevice(bytes, false)), kReadExclusive);
}

std::shared_ptr<Storage> Storage::createMemory() {
    return makeRoot(CompoundFile::create(memoryDevice({}, true)), kReadWriteExclusive);
}

// Reads only the first eight bytes; an unreadable or shorter file yields false.
bool Storage::isCompoundFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    return file.read(8) == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}

QString Storage::name() const { return file_->entry(entry_).name; }
QString Storage::fileName() const { return file_->fileName(); }
std::uint64_t Storage::fileSize() const { return std::uint64_t(file_->device().size()); }
QByteArray Storage::bytes() const { return memoryDeviceBytes(file_->device()); }

// Both the handle's mode and the file must allow writing; a root whose commit has finished the
// file fails here with AccessDenied.
void Storage::requireWritable() const {
    if (!mode_.canWrite() || !file_->isWritable()) throwError(ErrorCode::AccessDenied, name());
}

std::uint32_t Storage::childOf(const QString& name, bool wantStorage) const {
    const EntryId id = file_->find(entry_, name);
    // An element of the wrong type is reported exactly like a missing one.
    if (id == kNoEntry || file_->entry(id).isStorage() != wantStorage) throwError(ErrorCode::FileNotFound, name);
    return id;
}

std::uint32_t Storage::replaceableChild(const QString& name, bool storage) {
    requireWritable();
    return freshElement(*file_, entry_, name, storage ? EntryType::Storage : EntryType::Stream);
}

std::shared_ptr<Storage> Storage::createStorage(const QString& name, OpenMode mode) {
    const EntryId id = replaceableChild(name, true);
    return std::shared_ptr<Storage>(new Storage(file_, id, mode));
}

std::shared_ptr<Storage> Storage::openStorage(const QString& name, OpenMode mode) {
    const EntryId id = childOf(name, true);
    // A child may be opened for writing only under a storage opened for writing; read-only
    // children of a writable storage are allowed.
    if (mode.canWrite() && !mode_.canWrite()) throwError(ErrorCode::AccessDenied, name);
    return std::shared_ptr<Storage>(new Storage(file_, id, mode));
}

std::shared_ptr<Stream> Storage::createStream(const QString& name, OpenMode mode) {
    const EntryId id = replaceableChild(name, false);
    return std::shared_ptr<Stream>(new Stream(file_, id, mode));
}

std::shared_ptr<Stream> Storage::openStream(const QString& name, OpenMode mode) {
    const EntryId id = childOf(name, false);
    if (mode.canWrite() && !mode_.canWrite()) throwError(ErrorCode::AccessDenied, name);
    return std::shared_ptr<Stream>(new Stream(file_, id, mode));
}

QList<ElementInfo> Storage::elements() const {
    QList<ElementInfo> list;
    for (EntryId id : file_->children(entry_)) list.append(infoOf(*file_, id));
    return list;
}

// Unlike the open methods, a missing name gives nullopt instead of throwing.
std::optional<ElementInfo> Storage::element(const QString& name) const {
    const EntryId id = file_->find(entry_, name);
    if (id == kNoEntry) return std::nullopt;
    return infoOf(*file_, id);
}

// Checks run in order: writable, present, not open, so no entry is touched until all pass.
void Storage::destroyElement(const QString& name) {
    requireWritable();
    const EntryId id = file_->find(entry_, name);
    if (id == kNoEntry) throwError(ErrorCode::FileNotFound, name);
    if (file_->isOpenAtOrBelow(id)) throwError(ErrorCode::AccessDenied, name);
    file_->destroy(id);
}

void Storage::renameElement(const QString& oldName, const QString& newName) {
    moveElementTo(oldName, *this, newName);
}

void Storage::moveElementTo(const QString& name, Storage& destination, const QString& newName) {
    requireWritable();
    destination.requireWritable();
    const EntryId id = file_->find(entry_, name);
    if (id == kNoEntry) throwError(ErrorCode::FileNotFound, name);
    if (file_->isOpenAtOrBelow(id)) throwError(ErrorCode::AccessDenied, name);
    // Within one file the entry is simply relinked under the destination with the new name.
    if (destination.file_ == file_) {
        file_->move(id, destination.entry_, newName);
        return;
    }
    CompoundFile& to = *destination.file_;
    // Across files an existing name is refused with AlreadyExists, unlike createStorage and
    // createStream, which replace.
    if (to.find(destination.entry_, newName) != kNoEntry) throwError(ErrorCode::AlreadyExists, newName);
    if (file_->entry(id).isStorage()) {
        copyTree(*file_, id, to, to.create(destination.entry_, newName, EntryType::Storage));
    } else {
        copyStreamData(*file_, id, to, to.create(destination.entry_, newName, EntryType::Stream));
    }
    // The source is destroyed only after the copy has finished, so a throwing copy leaves the
    // source in place.
    file_->destroy(id);
}

void Storage::copyTo(Storage& destination) const {
    destination.requireWritable();
    // Copying into this storage or into one inside it in the same file would make copyTree walk
    // the tree it is growing, so it is refused.
    if (destination.file_ == file_ && file_->isAtOrBelow(destination.entry_, entry_)) {
        throwError(ErrorCode::AccessDenied, destination.name());
    }
    copyTree(*file_, entry_, *destination.file_, destination.entry_);
}

Guid Storage::classId() const { return file_->entry(entry_).classId; }

void Storage::setClassId(const Guid& classId) {
    requireWritable();
    file_->setClassId(entry_, classId);
}

QDateTime Storage::created() const { return fromFileTime(file_->entry(entry_).created); }
QDateTime Storage::modified() const { return fromFileTime(file_->entry(entry_).modified); }

void Storage::setElementTimes(const QString& name, const QDateTime& created, const QDateTime& modified) {
    requireWritable();
    const EntryId id = file_->find(entry_, name);
    if (id == kNoEntry) throwError(ErrorCode::FileNotFound, name);
    // An invalid QDateTime is stored as 0, which reads back as no time.
    file_->setTimes(id, toFileTime(created), toFileTime(modified));
}

void Storage::commit() {
    // A read-only file makes commit a no-op rather than an error.
    if (!file_->isWritable()) return;
    if (commitFinishes_) {
        file_->finish();
    } else {
        file_->flush();
    }
}

std::uint64_t Storage::changeCount() const { return file_->changeCount(); }

// ---- Stream ----

Stream::Stream(std::shared_ptr<CompoundFile> file, std::uint32_t entry, OpenMode mode)
    : file_(std::move(file)), entry_(entry), mode_(mode) {
    // Checked before acquiring: if this throws, the destructor does not run, so nothing must be
    // acquired yet.
    file_->checkStream(entry_);
    file_->acquire(entry_, accessOf(mode_));
}

Stream::~Stream() { file_->release(entry_, accessOf(mode_)); }

QString Stream::name() const { return file_->entry(entry_).name; }

qint64 Stream::read(char* data, qint64 length) {
    if (!mode_.canRead()) throwError(ErrorCode::AccessDenied, name());
    const qint64 n = file_->read(entry_, position_, data, length);
    // Advances by what was actually read, so reading at the end leaves the position unchanged.
    position_ += std::uint64_t(n);
    return n;
}

QByteArray Stream::readAll() {
    // A position beyond the end, which seek allows, yields an empty result.
    const std::uint64_t left = position_ < size() ? size() - position_ : 0;
    if (left > std::uint64_t(std::numeric_limits<qsizetype>::max() / 2)) throwError(ErrorCode::TooLarge, name());
    QByteArray bytes(qsizetype(left), Qt::Uninitialized);
    // Shrinks to the bytes actually read in case the stream delivered fewer than its size.
    bytes.resize(qsizetype(read(bytes.data(), bytes.size())));
    return bytes;
}

void Stream::write(const char* data, qint64 length) {
    if (!mode_.canWrite()) throwError(ErrorCode::AccessDenied, name());
    file_->write(entry_, position_, data, length);
    // A negative length does not move the position.
    position_ += std::uint64_t(std::max<qint64>(length, 0));
}

std::uint64_t Stream::seek(qint64 offset, SeekOrigin origin) {
    // With size 100 and position 40, seek(-10, Current) gives 30 and seek(-10, End) gives 90;
    // seek(-150, End) gives -50 and throws; seeking past the end is allowed.
    const qint64 base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? qint64(position_) : qint64(size());
    const qint64 target = base + offset;
    if (target < 0) throwError(ErrorCode::AccessDenied, name());
    position_ = std::uint64_t(target);
    return position_;
}

std::uint64_t Stream::size() const { return file_->streamSize(entry_); }

void Stream::resize(std::uint64_t size) {
    if (!mode_.canWrite()) throwError(ErrorCode::AccessDenied, name());
    file_->resize(entry_, size);
}

void Stream::commit() {
    // Only flushes, never finishes, so a root on a named file still needs its own commit to
    // replace the target.
    if (mode_.canWrite()) file_->flush();
}

}  // namespace poremi::cfb
