/*
 * Binds a list of element names to a stream in a compound file. The constructor opens the list
 * stream, or creates it when the root is writable and the stream is missing, and loads it. `load`
 * reads a little-endian counter followed by CP932 text lines. Every change made through `addItem`
 * or `deleteItem` rewrites the whole stream through `store`, so the stream matches `items_` after
 * each call. Item paths are the list stream's folder joined with the item name, and new names are
 * the list stream's own name plus the counter.
 */
#include "document/container/doc_name_list.h"

#include "base/text_codec.h"
#include "document/container/container_error.h"
#include "document/container/doc_path.h"
#include "document/container/storage_mode.h"
#include "platform/cfb/compound_file_error.h"
#include "platform/cfb/compound_file_format.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QtEndian>
#include <limits>

namespace poremi {
namespace {

// An item names one element beside the list stream; a name that the paths of this container
// would read as a folder step, or that no element can carry, could reach another element.
bool isPlainElementName(const QString& name) {
    if (name.isEmpty() || name.size() > cfb::kMaxNameLength || name == u"." || name == u"..") return false;
    for (const QChar c : name) {
        // Control characters below 0x20 and DEL are refused along with the path separators and ':'
        // and '!'.
        if (c == u'\\' || c == u'/' || c == u':' || c == u'!' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

}  // namespace

TDocNameList::TDocNameList(TRootStorage& root, const QString& listPath) : root_(root) {
    const QString path = ResolveDocPath(QString(), listPath);
    folder_ = DocPathFolder(path);
    prefix_ = DocPathName(path);
    // A read-only root never creates the list stream, so opening a missing one fails here.
    if (!root_.isWritable()) {
        stream_ = std::make_unique<TDocStream>(root_, fmOpenRead | fmShareExclusive, path);
    } else if (root_.streamExists(path)) {
        stream_ = std::make_unique<TDocStream>(root_, fmOpenReadWrite | fmShareExclusive, path);
    } else {
        stream_ = std::make_unique<TDocStream>(root_, fmCreate, path);
    }
    // A freshly created or empty stream has no counter yet, so `load` is skipped and the counter
    // starts at 0.
    if (stream_->size() > 0) load();
}

TDocNameList::~TDocNameList() = default;

int TDocNameList::indexOf(const QString& name) const { return int(items_.indexOf(name)); }

void TDocNameList::load() {
    stream_->setPosition(0);
    char counter[4];
    stream_->readBuffer(counter, 4);
    counter_ = qFromLittleEndian<qint32>(counter);
    const QString text = cp932::decode(stream_->readRest());
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // For example, "A\r\nB\r\n" splits into "A", "B" and "", and the trailing empty piece is
    // dropped on the next line.
    items_ = text.split(lineBreak);
    if (!items_.isEmpty() && items_.last().isEmpty()) items_.removeLast();
    for (const QString& item : items_)
        if (!isPlainElementName(item)) cfb::throwError(cfb::ErrorCode::InvalidName, item);
    // A counter that is not above the numbers in use would hand out an existing name again.
    qint64 next = std::max<qint32>(counter_, 0);
    for (const QString& item : items_) {
        // Example with prefix "Pict", stored counter 2 and items "Pict3" and "pict7": next goes 2
        // → 4 → 8. The prefix match ignores case, so "pict7" counts.
        if (!item.startsWith(prefix_, Qt::CaseInsensitive)) continue;
        bool ok = false;
        const qint64 number = item.mid(prefix_.size()).toLongLong(&ok);
        // A number at or above the qint32 maximum is ignored, so next + 1 still fits the counter.
        if (ok && number >= next && number < std::numeric_limits<qint32>::max()) next = number + 1;
    }
    counter_ = qint32(next);
}

void TDocNameList::store() {
    // The layout mirrors `load`: the 4-byte counter first, then each item followed by CR LF,
    // including the last.
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(counter_, bytes.data());
    for (const QString& item : items_) bytes += cp932::encode(item) + "\r\n";
    // Truncating first stops a shorter list from leaving old bytes after its end.
    stream_->setSize(0);
    stream_->setPosition(0);
    stream_->writeBytes(bytes);
}

int TDocNameList::addItem() {
    // Handing out the maximum would overflow the counter on the increment below.
    if (counter_ == std::numeric_limits<qint32>::max())
        throw EContainerError(ContainerFault::NamesExhausted, QStringLiteral("名前の番号を使い切りました"));
    items_.append(prefix_ + QString::number(counter_));
    ++counter_;
    store();
    return count() - 1;
}

QString TDocNameList::itemPath(int index) const {
    // An empty folder means the list stream sits at the root, so item paths are bare names.
    return folder_.isEmpty() ? items_.at(index) : folder_ + u'\\' + items_.at(index);
}

std::unique_ptr<TDocStream> TDocNameList::openItem(int index, int mode) {
    return std::make_unique<TDocStream>(root_, mode, itemPath(index));
}

bool TDocNameList::itemExists(int index) {
    // An out-of-range index answers false instead of reaching `items_.at`.
    if (index < 0 || index >= count()) return false;
    return root_.streamExists(itemPath(index)) || root_.storageExists(itemPath(index));
}

void TDocNameList::deleteItemElement(int index) { root_.deleteElement(itemPath(index)); }

void TDocNameList::deleteItem(int index) {
    // The element goes first; if destroying it throws, the entry and the stream stay as they were.
    deleteItemElement(index);
    items_.removeAt(index);
    store();
}

}  // namespace poremi
