/*
 * Keeps product and company records as streamed components. TProductInfo holds a collection of
 * named one-line fields plus a GUID read and written as a binary property; TProductDB stores one
 * serialized record per entry of a name list in temporary storage. The first two entries are
 * company records, entries up to kReservedEntries are reserved, and the rest are products counted
 * from 0. Records are located by reading each entry and comparing with isSameRecord, so save
 * replaces a match or appends. initialise must run first: without it the list is null, counts are
 * zero, reads throw readError and writes throw writeError.
 */
#include "paper/product_info.h"

#include "document/container/doc_name_list.h"
#include "document/container/storage_mode.h"
#include "document/stream/byte_cursor.h"
#include "document/stream/class_declaration.h"
#include "document/stream/component_stream.h"
#include "document/stream/stream_error.h"

#include <QtCore/QBuffer>
#include <QtCore/QUuid>
#include <algorithm>

namespace poremi {
namespace {

const QString kResourceName = QStringLiteral("ProductInfo");

// A random UUID in braced text form, parsed into a Guid.
Guid freshGuid() { return *Guid::fromString(QUuid::createUuid().toString(QUuid::WithBraces)); }

}  // namespace

// ---- TProductItem

const ClassInfo& TProductItem::staticClassInfo() {
    static const ClassInfo info = describeClass<TProductItem, TCollectionItem>("TProductItem", [](auto& d) {
        d.string("FieldName", &TProductItem::fieldName, &TProductItem::setFieldName);
        d.object("Info", static_cast<TStringList& (TProductItem::*)()>(&TProductItem::info));
    });
    return info;
}

const ClassInfo& TProductItemCollection::staticClassInfo() {
    static const ClassInfo info = describeClass<TProductItemCollection, TCollection>("TProductItemCollection");
    return info;
}

// ---- TProductInfo

const ClassInfo& TProductInfo::staticClassInfo() {
    static const ClassInfo info = describeClass<TProductInfo, TComponent>("TProductInfo", [](auto& d) {
        d.object("Items", static_cast<TProductItemCollection& (TProductInfo::*)()>(&TProductInfo::items));
    });
    return info;
}

const QStringList& TProductInfo::productFieldNames() {
    static const QStringList names{
        QStringLiteral("メインタイトル"), QStringLiteral("サブタイトル"), QStringLiteral("担当者"),
        QStringLiteral("コピーライト"),   QStringLiteral("バージョン"),   QStringLiteral("日付"),
        QStringLiteral("自由項目1"),      QStringLiteral("自由項目2"),    QStringLiteral("自由項目3"),
        QStringLiteral("自由項目4")};
    return names;
}

const QStringList& TProductInfo::companyFieldNames() {
    static const QStringList names{
        QStringLiteral("会社名"),   QStringLiteral("部署名"),       QStringLiteral("TEL"),
        QStringLiteral("FAX"),      QStringLiteral("郵便番号"),     QStringLiteral("住所1"),
        QStringLiteral("住所2"),    QStringLiteral("ホームページ"), QStringLiteral("自由項目1"),
        QStringLiteral("自由項目2"), QStringLiteral("自由項目3")};
    return names;
}

// Every new record gets a fresh GUID and the default-named product fields.
TProductInfo::TProductInfo(TComponent* owner) : TComponent(owner), guid_(freshGuid()) { ensureDefaultFields(); }

void TProductInfo::renewGuid() { guid_ = freshGuid(); }

// An index out of range or a field without lines gives an empty string; only the first line is
// returned.
QString TProductInfo::value(int i) const {
    if (i < 0 || i >= items_.count()) return {};
    const QStringList& lines = items_[i].info().lines();
    return lines.isEmpty() ? QString() : lines.first();
}

// The collection grows up to index i; an empty value is stored as no lines, which value() reads
// back as empty.
void TProductInfo::setValue(int i, const QString& value) {
    if (i < 0) return;
    while (items_.count() <= i) items_.add();
    items_[i].info().setLines(value.isEmpty() ? QStringList() : QStringList{value});
}

// Names only the first names.size() items, adding items as needed; any items after them keep their
// names.
void TProductInfo::setFieldNames(const QStringList& names) {
    while (items_.count() < names.size()) items_.add();
    for (qsizetype i = 0; i < names.size(); ++i) items_[i].setFieldName(names[i]);
}

void TProductInfo::defineProperties(TFiler& filer) {
    TComponent::defineProperties(filer);
    // All remaining bytes are handed to Guid::fromBytes; bytes it cannot read throw
    // invalidPropertyValue. The GUID is always written.
    filer.defineBinaryProperty(
        QStringLiteral("GUID"),
        [this](ByteReader& reader) {
            const std::optional<Guid> guid = Guid::fromBytes(reader.readBytes(reader.remaining()).toByteArray());
            if (!guid) stream_error::invalidPropertyValue();
            guid_ = *guid;
        },
        [this](ByteWriter& writer) { writer.writeBytes(guid_.toBytes()); }, true);
}

// The GUID is copied along with the items.
void TProductInfo::assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TProductInfo*>(&source);
    if (!other) stream_error::invalidCast();
    items_.assign(other->items_);
    guid_ = other->guid_;
}

