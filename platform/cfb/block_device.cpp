/*
 * Provides the block devices that compound file storage reads and writes through. The file device
 * serves small reads from one cached 64 KiB block and gathers contiguous writes into a buffer of
 * up to 1 MiB. Its atomic variant writes a new file beside the target and renames it over the
 * target in finish. A third device works over a byte array, and the factory functions choose among
 * the three. The atomic device needs this order: create it, optionally copy the old target, write,
 * then finish; destroying it unfinished removes the new file and leaves the target as it was.
 */
#include "platform/cfb/block_device.h"

#include "platform/cfb/compound_file_error.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace poremi::cfb {
namespace {

constexpr QIODevice::OpenMode kReadWrite = QIODevice::ReadWrite | QIODevice::Unbuffered;

// Small scattered reads and writes are gathered into larger system calls: reads go through a
// block cache, writes that continue one another are collected until something else happens.
class FileDevice : public BlockDevice {
public:
    // size_ is read once and then kept up to date by writes and truncation, because buffered
    // writes are not in the file yet.
    FileDevice(std::unique_ptr<QFile> file, bool writable) : file_(std::move(file)), writable_(writable), size_(file_->size()) {}

    qint64 size() const override { return size_; }

    qint64 readAt(qint64 offset, char* data, qint64 length) override {
        // Buffered writes go out first, so neither the cache nor a direct read can return older
        // bytes.
        writePending();
        // Reads of a whole block or more bypass the cache.
        if (length >= kCacheBlock) return readFile(offset, data, length);
        qint64 done = 0;
        while (done < length) {
            // With 64 KiB blocks, a read of 100 bytes at 65500 takes 36 bytes from the block at 0
            // and 64 from the block at 65536, loading each in turn.
            const qint64 block = (offset + done) / kCacheBlock * kCacheBlock;
            if (block != cacheOffset_) {
                cache_.resize(kCacheBlock);
                // A block at the end of the file is cut to the bytes actually read, so a read past
                // the end stops early and returns fewer bytes than asked.
                cache_.resize(qsizetype(readFile(block, cache_.data(), kCacheBlock)));
                cacheOffset_ = block;
            }
            const qint64 inBlock = offset + done - block;
            const qint64 n = std::min(length - done, qint64(cache_.size()) - inBlock);
            if (n <= 0) break;
            std::memcpy(data + done, cache_.constData() + inBlock, size_t(n));
            done += n;
        }
        return done;
    }

    void writeAt(qint64 offset, const char* data, qint64 length) override {
        if (!writable_ || !file_->isOpen()) throwError(ErrorCode::AccessDenied, name());
        // A write that overlaps the cached block makes that block stale, so the cache is dropped.
        if (cacheOffset_ >= 0 && offset < cacheOffset_ + kCacheBlock && offset + length > cacheOffset_) cacheOffset_ = -1;
        // Two 512-byte writes at 0 and at 512 collect into one buffer of 1024 bytes. A write
        // elsewhere, or one that would pass 1 MiB, first writes the buffer out and starts a new
        // one, and a single larger write is still buffered whole.
        if (pending_.isEmpty() || offset != pendingOffset_ + pending_.size() || pending_.size() + length > kPendingLimit) {
            writePending();
            pendingOffset_ = offset;
            pending_.reserve(qsizetype(kPendingLimit));
        }
        pending_.append(data, qsizetype(length));
        // size_ grows to the furthest byte written, even while that byte is still only buffered.
        size_ = std::max(size_, offset + length);
    }

    void truncate(qint64 size) override {
        // The buffer is written before the cut so its bytes cannot land past the new end
        // afterwards. The cache is dropped because it may hold bytes the cut removed.
        writePending();
        cacheOffset_ = -1;
        if (size == file_->size()) {
            size_ = size;
            return;
        }
        if (!file_->resize(size)) fail(ErrorCode::WriteFault);
        size_ = size;
    }

    void flush() override {
        writePending();
        // A read-only device has nothing to flush.
        if (writable_ && file_->isOpen() && !file_->flush()) fail(ErrorCode::WriteFault);
    }

    bool isWritable() const override { return writable_; }
    QString name() const override { return file_->fileName(); }

protected:
    QFile& file() const { return *file_; }

    void writePending() {
        if (pending_.isEmpty()) return;
        // Kept when the write fails (a full disk): the next attempt writes it again, instead of
        // the file silently missing it.
        if (!file_->seek(pendingOffset_) || file_->write(pending_) != pending_.size()) fail(ErrorCode::WriteFault);
        pending_.resize(0);
    }

    [[noreturn]] void fail(ErrorCode code) const {
        throwError(code, name() + QStringLiteral(": ") + file_->errorString());
    }

private:
    static constexpr qint64 kCacheBlock = 64 * 1024;
    static constexpr qint64 kPendingLimit = 1024 * 1024;

    qint64 readFile(qint64 offset, char* data, qint64 length) {
        if (!file_->seek(offset)) fail(ErrorCode::ReadFault);
        qint64 done = 0;
        // QFile may return fewer bytes than asked, so reading goes on until the length is met or
        // the file ends; the count actually read is returned.
        while (done < length) {
            const qint64 got = file_->read(data + done, length - done);
            if (got < 0) fail(ErrorCode::ReadFault);
            if (got == 0) break;
            done += got;
        }
        return done;
    }

