/*
 * Addresses storages inside a compound file by "\"-separated paths. Each node holds the chain of
 * open `cfb::Storage` handles from the root's first child down to itself. `TRootStorage` owns the
 * root interface and a registry of live nodes, and `openChain` lets a new node reuse the leading
 * part of a registered node's chain. Existence checks, deletion and moves open a short-lived node
 * for the parent folder and act through its interface. `TFileStorage` and `TTemporaryStorage`
 * attach their root interface in their constructors, and the temporary root copies whole files in
 * and out.
 */
#include "document/container/doc_storage.h"

#include "base/error.h"
#include "base/native_path.h"
#include "document/container/doc_path.h"
#include "document/container/storage_mode.h"
#include "platform/cfb/compound_file_error.h"

#include <QtCore/QDir>
#include <algorithm>

namespace poremi {
namespace {

bool isNotFound(const cfb::CompoundFileError& error) { return error.code() == cfb::ErrorCode::FileNotFound; }

// Counts matching leading components without regard to case, e.g. "A","B","C" against "a","b","D"
// gives 2.
int sharedLeadingCount(const QStringList& a, const QStringList& b) {
    int n = 0;
    while (n < a.size() && n < b.size() && a[n].compare(b[n], Qt::CaseInsensitive) == 0) ++n;
    return n;
}

}  // namespace

// ---- TDocStorage ----

TDocStorage::TDocStorage(TRootStorage& root) : root_(&root) {}

// The node registers only after its chain is open, so a failing open leaves nothing in the
// registry.
TDocStorage::TDocStorage(TDocStorage& parent, bool create, const QString& name)
    : root_(&parent.root()), path_(ResolveDocPath(parent.path(), name)) {
    chain_ = root_->openChain(DocPathComponents(path_), create);
    root_->registerNode(this);
}

TDocStorage::~TDocStorage() {
    // The root is built with `root_` pointing at itself and is never registered, so it has nothing
    // to remove.
    if (root_ != this) root_->unregisterNode(this);
}

// An empty chain means the node's path is the root itself.
cfb::Storage& TDocStorage::interface() const { return chain_.empty() ? root_->rootInterface() : *chain_.back(); }

std::optional<cfb::ElementInfo> TDocStorage::elementAt(const QString& name) {
    const QString path = ResolveDocPath(path_, name);
    const QString leaf = DocPathName(path);
    // A path naming the root has no leaf and is not an element of any folder.
    if (leaf.isEmpty()) return std::nullopt;
    try {
        // The parent folder is opened without create, borrowing storages already open, so looking
        // up does not add folders.
        TDocStorage folder(*root_, false, u'\\' + DocPathFolder(path));
        return folder.interface().element(leaf);
    } catch (const cfb::CompoundFileError& error) {
        // A missing folder on the way means the element is missing too; other errors propagate.
        if (isNotFound(error)) return std::nullopt;
        throw;
    }
}

// Existence is looked up in the directory rather than by opening the element, so that an
// element that is open elsewhere still counts as existing.
bool TDocStorage::streamExists(const QString& name) {
    const auto info = elementAt(name);
    return info && info->type == cfb::ElementType::Stream;
}

bool TDocStorage::storageExists(const QString& name) {
    // A name resolving to the root counts as an existing storage.
    if (DocPathComponents(ResolveDocPath(path_, name)).isEmpty()) return true;
    const auto info = elementAt(name);
    return info && info->type == cfb::ElementType::Storage;
}

bool TDocStorage::deleteElement(const QString& name) {
    const QString path = ResolveDocPath(path_, name);
    try {
        TDocStorage folder(*root_, false, u'\\' + DocPathFolder(path));
        folder.interface().destroyElement(DocPathName(path));
        return true;
    } catch (const cfb::CompoundFileError& error) {
        // Only file-not-found becomes false; other failures are rethrown.
        if (isNotFound(error)) return false;
        throw;
    }
}

// A temporary node created with create and dropped at once; the storages it created remain in the
// file.
void TDocStorage::createStorage(const QString& name) { TDocStorage(*this, true, name); }

void TDocStorage::listStorages(QStringList& list) {
    for (const cfb::ElementInfo& e : interface().elements()) {
        if (e.type == cfb::ElementType::Storage) list.append(e.name);
    }
}

void TDocStorage::listStreams(QStringList& list) {
    for (const cfb::ElementInfo& e : interface().elements()) {
        if (e.type == cfb::ElementType::Stream) list.append(e.name);
    }
}

void TDocStorage::moveElement(const QString& name, const QString& newName) {
    const QString from = ResolveDocPath(path_, name);
    const QString to = ResolveDocPath(path_, newName);
    TDocStorage source(*root_, false, u'\\' + DocPathFolder(from));
    TDocStorage target(*root_, false, u'\\' + DocPathFolder(to));
    // Both folders are opened without create, so the target folder must already exist.
    source.interface().moveElementTo(DocPathName(from), target.interface(), DocPathName(to));
}

void TDocStorage::copyTo(TDocStorage& other) { interface().copyTo(other.interface()); }

// ---- TRootStorage ----

TRootStorage::TRootStorage() : TDocStorage(*this) {}

TRootStorage::~TRootStorage() = default;

void TRootStorage::attach(std::shared_ptr<cfb::Storage> rootInterface, int mode) {
    rootInterface_ = std::move(rootInterface);
    mode_ = mode;
    rememberState();
}

void TRootStorage::detach() { rootInterface_.reset(); }

bool TRootStorage::isWritable() const { return rootInterface_->mode().canWrite(); }

// Any change through the root raises the interface's change count, so comparing it with the
// remembered value shows unsaved changes.
bool TRootStorage::isChanged() const { return rootInterface_->changeCount() != rememberedChange_; }

void TRootStorage::rememberState() { rememberedChange_ = rootInterface_->changeCount(); }

void TRootStorage::commit() { rootInterface_->commit(); }

void TRootStorage::unregisterNode(TDocStorage* node) {
    const auto found = std::find(openNodes_.begin(), openNodes_.end(), node);
    if (found != openNodes_.end()) openNodes_.erase(found);
}

std::vector<std::shared_ptr<cfb::Storage>> TRootStorage::openChain(const QStringList& components, bool create) {
    std::vector<std::shared_ptr<cfb::Storage>> chain;
    // Borrow what an open node already holds of the path.
    const TDocStorage* best = nullptr;
    int bestCount = 0;
    for (const TDocStorage* node : openNodes_) {
        // Only components that match the path and that the node actually holds open are borrowed.
        // For example, an open node "A\B" with chain [A, B] lends [A] to a new path "A\C", and C
        // is then opened from A.
        const int count = std::min<int>(sharedLeadingCount(DocPathComponents(node->path()), components), int(node->chain_.size()));
        if (count > bestCount) {
            best = node;
            bestCount = count;
        }
    }
    if (best) chain.assign(best->chain_.begin(), best->chain_.begin() + bestCount);

    const cfb::OpenMode mode = StorageModeOf(mode_);
    for (qsizetype i = qsizetype(chain.size()); i < components.size(); ++i) {
        // With nothing borrowed, the first step opens from the root interface.
        cfb::Storage& parent = chain.empty() ? *rootInterface_ : *chain.back();
        try {
            chain.push_back(parent.openStorage(components[i], mode));
        } catch (const cfb::CompoundFileError& error) {
            // The error is kept unless creating and the storage is truly absent; an existing
            // element of that name, such as a stream, still fails.
            if (!create || !isNotFound(error) || parent.element(components[i])) throw;
            chain.push_back(parent.createStorage(components[i], StorageModeOf(fmCreate)));
        }
    }
    return chain;
}

// ---- TFileStorage ----

TFileStorage::TFileStorage(const QString& fileName, int mode) {
    const QString path = toNativePath(fileName);
    if (mode == fmCreate) {
        // A new file is always attached read-write and exclusive, whatever else the mode carries.
        attach(cfb::Storage::createFile(path), fmOpenReadWrite | fmShareExclusive);
        return;
    }
    // The low two bits select access; write-only is widened to read-write.
    if ((mode & 3) == fmOpenWrite) mode = (mode & ~3) | fmOpenReadWrite;
    attach(cfb::Storage::openFile(path, StorageModeOf(mode)), mode);
}

// ---- TTemporaryStorage ----

TTemporaryStorage::TTemporaryStorage() { attach(newTemporaryFile(), fmOpenReadWrite | fmShareExclusive); }

std::shared_ptr<cfb::Storage> TTemporaryStorage::newTemporaryFile() {
    return cfb::Storage::createTemporary(QDir::tempPath() + QStringLiteral("/mtfXXXXXX"));
}

void TTemporaryStorage::loadFrom(const QString& fileName) {
    // Open nodes hold storages of the current temporary file, which is about to be released.
    if (hasOpenNodes()) throw Exception(QStringLiteral("TTemporaryStorage::LoadFrom: storages are still open"));
    // The previous temporary file is released only once the copy is complete.
    std::shared_ptr<cfb::Storage> fresh = newTemporaryFile();
    {
        TFileStorage source(fileName, fmOpenRead | fmShareExclusive);
        // The source root closes at the end of this block, before the old temporary file is
        // dropped.
        source.rootInterface().copyTo(*fresh);
    }
    detach();
    attach(std::move(fresh), fmOpenReadWrite | fmShareExclusive);
}

void TTemporaryStorage::saveTo(const QString& fileName) {
    std::shared_ptr<cfb::Storage> target = cfb::Storage::createFile(toNativePath(fileName));
    rootInterface().copyTo(*target);
    target->commit();
    // After the copy is committed, the current content counts as saved, so `isChanged` answers
    // false until the next change.
    rememberState();
}

}  // namespace poremi
