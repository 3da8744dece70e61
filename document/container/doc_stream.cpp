/*
 * Opens one stream of a compound file through a folder node of its own. The name is resolved
 * against the given storage. The folder node is opened, creating missing folders only for
 * fmCreate, and then the leaf stream is created or opened in that folder. Reading, writing,
 * seeking and sizing pass straight to the underlying `cfb::Stream`.
 */
#include "document/container/doc_stream.h"

#include "document/container/doc_path.h"
#include "document/container/storage_mode.h"

namespace poremi {

TDocStream::TDocStream(TDocStorage& storage, int mode, const QString& name) {
    const QString path = ResolveDocPath(storage.path(), name);
    const bool create = mode == fmCreate;
    // Owning the folder node keeps the borrowed chain of storages open for as long as the stream
    // lives.
    folder_ = std::make_unique<TDocStorage>(storage.root(), create, u'\\' + DocPathFolder(path));
    const QString leaf = DocPathName(path);
    stream_ = create ? folder_->interface().createStream(leaf, StorageModeOf(fmCreate))
                     : folder_->interface().openStream(leaf, StorageModeOf(mode));
}

TDocStream::~TDocStream() {
    stream_.reset();  // before the folder it lives in
}

qint64 TDocStream::read(void* buffer, qint64 count) { return stream_->read(static_cast<char*>(buffer), count); }

qint64 TDocStream::write(const void* buffer, qint64 count) {
    stream_->write(static_cast<const char*>(buffer), count);
    // The full count is returned, so a short write is never reported by this return value.
    return count;
}

qint64 TDocStream::seek(qint64 offset, TSeekOrigin origin) {
    const cfb::SeekOrigin from = origin == TSeekOrigin::soBeginning ? cfb::SeekOrigin::Begin
                                 : origin == TSeekOrigin::soCurrent ? cfb::SeekOrigin::Current
                                                                    : cfb::SeekOrigin::End;
    return qint64(stream_->seek(offset, from));
}

// A negative size is clamped to 0 before the unsigned conversion.
void TDocStream::setSize(qint64 size) { stream_->resize(std::uint64_t(std::max<qint64>(size, 0))); }

qint64 TDocStream::size() { return qint64(stream_->size()); }

QString TDocStream::path() const {
    const QString folder = folder_->path();
    return folder.isEmpty() ? stream_->name() : folder + u'\\' + stream_->name();
}

}  // namespace poremi
