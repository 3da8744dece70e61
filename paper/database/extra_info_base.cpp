/*
 * Keeps extra paper records in a paper store in two layouts: TExInfoBase holds each record as one
 * numbered stream under its storage path, and TImageInfoBase holds each as a numbered sub-storage
 * with an info stream plus one stream per face. attach must come first; it binds the store and
 * lists the names. A record that fails to read is warned about, moved to unreadable_ and dropped
 * from the working list, yet its number still counts when save picks a new name, so that name is
 * never reused. TExInfoBase reads records lazily into cache_ in stream order.
 */
#include "paper/database/extra_info_base.h"

#include "base/error.h"
#include "base/format.h"
#include "document/container/numbered_name.h"
#include "document/stream/component_stream.h"
#include "document/stream/stream_error.h"
#include "paper/database/paper_store.h"

#include <QtCore/QBuffer>

namespace poremi {
namespace {

// If the root is not a T, stream_error::invalidCast() is called while root still owns the object.
template <class T>
std::unique_ptr<T> readRecord(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<TComponent> root = ReadComponent(buffer);
    auto* record = dynamic_cast<T*>(root.get());
    if (!record) stream_error::invalidCast();
    // Ownership passes from root to the returned pointer; releasing first keeps the object from
    // being deleted twice.
    root.release();
    return std::unique_ptr<T>(record);
}

// The largest number among the names, 0 for an empty list; names numbered 1, 4 and 2 give 4, so
// save would pick 5.
quint32 highestNumber(const QStringList& names) {
    quint32 highest = 0;
    for (const QString& name : names) highest = std::max(highest, numberedItemNumber(name));
    return highest;
}

}  // namespace

// ---- TExInfoBase

void TExInfoBase::attach(PaperStore& store, const QString& storagePath) {
    bind(store, storagePath);
    // The cache is emptied because the name list has just been read afresh.
    streams_ = store.streamNames(storagePath);
    unreadable_.clear();
    cache_.clear();
}

std::unique_ptr<TExPaperInfo> TExInfoBase::load(const QString& stream) const {
    return readRecord<TExPaperInfo>(store().readStream(pathOf(stream)));
}

// The first cache_.size() entries of streams_ are always the ones already cached, so reading
// resumes at that index and stops as soon as the wanted name appears; nullptr once every stream is
// read without a match.
const TExInfoBase::Cached* TExInfoBase::find(const QString& paperName) {
    if (const auto found = cache_.find(paperName); found != cache_.end()) return &found->second;
    while (cache_.size() < std::size_t(streams_.size())) {
        const QString stream = streams_[qsizetype(cache_.size())];
        std::unique_ptr<TExPaperInfo> record;
        try {
            record = load(stream);
        } catch (const Exception& error) {
            // Forgotten here (it stays in the file), so that it cannot hide the records after it.
            warnUnreadable(pathOf(stream), error);
            unreadable_.append(stream);
            // The next stream slides into this index while cache_.size() stays the same, so the
            // loop reads it next.
            streams_.removeAt(qsizetype(cache_.size()));
            continue;
        }
        const QString name = record->paperName();
        // A second record with a name already cached throws; the record just read is dropped and
        // the cache is left as it was.
        if (cache_.count(name)) throw Exception(format(QStringLiteral("用紙情報更新エラー(%s)"), {name}));
        const Cached& entry = cache_.emplace(name, Cached{stream, std::move(record)}).first->second;
        if (name == paperName) return &entry;
    }
    return nullptr;
}

void TExInfoBase::deleteRecord(const QString& paperName) {
    const Cached* entry = find(paperName);
    if (!entry) return;
    const QString stream = entry->stream;
    store().deleteElement(pathOf(stream));
    streams_.removeOne(stream);
    cache_.erase(paperName);
}

// Saving replaces any record of the same name, and an empty record only deletes it.
void TExInfoBase::save(const TExtraPaperInfo& record) {
    const auto* info = dynamic_cast<const TExPaperInfo*>(&record);
    if (!info) stream_error::invalidCast();
    deleteRecord(info->paperName());
    if (info->isEmpty()) return;
    const QString stream = numberedItemName(std::max(highestNumber(streams_), highestNumber(unreadable_)) + 1);
    store().writeStream(pathOf(stream), componentStreamBytes(*info));
    // The cache keeps its own copy, so later changes to the caller's record do not reach it.
    auto copy = std::make_unique<TExPaperInfo>();
    copy->assign(*info);
    // Inserting at cache_.size() keeps the cached streams first in streams_; with 2 of 5 cached,
    // the new stream goes to index 2.
    streams_.insert(qsizetype(cache_.size()), stream);
    cache_.emplace(info->paperName(), Cached{stream, std::move(copy)});
}

std::unique_ptr<TExtraPaperInfo> TExInfoBase::get(const QString& paperName) {
    const Cached* entry = find(paperName);
    // A clone is returned, so the caller cannot change the cached record.
    return entry ? entry->record->clone() : nullptr;
}

std::unique_ptr<TExtraPaperInfo> TExInfoBase::getItem(int index) {
    if (index < 0 || index >= count()) return nullptr;
    // Read from the store on every call; the cache is neither used nor filled.
    return load(streams_[index]);
}

// ---- TImageInfoBase

void TImageInfoBase::attach(PaperStore& store, const QString& storagePath) {
    bind(store, storagePath);
    storages_ = store.storageNames(storagePath);
    unreadable_.clear();
}

void TImageInfoBase::forget(qsizetype index, const Exception& error) {
    warnUnreadable(pathOf(storages_[index]), error);
    unreadable_.append(storages_[index]);
    storages_.removeAt(index);
}

std::unique_ptr<TImagePaperInfo> TImageInfoBase::loadInfo(const QString& storage) const {
    return readRecord<TImagePaperInfo>(store().readStream(pathOf(storage) + QLatin1Char('\\') + kInfoStream));
}

std::unique_ptr<TImagePaperInfo> TImageInfoBase::loadWithDesigns(const QString& storage) const {
    std::unique_ptr<TImagePaperInfo> info = loadInfo(storage);
    const QString folder = pathOf(storage);
    for (const QString& stream : store().streamNames(folder)) {
        // The number in the name says which face the design belongs to; gaps stay empty.
        const int face = TImagePaperInfo::faceOfStreamName(stream);
        if (face < 0) continue;
        info->setObjects(face, TImagePaperInfo::readFaceList(store().readStream(folder + QLatin1Char('\\') + stream)));
    }
    return info;
}

// Each info stream is read in turn; when one fails it is forgotten and i stays put, because the
// next storage has moved into that index.
qsizetype TImageInfoBase::find(const QString& paperName) {
    for (qsizetype i = 0; i < storages_.size();) {
        try {
            if (loadInfo(storages_[i])->paperName() == paperName) return i;
            ++i;
        } catch (const Exception& error) {
            forget(i, error);
        }
    }
    return -1;
}

void TImageInfoBase::deleteRecord(const QString& paperName) {
    const qsizetype index = find(paperName);
    if (index < 0) return;
    store().deleteElement(pathOf(storages_[index]));
    storages_.removeAt(index);
}

void TImageInfoBase::save(const TExtraPaperInfo& record) {
    const auto* info = dynamic_cast<const TImagePaperInfo*>(&record);
    if (!info) stream_error::invalidCast();
    deleteRecord(info->paperName());
    if (info->isEmpty()) return;
    const QString storage = numberedItemName(std::max(highestNumber(storages_), highestNumber(unreadable_)) + 1);
    const QString folder = pathOf(storage);
    store().createStorage(folder);
    store().writeStream(folder + QLatin1Char('\\') + kInfoStream, componentStreamBytes(*info));
    // Streams other than the info stream that the folder already holds are deleted before the
    // faces are written, so only this record's faces remain.
    for (const QString& stream : store().streamNames(folder))
        if (stream != kInfoStream) store().deleteElement(folder + QLatin1Char('\\') + stream);
    for (int face = 0; face < info->faceListCount(); ++face)
        store().writeStream(folder + QLatin1Char('\\') + TImagePaperInfo::faceStreamName(face), info->faceListBytes(face));
    storages_.append(storage);
}

std::unique_ptr<TExtraPaperInfo> TImageInfoBase::get(const QString& paperName) {
    const qsizetype index = find(paperName);
    if (index < 0) return nullptr;
    try {
        // A failure while reading the designs forgets the storage and yields nullptr.
        return loadWithDesigns(storages_[index]);
    } catch (const Exception& error) {
        forget(index, error);
        return nullptr;
    }
}

std::unique_ptr<TExtraPaperInfo> TImageInfoBase::getItem(int index) {
    if (index < 0 || index >= count()) return nullptr;
    return loadWithDesigns(storages_[index]);
}

}  // namespace poremi
