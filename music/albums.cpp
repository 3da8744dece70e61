/*
 * Keeps the album database: a compound file whose album storage holds one stream per album, named
 * from a numeric id, next to an optional tab-separated table that links ids to release ids. open
 * creates a missing file when writable, reads every album into records_ sorted by id, and sets a
 * damaged file aside for a fresh one. Each later edit goes through change, which applies it to the
 * storage, rewrites the release table when needed and commits. Only after that does the caller
 * update records_. Ids of streams that did not read stay in unreadable_, so new ids never reuse
 * them.
 */
#include "music/albums.h"

#include "base/damaged_file.h"
#include "base/format.h"
#include "base/user_interface.h"
#include "document/container/numbered_name.h"
#include "document/stream/component_stream.h"
#include "document/stream/stream_error.h"
#include "platform/cfb/compound_file_error.h"
#include "platform/cfb/storage.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <algorithm>
#include <cstdio>

namespace poremi {

const QString TAlbums::kFileName = QStringLiteral("Albums.dat");
const QString TAlbums::kStorageName = QStringLiteral("Albums");
const QString TAlbums::kReleasesName = QStringLiteral("MusicBrainzReleases");

namespace {

const QString kDatabaseSetAside = QStringLiteral(
    "アルバムデータベース「%s」が読み込めないため、新しく作成しました。\r\n元のファイルは「%s」として残してあります。");
const QString kReadOnlyDatabase = QStringLiteral("アルバムデータベース「%s」は読み取り専用です");

void warnUnreadableAlbum(const QString& name, const std::exception& error) {
    QString reason = QString::fromUtf8(error.what());
    // The error text is flattened so the warning stays on one line of standard error.
    reason.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    const QString line = format(QStringLiteral("警告: アルバム「%s\\%s」が読み込めないため、飛ばしました (%s)"),
                                {TAlbums::kStorageName, name, reason});
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

std::unique_ptr<TAlbumInfo> readAlbum(cfb::Storage& albums, const QString& name) {
    QByteArray bytes = albums.openStream(name, cfb::kReadExclusive)->readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<TComponent> root = ReadComponent(buffer);
    // The root must be a TAlbumInfo or a class derived from it. Ownership is released only after
    // that check.
    if (!root->inheritsFrom(TAlbumInfo::staticClassInfo())) stream_error::invalidCast();
    return std::unique_ptr<TAlbumInfo>(static_cast<TAlbumInfo*>(root.release()));
}

void writeAlbum(cfb::Storage& albums, const QString& name, const TAlbumInfo& album) {
    // The stream holds the album in the component stream format that readAlbum reads back.
    albums.createStream(name, cfb::kReadWriteExclusive)->write(componentStreamBytes(album));
}

std::unique_ptr<TAlbumInfo> copyOf(const TAlbumInfo& album) {
    auto copy = std::make_unique<TAlbumInfo>();
    copy->assign(album);
    return copy;
}

// A new file with an empty album storage, in place of whatever was at fileName.
void createEmptyDatabase(const QString& fileName) {
    const auto root = cfb::Storage::createFile(fileName);
    root->createStorage(TAlbums::kStorageName, cfb::kReadWriteExclusive);
    root->commit();
}

bool isDamage(const cfb::CompoundFileError& error) {
    // Only these three codes count as damage that is set aside. open rethrows any other code
    // unchanged.
    return error.code() == cfb::ErrorCode::NotCompoundFile || error.code() == cfb::ErrorCode::Corrupt ||
           error.code() == cfb::ErrorCode::TooLarge;
}

// A release table larger than this is not ours: it is passed over.
constexpr qint64 kMaxReleasesBytes = 4 * 1024 * 1024;

bool isReleaseId(const QString& text) {
    // Accepts only lowercase hexadecimal in 8-4-4-4-12 groups, so an id with capitals is refused.
    static const QRegularExpression uuid(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return uuid.match(text).hasMatch();
}

// Tabs and line breaks would end the entry early.
QString tableText(const QString& text) {
    QString flat = text;
    for (QChar& c : flat)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return flat;
}

}  // namespace

TAlbums::TAlbums() = default;

TAlbums::~TAlbums() = default;

void TAlbums::open(const QString& fileName, bool readOnly) {
    // Closing first means that a failed open never leaves the previous database loaded.
    close();
    setAsideFile_.clear();
    // A read-only open never creates a directory or a file.
    if (!readOnly) {
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        if (!QFileInfo::exists(fileName)) createEmptyDatabase(fileName);
    }
    fileName_ = fileName;
    readOnly_ = readOnly;
    try {
        try {
            load();
        } catch (const cfb::CompoundFileError& error) {
            // Read-only opens and errors other than damage go to the caller. Only a damaged file
            // that could be written is renamed aside.
            if (readOnly || !isDamage(error)) throw;
            records_.clear();
            unreadable_.clear();
            releases_.clear();
            setAsideFile_ = damagedFileName(fileName);
            // When the rename fails, the original error is rethrown and the file stays where it
            // was.
            if (!QFile::rename(fileName, setAsideFile_)) throw;
            createEmptyDatabase(fileName);
            userInterface().showMessage(format(kDatabaseSetAside, {fileName, setAsideFile_}));
            // Errors from this second load are not caught here; the outer handler closes and
            // rethrows them.
            load();
        }
    } catch (...) {
        close();
        throw;
    }
}

void TAlbums::load() {
    bool hasStorage = false;
    {
        // The scope closes the read-only handle before change opens the same file for writing with
        // exclusive access.
        const auto root = cfb::Storage::openFile(fileName_, cfb::kReadExclusive);
        const auto element = root->element(kStorageName);
        hasStorage = element && element->type == cfb::ElementType::Storage;
        if (hasStorage) {
            readAll(*root->openStorage(kStorageName, cfb::kReadExclusive));
            readReleases(*root);
        }
    }
    // A writable file without the album storage gets one through an empty change.
    if (!hasStorage && !readOnly_) change([](cfb::Storage&) {});
}

void TAlbums::readAll(cfb::Storage& albums) {
    for (const cfb::ElementInfo& element : albums.elements()) {
        const quint32 id = numberedItemNumber(element.name);
        // Other names are not albums: left alone, and they never collide with an album's name.
        if (id == 0) continue;
        // A storage in place of an album stream cannot be read, but its id stays reserved.
        if (element.type == cfb::ElementType::Storage) {
            unreadable_.push_back(id);
            continue;
        }
        try {
            // An album that fails to read is warned about and its id reserved, and reading goes on
            // with the next album.
            records_.push_back({id, readAlbum(albums, element.name)});
        } catch (const Exception& error) {
            warnUnreadableAlbum(element.name, error);
            unreadable_.push_back(id);
        }
    }
    // Sorting by id lets highestId take the last record, and keeps records_ in stream-number
    // order.
    std::sort(records_.begin(), records_.end(), [](const Record& a, const Record& b) { return a.id < b.id; });
}

void TAlbums::readReleases(cfb::Storage& root) {
    const auto element = root.element(kReleasesName);
    // A table that is missing, not a stream or too large is passed over and not marked stale, so
    // the next change leaves it alone unless the releases differ.
    if (!element || element->type != cfb::ElementType::Stream || qint64(element->size) > kMaxReleasesBytes) return;
    QByteArray bytes;
    try {
        bytes = root.openStream(kReleasesName, cfb::kReadExclusive)->readAll();
    } catch (const Exception&) {
        // The albums do not depend on it: a table that does not read is written anew.
        releasesStale_ = true;
        return;
    }
    for (const QByteArray& line : bytes.split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(QLatin1Char('\t'));
        // The empty piece after a final LF has one field and is skipped like any malformed line.
        if (fields.size() != 3) continue;
        const quint32 id = numberedItemNumber(fields[0]);
        const auto record = std::find_if(records_.begin(), records_.end(), [id](const Record& r) { return r.id == id; });
        // An entry is kept only when its id names a loaded album, its release id is well formed,
        // and the stored title equals that album's current title after flattening.
        if (id == 0 || record == records_.end() || !isReleaseId(fields[1]) || tableText(record->album->title()) != fields[2]) {
            // Written anew with the next change, so that a later album of this id does not take it.
            releasesStale_ = true;
            continue;
        }
        // When an id appears twice, the later entry wins.
        releases_.insert(id, Release{fields[1], fields[2]});
    }
}

void TAlbums::close() {
    records_.clear();
    unreadable_.clear();
    releases_.clear();
    releasesStale_ = false;
    fileName_.clear();
    readOnly_ = false;
}

// n is a position in records_, not an id.
QString TAlbums::streamName(int n) const { return numberedItemName(records_[std::size_t(n)].id); }

quint32 TAlbums::highestId() const {
    // With records 1, 2 and 5 and an unreadable 7, this gives 7, so the next new album gets id 8.
    quint32 highest = records_.empty() ? 0 : records_.back().id;
    for (quint32 id : unreadable_) highest = std::max(highest, id);
    return highest;
}

bool TAlbums::isUnreadable(quint32 id) const {
    return std::find(unreadable_.begin(), unreadable_.end(), id) != unreadable_.end();
}

void TAlbums::requireWritable() const {
    if (readOnly_) throw Exception(format(kReadOnlyDatabase, {fileName_}));
}

void TAlbums::setRelease(Releases& releases, quint32 id, const QString& releaseId, const TAlbumInfo& album) {
    // An empty release id removes the entry. Otherwise the flattened title is stored with it, so
    // readReleases can tell whether the entry still fits the album.
    if (releaseId.isEmpty())
        releases.remove(id);
    else
        releases.insert(id, Release{releaseId, tableText(album.title())});
}

QString TAlbums::releaseId(int n) const { return releases_.value(records_[std::size_t(n)].id).id; }

void TAlbums::change(const std::function<void(cfb::Storage& albums)>& change, const Releases& releases) {
    // Every edit starts here, so a read-only database throws before anything is opened.
    requireWritable();
    const auto root = cfb::Storage::openFile(fileName_, cfb::kReadWriteExclusive);
    {
        const auto element = root->element(kStorageName);
        const auto albums = element && element->type == cfb::ElementType::Storage
                                ? root->openStorage(kStorageName, cfb::kReadWriteExclusive)
                                : root->createStorage(kStorageName, cfb::kReadWriteExclusive);
        // The album storage handle is released at the end of this scope, before the release table
        // is written and the root committed.
        change(*albums);
    }
    // The table is rewritten only when the releases differ or a read found stale entries. An empty
    // set removes the stream instead of writing an empty one.
    if (releases != releases_ || releasesStale_) {
        if (releases.isEmpty()) {
            if (root->element(kReleasesName)) root->destroyElement(kReleasesName);
        } else {
            QByteArray table;
            for (auto entry = releases.begin(); entry != releases.end(); ++entry)
                table += (numberedItemName(entry.key()) + QLatin1Char('\t') + entry->id + QLatin1Char('\t') + entry->title + QLatin1Char('\n')).toUtf8();
            root->createStream(kReleasesName, cfb::kReadWriteExclusive)->write(table);
        }
    }
    root->commit();
    // releases_ takes the new table only after commit succeeds, so a throw leaves the in-memory
    // table as it was.
    releases_ = releases;
    releasesStale_ = false;
}

void TAlbums::put(const TAlbumInfo& album, int n, const std::optional<QString>& releaseId) {
    auto copy = copyOf(album);
    Releases releases = releases_;
    // A position in range replaces that album in place. Any other n appends the album under a new
    // id.
    if (n >= 0 && n < count()) {
        const quint32 id = records_[std::size_t(n)].id;
        // The entry follows the title, which guards it.
        setRelease(releases, id, releaseId.value_or(releases_.value(id).id), album);
        change([&](cfb::Storage& albums) { writeAlbum(albums, streamName(n), album); }, releases);
        // records_ changes only after change returns, so a failed write leaves the in-memory album
        // as it was.
        records_[std::size_t(n)].album = std::move(copy);
        return;
    }
    // The new id is one past every id in use, readable or not.
    const quint32 id = highestId() + 1;
    setRelease(releases, id, releaseId.value_or(QString()), album);
    change([&](cfb::Storage& albums) { writeAlbum(albums, numberedItemName(id), album); }, releases);
    records_.push_back({id, std::move(copy)});
}

void TAlbums::append(const QList<const TAlbumInfo*>& albums) {
    if (albums.isEmpty()) return;
    std::vector<Record> added;
    quint32 id = highestId();
    // The albums get consecutive ids after the highest one, and none of them gets a release entry.
    for (const TAlbumInfo* album : albums) added.push_back({++id, copyOf(*album)});
    change([&](cfb::Storage& storage) {
        for (const Record& record : added) writeAlbum(storage, numberedItemName(record.id), *record.album);
    });
    for (Record& record : added) records_.push_back(std::move(record));
}

void TAlbums::insert(const TAlbumInfo& album, int n, const QString& releaseId) {
    // An out-of-range position appends through put instead of inserting.
    if (n < 0 || n >= count()) return put(album, n, releaseId);
    auto copy = copyOf(album);
    // New ids are handed out from the top down, so no new name is in use when it is taken;
    // names of streams that did not read are stepped over.
    std::vector<quint32> moved(records_.size());
    quint32 next = highestId() + 1;
    for (int b = count() - 1; b >= n; --b) {
        while (isUnreadable(next)) --next;
        moved[std::size_t(b)] = next--;
    }
    // The id of the album now at n is freed by the renames and goes to the inserted album.
    const quint32 freed = records_[std::size_t(n)].id;
    Releases releases = releases_;
    for (int b = count() - 1; b >= n; --b) {
        const quint32 from = records_[std::size_t(b)].id;
        // Release entries move with their albums to the new ids, so the freed id carries no old
        // entry.
        if (releases.contains(from)) releases.insert(moved[std::size_t(b)], releases.take(from));
    }
    setRelease(releases, freed, releaseId, album);
    change(
        [&](cfb::Storage& albums) {
            for (int b = count() - 1; b >= n; --b)
                albums.renameElement(numberedItemName(records_[std::size_t(b)].id), numberedItemName(moved[std::size_t(b)]));
            writeAlbum(albums, numberedItemName(freed), album);
        },
        releases);
    // records_ takes the new ids and the inserted record only after the file change has committed.
    for (int b = count() - 1; b >= n; --b) records_[std::size_t(b)].id = moved[std::size_t(b)];
    records_.insert(records_.begin() + n, Record{freed, std::move(copy)});
}

void TAlbums::remove(int n) {
    if (n < 0 || n >= count()) return;
    Releases releases = releases_;
    releases.remove(records_[std::size_t(n)].id);
    change(
        [&](cfb::Storage& albums) {
            // A stream already gone is no error.
            if (albums.element(streamName(n))) albums.destroyElement(streamName(n));
        },
        releases);
    // The record is erased only after the change has committed; the ids of later albums keep their
    // numbers.
    records_.erase(records_.begin() + n);
}

}  // namespace poremi
