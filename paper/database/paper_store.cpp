/*
 * PaperStore passes each operation to the TTemporaryStorage working copy it owns through root_.
 * Stream reads and writes open a TDocStream on that root, while listing and copying go through
 * TDocStorage views of a storage path. Elements are addressed by "\"-separated paths, so renaming
 * builds two such paths inside one storage. warnUnreadable is the shared one-line report used when
 * a stored element is passed over.
 */
#include "paper/database/paper_store.h"

#include "document/container/doc_storage.h"
#include "document/container/doc_stream.h"
#include "document/container/storage_mode.h"
#include "base/format.h"

#include <QtCore/QRegularExpression>
#include <cstdio>

namespace poremi {

PaperStore::PaperStore() : root_(std::make_unique<TTemporaryStorage>()) {}

PaperStore::~PaperStore() = default;

void PaperStore::loadFrom(const QString& fileName) { root_->loadFrom(fileName); }

void PaperStore::saveTo(const QString& fileName) const { root_->saveTo(fileName); }

bool PaperStore::streamExists(const QString& path) const { return root_->streamExists(path); }

bool PaperStore::storageExists(const QString& path) const { return root_->storageExists(path); }

void PaperStore::createStorage(const QString& path) { root_->createStorage(path); }

// The stream is opened read-only just for this call, so readRest returns its bytes from the
// freshly opened position.
QByteArray PaperStore::readStream(const QString& path) const {
    TDocStream stream(*root_, fmOpenRead, path);
    return stream.readRest();
}

void PaperStore::writeStream(const QString& path, const QByteArray& bytes) {
    // fmCreate is the mode that lets the header's create-or-replace promise hold for an existing
    // path.
    TDocStream stream(*root_, fmCreate, path);
    stream.writeBytes(bytes);
}

bool PaperStore::deleteElement(const QString& path) { return root_->deleteElement(path); }

void PaperStore::renameElement(const QString& storagePath, const QString& oldName, const QString& newName) {
    // An empty storagePath means the root, so no separator is added: renaming "a" to "b" at the
    // top moves "a" to "b", while in storage "Papers" it moves "Papers\a" to "Papers\b".
    const QString folder = storagePath.isEmpty() ? QString() : storagePath + QLatin1Char('\\');
    root_->moveElement(folder + oldName, folder + newName);
}

QStringList PaperStore::streamNames(const QString& storagePath) const {
    QStringList names;
    // The source view is opened with false, while the copy destination below passes true, the case
    // the header says is created when missing.
    TDocStorage(*root_, false, storagePath).listStreams(names);
    // Sorted here so callers get the same order whatever order the container lists its children
    // in.
    names.sort();
    return names;
}

QStringList PaperStore::storageNames(const QString& storagePath) const {
    QStringList names;
    TDocStorage(*root_, false, storagePath).listStorages(names);
    names.sort();
    return names;
}

void PaperStore::copyTo(const QString& path, PaperStore& destination, const QString& destinationPath) const {
    TDocStorage source(*root_, false, path);
    TDocStorage target(*destination.root_, true, destinationPath);
    source.copyTo(target);
}

bool PaperStore::isChanged() const { return root_->isChanged(); }

void PaperStore::rememberState() { root_->rememberState(); }

void warnUnreadable(const QString& path, const std::exception& error) {
    QString reason = QString::fromUtf8(error.what());
    // Runs of CR and LF in the exception text become one space, so "bad\r\nheader" prints as "bad
    // header" and the warning stays on one line.
    reason.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    const QString line = format(QStringLiteral("警告: 用紙情報「%s」が読み込めないため、飛ばしました (%s)"), {path, reason});
    // toLocal8Bit converts the Japanese text to the local console encoding before it goes to
    // stderr.
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}


}  // namespace poremi