    std::unique_ptr<QFile> file_;
    bool writable_;
    qint64 size_;
    QByteArray cache_;
    qint64 cacheOffset_ = -1;
    QByteArray pending_;
    qint64 pendingOffset_ = 0;
};

// The message of the last failed system call (errno taken before anything else can change it).
QString systemError(const QString& subject, int code = errno) {
    return subject + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code));
}

// The file a path stands for: a symbolic link is followed, so that the link stays a link.
QString resolvedTarget(const QString& path) {
    const QFileInfo info(path);
    // canonicalFilePath is empty when the link's target does not exist. The link's target text is
    // then used, so the new file is created where the link points.
    if (!info.isSymLink()) return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// Makes the rename itself survive a power cut; a failure here loses nothing that was written.
void syncFolderOf(const QString& file) {
    const int folder = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is skipped.
    if (folder < 0) return;
    ::fsync(folder);
    ::close(folder);
}

// Files written beside a target are named the target's name, this marker and up to six base-36
// digits: a name no user file has, so that ones a crash left behind can be removed.
const QString kBesideMarker = QStringLiteral(".~poremi");

bool isBesideName(const QString& name, const QString& targetName) {
    if (!name.startsWith(targetName + kBesideMarker)) return false;
    const QStringView digits = QStringView(name).mid(targetName.size() + kBesideMarker.size());
    // For a target "a.pmi", "a.pmi.~poremi3f9z" matches, while a name with an upper-case letter or
    // a seventh digit does not.
    return !digits.isEmpty() && digits.size() <= 6 &&
           std::all_of(digits.begin(), digits.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'); });
}

// Files that earlier writes of the target left when they were cut off.
void removeLeftBeside(const QString& target, const QString& own) {
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    // The wildcard only narrows the listing and isBesideName decides. The file named by own is
    // never removed, and removal failures are ignored.
    for (const QString& name : folder.entryList({info.fileName() + kBesideMarker + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
        if (isBesideName(name, info.fileName()) && folder.absoluteFilePath(name) != QFileInfo(own).absoluteFilePath())
            QFile::remove(folder.absoluteFilePath(name));
}

// A new file beside the target, named as above.
std::unique_ptr<QFile> createBeside(const QString& target, QString& path) {
    // There are 36^6 = 2176782336 suffixes. QString::number writes them in lower-case base 36
    // without leading zeros, hence up to six digits.
    constexpr quint64 kSuffixes = 36ULL * 36 * 36 * 36 * 36 * 36;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = target + kBesideMarker + QString::number(QRandomGenerator::global()->generate64() % kSuffixes, 36);
        // O_EXCL ensures an existing file is never taken over. A clash tries another suffix, up to
        // 100 times, and any other error is reported with the system's message.
        const int handle = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle < 0) {
            if (errno == EEXIST) continue;
            throwError(ErrorCode::AccessDenied, systemError(target));
        }
        auto file = std::make_unique<QFile>();
        // Once QFile owns the handle it closes it. If QFile refuses the handle, it is closed here
        // and the empty file is removed.
        if (!file->open(handle, kReadWrite, QFileDevice::AutoCloseHandle)) {
            ::close(handle);
            ::unlink(QFile::encodeName(path).constData());
            throwError(ErrorCode::AccessDenied, target);
        }
        return file;
    }
    throwError(ErrorCode::AccessDenied, target);
}

// Written beside the target and put in its place by one rename once it is on the disk, so the
// target holds either its old bytes or the complete new ones, whatever fails and whenever.
class AtomicFileDevice : public FileDevice {
public:
    AtomicFileDevice(std::unique_ptr<QFile> file, QString path, QString target)
        : FileDevice(std::move(file), true), path_(std::move(path)), target_(std::move(target)) {}

    ~AtomicFileDevice() override {
        // An unfinished file is closed and unlinked, leaving the target as it was. Errors only
        // produce a warning, since a destructor must not throw.
        if (finished_) return;
        try {
            file().close();
            if (::unlink(QFile::encodeName(path_).constData()) != 0) qWarning().noquote() << systemError(path_);
        } catch (...) {
            qWarning().noquote() << "cannot remove the unfinished file" << path_;
        }
    }

    void copyTarget() {
        QFile source(target_);
        if (!source.open(QIODevice::ReadOnly)) throwError(ErrorCode::AccessDenied, target_ + QStringLiteral(": ") + source.errorString());
        // The target is copied through writeAt in 1 MiB chunks, so later edits apply on top of its
        // old bytes.
        QByteArray chunk(qsizetype(1024 * 1024), Qt::Uninitialized);
        for (qint64 offset = 0;;) {
            const qint64 got = source.read(chunk.data(), chunk.size());
            if (got < 0) throwError(ErrorCode::ReadFault, target_ + QStringLiteral(": ") + source.errorString());
            if (got == 0) break;
            writeAt(offset, chunk.constData(), got);
            offset += got;
        }
    }

    void finish() override {
        if (finished_) return;
        writePending();
        // The data must reach the disk before the rename; otherwise a power cut could leave the
        // target's name on a file with missing bytes.
        if (::fsync(file().handle()) != 0) throwError(ErrorCode::WriteFault, systemError(target_));
        if (::rename(QFile::encodeName(path_).constData(), QFile::encodeName(target_).constData()) != 0)
            throwError(ErrorCode::WriteFault, systemError(target_));
        // finished_ is set right after the rename, because the new file now carries the target's
        // name and the destructor must not remove it. If fsync or rename throws, finished_ stays
        // false and the destructor cleans up.
        finished_ = true;
        file().close();
        syncFolderOf(target_);
        removeLeftBeside(target_, path_);
    }

    // Errors name the user's file, not the file beside it.
    QString name() const override { return target_; }

private:
    QString path_;
    QString target_;
    bool finished_ = false;
};

class MemoryDevice : public BlockDevice {
public:
    MemoryDevice(QByteArray bytes, bool writable) : bytes_(std::move(bytes)), writable_(writable) {}

    qint64 size() const override { return bytes_.size(); }

    qint64 readAt(qint64 offset, char* data, qint64 length) override {
        // Reading at or past the end gives 0 bytes, and a read across the end is shortened.
        if (offset >= bytes_.size()) return 0;
        const qint64 n = std::min(length, qint64(bytes_.size()) - offset);
        std::memcpy(data, bytes_.constData() + offset, size_t(n));
        return n;
    }

    void writeAt(qint64 offset, const char* data, qint64 length) override {
        if (!writable_) throwError(ErrorCode::AccessDenied, name());
        // Writing past the end grows the array and fills any gap with zeros.
        if (offset + length > bytes_.size()) bytes_.resize(offset + length, '\0');
        std::memcpy(bytes_.data() + offset, data, size_t(length));
    }

    // Growing fills with zeros, and shrinking cuts the array.
    void truncate(qint64 size) override { bytes_.resize(size, '\0'); }
    void flush() override {}
    bool isWritable() const override { return writable_; }
    QString name() const override { return QStringLiteral("(memory)"); }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    bool writable_;
};

}  // namespace

std::unique_ptr<BlockDevice> openFileDevice(const QString& path) {
    // Only an existing regular file is accepted. The device is read-only, so any write throws
    // AccessDenied.
    if (!QFileInfo(path).isFile()) throwError(ErrorCode::FileNotFound, path);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) throwError(ErrorCode::AccessDenied, path);
    return std::make_unique<FileDevice>(std::move(file), false);
}

std::unique_ptr<BlockDevice> createAtomicFileDevice(const QString& path, AtomicStart start) {
    const QString target = resolvedTarget(path);
    const QFileInfo existing(target);
    // An existing target must be a writable regular file. A missing target is allowed unless the
    // device starts as a copy of it.
    if (existing.exists() && (!existing.isFile() || !existing.isWritable())) throwError(ErrorCode::AccessDenied, target);
    if (start == AtomicStart::CopyOfTarget && !existing.exists()) throwError(ErrorCode::FileNotFound, target);
    QString temporaryPath;
    std::unique_ptr<QFile> file = createBeside(target, temporaryPath);
    struct stat status {};
    // The target's permission bits, including the set-id and sticky bits, are copied to the new
    // file so the replacement keeps them. A missing target leaves the new file's mode as created.
    const bool keepMode = ::stat(QFile::encodeName(target).constData(), &status) == 0;
    // The handle is taken before the file moves into the device.
    const int handle = file->handle();
    // The device exists before fchmod and the copy, so if either throws, the device's destructor
    // removes the new file.
    auto device = std::make_unique<AtomicFileDevice>(std::move(file), std::move(temporaryPath), target);
    if (keepMode && ::fchmod(handle, status.st_mode & 07777) != 0) throwError(ErrorCode::AccessDenied, systemError(target));
    if (start == AtomicStart::CopyOfTarget) device->copyTarget();
    return device;
}

std::unique_ptr<BlockDevice> createTemporaryFileDevice(const QString& templatePath) {
    auto file = std::make_unique<QTemporaryFile>(templatePath);
    file->setAutoRemove(true);
    if (!file->open()) throwError(ErrorCode::AccessDenied, templatePath);
    // Reopen unbuffered: sectors are written at scattered offsets.
    file->close();
    // The first open created the file under a unique name, and this reopen keeps that name.
    if (!static_cast<QFile*>(file.get())->open(kReadWrite)) throwError(ErrorCode::AccessDenied, templatePath);
    return std::make_unique<FileDevice>(std::move(file), true);
}

std::unique_ptr<BlockDevice> memoryDevice(QByteArray bytes, bool writable) {
    return std::make_unique<MemoryDevice>(std::move(bytes), writable);
}

QByteArray memoryDeviceBytes(const BlockDevice& device) {
    const auto* memory = dynamic_cast<const MemoryDevice*>(&device);
    // Any device other than the memory one gives an empty array.
    return memory ? memory->bytes() : QByteArray();
}

}  // namespace poremi::cfb
