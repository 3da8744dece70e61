/*
 * TPapers keeps a paper database in memory on top of a PaperStore working copy. The constructor
 * loads the purpose list and then every paper stream, and each later change is written straight
 * into the store, while close saves the whole store to the file only when it was modified.
 * TPapersV2 adds the update record, the group and company lists, global info and registered
 * extra-info bases, creating any missing streams as it opens. MergePapers and mergeSystemPapers
 * copy papers from one database into another. Whenever a read-only paper already holds the name of
 * a writable one, the writable paper takes a free name ending in '$'.
 */
#include "paper/database/papers.h"

#include "base/datetime.h"
#include "base/error.h"
#include "base/text_codec.h"
#include "document/container/numbered_name.h"
#include "document/stream/class_registry.h"
#include "document/stream/component_stream.h"
#include "document/stream/stream_error.h"

#include <QtCore/QBuffer>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

namespace poremi {
namespace {

// Parses one stream's bytes as a single component through a read-only in-memory buffer.
std::unique_ptr<TComponent> readComponentBytes(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadComponent(buffer);
}

std::unique_ptr<TPaperInfo> readPaper(const QByteArray& bytes) {
    std::unique_ptr<TComponent> root = readComponentBytes(bytes);
    auto* paper = dynamic_cast<TPaperInfo*>(root.get());
    if (!paper) stream_error::invalidCast();
    // Ownership moves from root to the returned pointer only after the cast has succeeded;
    // releasing first prevents a double delete.
    root.release();
    return std::unique_ptr<TPaperInfo>(paper);
}

// Lines as a string list writes them: CR LF after each, CP932.
QByteArray linesToBytes(const QStringList& lines) {
    QString text;
    // Every line, the last one included, ends in CR LF, so {"a","b"} becomes "a\r\nb\r\n" and an
    // empty list becomes no bytes.
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return cp932::encode(text);
}

QStringList bytesToLines(const QByteArray& bytes) {
    // CR LF, a lone CR and LF are all accepted as line ends.
    QString text = cp932::decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Only one trailing empty entry is dropped: "a\r\nb\r\n" splits to ["a","b",""] and gives
    // ["a","b"], "a\r\n\r\n" gives ["a",""], and empty bytes give an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace

// ---- TPapers

TPapers::TPapers(const QString& fileName, bool readOnly, PaperFileStart start)
    : store_(std::make_unique<PaperStore>()), readOnly_(readOnly), fileName_(fileName) {
    // A missing file starts an empty store. PaperFileStart::Empty ignores an existing file
    // entirely, so close replaces it.
    if (start == PaperFileStart::Load && QFileInfo::exists(fileName)) store_->loadFrom(fileName);
    // The purpose list is loaded first because each paper merges the database's list into its own
    // as it is loaded.
    loadPurposeList();
    loadPapers();
    // Takes what was just loaded as the baseline, so the papers storage that loadPapers may create
    // does not count as a change.
    rememberState();
    // A new database is marked modified, so close writes the file even when nothing else is
    // stored.
    if (start == PaperFileStart::Empty) markModified();
}

TPapers::~TPapers() {
    try {
        // Unsaved changes are only reported, never written, so a writable database must be closed
        // to keep them; any exception from the report is swallowed.
        if (!readOnly_ && isModified()) qWarning().noquote() << "paper database" << fileName_ << "closed without writing its changes";
    } catch (...) {
        // A destructor reports nothing further.
    }
}

void TPapers::rememberState() {
    store_->rememberState();
    // The forced flag is cleared together with the store baseline; otherwise the next close would
    // write again.
    forcedModified_ = false;
}

bool TPapers::isModified() const { return forcedModified_ || store_->isChanged(); }

void TPapers::close() {
    if (readOnly_ || !isModified()) return;
    // Resetting the baseline after saving makes a second close with no changes in between write
    // nothing.
    store_->saveTo(fileName_);
    rememberState();
}

void TPapers::loadPurposeList() {
    if (store_->streamExists(kPurposeListStream)) {
        QBuffer buffer;
        buffer.setData(store_->readStream(kPurposeListStream));
        buffer.open(QIODevice::ReadOnly);
        purposes_.loadFromStream(buffer);
    } else {
        // Defaults are kept in memory only; nothing reaches the store until writePurposeList runs.
        purposes_.loadDefaults();
    }
}

void TPapers::loadPapers() {
    // Creating the storage first lets listing work on a new or empty database.
    store_->createStorage(kPapersStorage);
    for (const QString& id : store_->streamNames(kPapersStorage)) {
        std::unique_ptr<TPaperInfo> paper;
        try {
            // Only Exception failures are caught. The id goes into unreadable_, and its stream
            // stays untouched in the store.
            paper = readPaper(store_->readStream(pathOf(id)));
        } catch (const Exception& error) {
            // One damaged paper must not cost the user every other one.
            unreadable_.append(id);
            warnUnreadable(pathOf(id), error);
            continue;
        }
        paper->purposeList().mergeFrom(purposes_);
        // papers_ follows the sorted order of the stream names.
        papers_.push_back({id, std::move(paper)});
    }
}

void TPapers::writePurposeList() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    purposes_.saveToStream(buffer);
    store_->writeStream(kPurposeListStream, buffer.data());
}

void TPapers::setPurposeList(const TPurposeList& list) {
    purposes_.assign(list);
    writePurposeList();
}

quint32 TPapers::highestId() const {
    quint32 highest = 0;
    // An empty database gives 0, so its first new paper gets numberedItemName(1).
    for (const Entry& entry : papers_) highest = std::max(highest, numberedItemNumber(entry.id));
    // New ids never land on an unreadable stream, which stays as it was.
    for (const QString& id : unreadable_) highest = std::max(highest, numberedItemNumber(id));
    return highest;
}

void TPapers::writePaper(const QString& id, const TPaperInfo& paper) {
    // The clone is stored upright with its purpose list included, and the caller's object is left
    // unchanged.
    std::unique_ptr<TPaperInfo> upright = paper.clone();
    upright->setLandscape(false);
    upright->setStorePurposeList(true);
    store_->writeStream(pathOf(id), componentStreamBytes(*upright));
}

int TPapers::indexOfPaper(const QString& name) const {
    // This is an exact, linear name match that returns the first hit, or -1 when no paper has the
    // name.
    for (std::size_t i = 0; i < papers_.size(); ++i)
        if (papers_[i].paper->paperName() == name) return int(i);
    return -1;
}

void TPapers::savePaper(const TPaperInfo& paper) {
    // The database's own purpose list is rewritten only when mergeFrom returns true.
    if (purposes_.mergeFrom(paper.purposeList())) writePurposeList();
    const int existing = indexOfPaper(paper.paperName());
    QString id;
    // A paper with an existing name keeps its id and position, and its old stream is deleted
    // before the new bytes are written. A new name gets one above highestId: with ids up to 7,
    // counting unreadable ones, it becomes 8.
    if (existing >= 0) {
        id = papers_[std::size_t(existing)].id;
        store_->deleteElement(pathOf(id));
    } else {
        id = numberedItemName(highestId() + 1);
    }
    writePaper(id, paper);
    std::unique_ptr<TPaperInfo> copy = paper.clone();
    if (existing >= 0) {
        papers_[std::size_t(existing)].paper = std::move(copy);
    } else {
        papers_.push_back({id, std::move(copy)});  // the new id is the highest
    }
}

void TPapers::deletePaper(int index) {
    // An out-of-range index is ignored without any error.
    if (index < 0 || index >= getPaperCount()) return;
    store_->deleteElement(pathOf(papers_[std::size_t(index)].id));
    papers_.erase(papers_.begin() + index);
}

void TPapers::reorderPapers(const QStringList& names) {
    std::vector<int> order;
    QSet<int> seen;
    for (const QString& name : names) {
        const int index = indexOfPaper(name);
        // Unknown or repeated names throw before anything has been renamed.
        if (index < 0 || seen.contains(index)) throw Exception(QStringLiteral("Bad paper name"));
        seen.insert(index);
        order.push_back(index);
    }
    // Counting starts above every id, unreadable ones included, so no rename lands on an existing
    // stream. With ids 1 to 3 and names [C, A], C is renumbered 4 and A is renumbered 5, while
    // unnamed papers keep their ids.
    quint32 next = highestId();
    for (int index : order) {
        Entry& entry = papers_[std::size_t(index)];
        const QString id = numberedItemName(++next);
        store_->renameElement(kPapersStorage, entry.id, id);
        entry.id = id;
    }
    // Entries are sorted by their id strings, and stable_sort keeps equal ids in their current
    // order.
    std::stable_sort(papers_.begin(), papers_.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
}

void TPapers::getGroupNames(QStringList& names) const {
    // Appends group names not yet in names in first-seen order, keeping whatever the caller put in
    // names.
    for (const Entry& entry : papers_)
        if (!names.contains(entry.paper->groupName())) names.append(entry.paper->groupName());
}

// ---- TPapersV2

TPapersV2::TPapersV2(const QString& fileName, bool readOnly, PaperFileStart start) : TPapers(fileName, readOnly, start) {
    // Without a stored record, the default update_ is written so the stream exists from now on.
    if (store().streamExists(kUpdateInfoStream)) {
        QBuffer buffer;
        buffer.setData(store().readStream(kUpdateInfoStream));
        buffer.open(QIODevice::ReadOnly);
        ReadComponent(buffer, update_);
    } else {
        store().writeStream(kUpdateInfoStream, componentStreamBytes(update_));
    }
    // readLines creates an empty stream for either list when it is missing.
    groups_ = readLines(kGroupListStream);
    companies_ = readLines(kCompanyListStream);
    // What was created here is no change of the user's; a new database stays marked.
    store().rememberState();
}

QStringList TPapersV2::readLines(const QString& path) {
    // A missing stream is created empty and gives an empty list.
    if (!store().streamExists(path)) {
        store().writeStream(path, QByteArray());
        return {};
    }
    return bytesToLines(store().readStream(path));
}

void TPapersV2::writeLines(const QString& path, const QStringList& lines) { store().writeStream(path, linesToBytes(lines)); }

void TPapersV2::deletePaper(int index) {
    if (index < 0 || index >= getPaperCount()) return;
    // The name is read before the base call deletes the entry, and the records of every extra-info
    // base are removed under that name.
    const QString name = getPaper(index).paperName();
    for (const auto& base : bases_) base->deleteRecord(name);
    TPapers::deletePaper(index);
}

void TPapersV2::setUpdateInfo(const TPaperUpdate& record) {
    update_.setPprNo(record.pprNo());
    update_.setLastUpdate(record.lastUpdate());
    // Only the two fields are copied, and the record is persisted at once.
    store().writeStream(kUpdateInfoStream, componentStreamBytes(update_));
}

void TPapersV2::setCompanyList(const QStringList& list) {
    companies_ = list;
    writeLines(kCompanyListStream, companies_);
}

void TPapersV2::setGroupList(const QStringList& list) {
    groups_ = list;
    writeLines(kGroupListStream, groups_);
}

void TPapersV2::readGlobalInfo(const QString& name, QStringList& strings) const {
    const QString path = kGlobalInfoStorage + QLatin1Char('\\') + name;
    // The lines are appended to strings without clearing it, and a missing stream leaves strings
    // as it was.
    if (store().streamExists(path)) strings.append(bytesToLines(store().readStream(path)));
}

void TPapersV2::writeGlobalInfo(const QString& name, const QStringList& strings) {
    store().writeStream(kGlobalInfoStorage + QLatin1Char('\\') + name, linesToBytes(strings));
}

bool TPapersV2::hasGlobalInfo() const { return store().storageExists(kGlobalInfoStorage); }

void TPapersV2::copyGlobalInfoTo(TPapersV2& destination) const {
    // The whole storage is copied: same-named streams in the destination are replaced, and its
    // other streams stay.
    store().copyTo(kGlobalInfoStorage, destination.store(), kGlobalInfoStorage);
}

void TPapersV2::registerExtraInfo(std::unique_ptr<TExtraInfoBase> base) {
    // The storage exists before attach, so the base always finds it.
    store().createStorage(base->name());
    base->attach(store(), base->name());
    bases_.push_back(std::move(base));
}

void TPapersV2::registerStandardExtraInfos() {
    registerExtraInfo(std::make_unique<TExInfoBase>());
    registerExtraInfo(std::make_unique<TImageInfoBase>());
}

TExtraInfoBase* TPapersV2::findExtraInfo(const QString& baseName) const {
    for (const auto& base : bases_)
        if (base->name() == baseName) return base.get();
    return nullptr;
}

std::unique_ptr<TExtraPaperInfo> TPapersV2::getExtraInfo(const QString& baseName, const QString& paperName) const {
    TExtraInfoBase* base = findExtraInfo(baseName);
    // A base that is not registered gives nullptr, as a missing record does.
    return base ? base->get(paperName) : nullptr;
}

void TPapersV2::setExtraInfo(const QString& baseName, const TExtraPaperInfo& record) {
    // Records with no paper name, and records for unregistered bases, are dropped silently.
    if (record.paperName().isEmpty()) return;
    if (TExtraInfoBase* base = findExtraInfo(baseName)) base->save(record);
}

void TPapersV2::deleteExtraInfo(const QString& baseName, const QString& paperName) {
    if (TExtraInfoBase* base = findExtraInfo(baseName)) base->deleteRecord(paperName);
}

void TPapersV2::collectMakersAndPurposes(QStringList& makers, QStringList& purposes) const {
    // makers is replaced by the company list, while purposes keeps the caller's entries and only
    // gains new ones.
    makers = companies_;
    bool noMakerAdded = false;
    for (int i = 0; i < getPaperCount(); ++i) {
        const auto record = getExtraInfo(TExInfoBase::kName, getPaper(i).paperName());
        const auto* info = dynamic_cast<const TExPaperInfo*>(record.get());
        if (!info) {
            // Papers without a TExPaperInfo record add kNoMaker once, and the flag skips the
            // repeated search.
            if (!noMakerAdded && !makers.contains(kNoMaker)) makers.append(kNoMaker);
            noMakerAdded = true;
            continue;
        }
        if (!makers.contains(info->company())) makers.append(info->company());
        if (!purposes.contains(info->purpose())) purposes.append(info->purpose());
    }
}

// ---- merging

void MergePapers(TPapersV2& destination, const TPapersV2& source, bool includeUserPapers, const MergeProgress& progress,
                 bool includeSystemPapers) {
    const int count = source.getPaperCount();
    for (int i = 0; i < count; ++i) {
        // Progress is reported with a 1-based index before filtering, so it reaches count even
        // when papers are skipped.
        if (progress) progress(i + 1, count);
        std::unique_ptr<TPaperInfo> paper = source.getPaper(i).clone();
        // Read-only papers are copied only with includeSystemPapers, and writable ones only with
        // includeUserPapers.
        if (!(paper->readOnly() ? includeSystemPapers : includeUserPapers)) continue;
        // The original name is kept because extra records are looked up by it after any rename.
        const QString sourceName = paper->paperName();
        const int taken = destination.indexOfPaper(paper->paperName());
        // Only a writable paper facing a read-only one is renamed: "A4" becomes "A4$", or "A4$$"
        // when "A4$" is taken. Other name clashes replace the destination paper through savePaper.
        if (!paper->readOnly() && taken >= 0 && destination.getPaper(taken).readOnly()) {
            do {
                paper->setPaperName(paper->paperName() + QLatin1Char('$'));
            } while (destination.indexOfPaper(paper->paperName()) >= 0);
        }
        destination.savePaper(*paper);
        for (const auto& base : source.extraInfos()) {
            // Extra records are copied only for bases registered in both databases, under the
            // paper's new name.
            if (!destination.findExtraInfo(base->name())) continue;
            std::unique_ptr<TExtraPaperInfo> record = base->get(sourceName);
            if (!record) continue;
            record->setPaperName(paper->paperName());
            destination.setExtraInfo(base->name(), *record);
        }
    }
    // Only a system merge passes on the source's release number, stamped with the current time,
    // together with its company and group lists and global info.
    if (includeSystemPapers) {
        TPaperUpdate stamp;
        stamp.setPprNo(source.getUpdateInfo().pprNo());
        stamp.setLastUpdate(toDateTimeValue(QDateTime::currentDateTime()));
        destination.setUpdateInfo(stamp);
        destination.setCompanyList(source.getCompanyList());
        destination.setGroupList(source.getGroupList());
        if (source.hasGlobalInfo()) source.copyGlobalInfoTo(destination);
    }
    // The destination is marked modified even when nothing was copied.
    destination.markModified();
}

PaperUpdateCounts mergeSystemPapers(TPapersV2& database, const TPapersV2& update, const MergeProgress& progress) {
    PaperUpdateCounts counts;
    for (int i = 0; i < update.getPaperCount(); ++i) {
        const TPaperInfo& offered = update.getPaper(i);
        // Writable papers of the update are passed over here and again in the final merge.
        if (!offered.readOnly()) continue;
        const int taken = database.indexOfPaper(offered.paperName());
        if (taken >= 0 && database.getPaper(taken).readOnly()) {
            // A read-only paper replacing a read-only one of the same name counts as changed;
            // every other read-only paper counts as added.
            ++counts.changed;
            continue;
        }
        ++counts.added;
        if (taken < 0) continue;
        // The user's paper steps aside under a free name, with its records.
        std::unique_ptr<TPaperInfo> kept = database.getPaper(taken).clone();
        do {
            kept->setPaperName(kept->paperName() + QLatin1Char('$'));
        } while (database.indexOfPaper(kept->paperName()) >= 0 || update.indexOfPaper(kept->paperName()) >= 0);
        // The renamed copy gets a new id. The original entry stays until the final merge's
        // savePaper replaces it in place with the offered read-only paper.
        database.savePaper(*kept);
        for (const auto& base : database.extraInfos()) {
            // Records are copied to the new name. Records under the old name remain and are
            // overwritten only where the update has its own.
            std::unique_ptr<TExtraPaperInfo> record = base->get(offered.paperName());
            if (!record) continue;
            record->setPaperName(kept->paperName());
            database.setExtraInfo(base->name(), *record);
        }
    }
    // The read-only papers are copied only after every clashing user paper has moved aside.
    MergePapers(database, update, false, progress, true);
    return counts;
}

void registerPaperDatabaseClasses() {
    RegisterClass<TPaperUpdate>();
    RegisterClass<TExPaperInfo>();
    RegisterClass<TImagePaperInfo>();
}

}  // namespace poremi