// After loading, a stream with fewer items or blank names gets the missing default fields back.
void TProductInfo::loaded() { ensureDefaultFields(); }

// Only blank names among the first kProductFieldCount items are filled; names already set are
// kept.
void TProductInfo::ensureDefaultFields() {
    const QStringList& names = productFieldNames();
    while (items_.count() < kProductFieldCount) items_.add();
    for (int i = 0; i < kProductFieldCount; ++i)
        if (items_[i].fieldName().isEmpty()) items_[i].setFieldName(names[i]);
}

// ---- TProductDB

TProductDB::TProductDB() : fileName_(QStringLiteral("$(ProductDB)")) {}

TProductDB::~TProductDB() = default;

void TProductDB::initialise() {
    // The list is built on the storage, so it is released before the storage it refers to is
    // replaced.
    names_.reset();
    storage_ = std::make_unique<TTemporaryStorage>();
    names_ = std::make_unique<TDocStreamList>(*storage_, QStringLiteral("Infos\\NameList"));
    // Two company records with the company field names come first, then blank records fill the
    // reserved entries up to kReservedEntries.
    for (int company = 0; company < 2; ++company) {
        TProductInfo record;
        record.setFieldNames(TProductInfo::companyFieldNames());
        appendEntry(record);
    }
    while (entryCount() < kReservedEntries) appendEntry(TProductInfo());
}

int TProductDB::entryCount() const { return names_ ? names_->count() : 0; }

QString TProductDB::storageFileName() const { return storage_ ? storage_->fileName() : QString(); }

// Entries past the reserved ones are products; a list shorter than the reserved count gives 0, not
// a negative count.
int TProductDB::getProductCount() const { return std::max(0, entryCount() - kReservedEntries); }

void TProductDB::readProduct(int p, TProductInfo& record) const { readEntry(p + kReservedEntries, record); }

void TProductDB::readCompany1(TProductInfo& record) const { readEntry(0, record); }

void TProductDB::readCompany2(TProductInfo& record) const { readEntry(1, record); }

// A linear scan that reads and deserializes every entry, company and reserved entries included.
int TProductDB::indexOf(const TProductInfo& record) const {
    for (int i = 0; i < entryCount(); ++i) {
        TProductInfo stored;
        readEntry(i, stored);
        if (stored.isSameRecord(record)) return i;
    }
    return -1;
}

int TProductDB::productIndexOf(const TProductInfo& record) const {
    const int index = indexOf(record);
    // A match among the reserved entries counts as not found.
    return index >= kReservedEntries ? index - kReservedEntries : -1;
}

void TProductDB::save(const TProductInfo& record) {
    const int index = indexOf(record);
    if (index >= 0)
        writeEntry(index, record);
    else
        appendEntry(record);
    modified_ = true;
}

// Not found (-1) and reserved entries both fail, so the company records cannot be removed.
bool TProductDB::remove(const TProductInfo& record) {
    const int index = indexOf(record);
    if (index < kReservedEntries) return false;
    names_->deleteItem(index);
    modified_ = true;
    return true;
}

// All products are read, one is moved in memory, and only the positions between from and to are
// rewritten; moving 1 to 3 rewrites products 1, 2 and 3 and leaves the others untouched.
void TProductDB::moveProduct(int from, int to) {
    const int count = getProductCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
    std::vector<std::unique_ptr<TProductInfo>> records;
    for (int p = 0; p < count; ++p) {
        records.push_back(std::make_unique<TProductInfo>());
        readProduct(p, *records.back());
    }
    auto moved = std::move(records[std::size_t(from)]);
    records.erase(records.begin() + from);
    records.insert(records.begin() + to, std::move(moved));
    for (int p = std::min(from, to); p <= std::max(from, to); ++p)
        writeEntry(p + kReservedEntries, *records[std::size_t(p)]);
    modified_ = true;
}

void TProductDB::readNewDocumentRecords(TProductInfo& product, TProductInfo& company1, TProductInfo& company2) const {
    if (getProductCount() > 0) readProduct(0, product);
    readCompany2(company2);
    readCompany1(company1);
}

void TProductDB::readEntry(int index, TProductInfo& record) const {
    if (index < 0 || index >= entryCount()) stream_error::readError();
    // The entry is opened exclusively and read whole, then parsed as a component resource from an
    // in-memory buffer.
    QByteArray bytes = names_->openItem(index, fmOpenRead | fmShareExclusive)->readRest();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ReadComponentRes(buffer, record);
}

void TProductDB::writeEntry(int index, const TProductInfo& record) {
    if (!names_) stream_error::writeError();
    // fmCreate replaces the entry's contents with the record serialized as the ProductInfo
    // resource.
    names_->openItem(index, fmCreate)->writeBytes(componentResourceBytes(kResourceName, record));
}

void TProductDB::appendEntry(const TProductInfo& record) {
    if (!names_) stream_error::writeError();
    // addItem creates the entry and returns its index, which is then filled by writeEntry.
    writeEntry(names_->addItem(), record);
}

}  // namespace poremi
