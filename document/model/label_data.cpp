/*
 * Keeps a label document inside a storage container. The container holds a list of sheets, and
 * each sheet has a header (its own properties, paper, extra paper info and paper images), a list
 * of per-face label streams and a list of preview images. Only the current sheet's header is held
 * in memory; switching sheets writes that header back before the next one is read. Face designs
 * are read and written as object streams on demand, previews are made lazily, and a face's preview
 * is dropped whenever that face is saved. Loading reads into a fresh document and takes its
 * content over only after every step has succeeded.
 */
#include "document/model/label_data.h"

#include "base/datetime.h"
#include "document/container/doc_name_list.h"
#include "document/container/doc_storage.h"
#include "document/container/doc_stream.h"
#include "document/container/storage_mode.h"
#include "document/model/data_info.h"
#include "document/model/draw_interfaces.h"
#include "document/model/draw_object.h"
#include "document/model/label_preview.h"
#include "document/model/label_stream.h"
#include "document/model/object_placement.h"
#include "document/model/owned_object_list.h"
#include "document/stream/class_declaration.h"
#include "document/stream/component_stream.h"
#include "document/stream/stream_error.h"
#include "paper/database/extra_info_base.h"
#include "paper/database/extra_paper_info.h"
#include "paper/database/papers.h"
#include "paper/paper_info.h"
#include "paper/product_info.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>

#include <algorithm>

namespace poremi {

namespace {

const QString kSheetList = QStringLiteral("Sheets\\NameList");
const QString kDataInfo = QStringLiteral("DataInfo");
const QString kInfo = QStringLiteral("Info");
const QString kPaperInfo = QStringLiteral("PaperInfo");
const QString kPaperExtraInfo = QStringLiteral("PaperExtraInfo");
const QString kPaperImageInfo = QStringLiteral("PaperImageInfo");
const QString kPaperImages = QStringLiteral("PaperImages");
const QString kLabelList = QStringLiteral("NameList");
const QString kPreviewList = QStringLiteral("Preview");
// Every read in this file opens its stream with this mode.
constexpr int kReadMode = fmOpenRead | fmShareExclusive;
// The highest number tried when picking a sheet name that is not yet taken.
constexpr int kLastSheetNameTry = 1001;

double now() { return toDateTimeValue(QDateTime::currentDateTime()); }

QByteArray readStream(TRootStorage& root, const QString& path) {
    // The temporary stream is opened, read to its end and closed within this one expression.
    return TDocStream(root, kReadMode, path).readRest();
}

void writeStream(TRootStorage& root, const QString& path, const QByteArray& bytes) {
    TDocStream(root, fmCreate, path).writeBytes(bytes);
}

template <class T>
void readInto(const QByteArray& bytes, T& target) {
    // QBuffer needs a non-const array, so each reader works on its own copy of the bytes.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    ReadComponentRes(buffer, target);
}

std::unique_ptr<TPaperInfo> readPaper(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return ReadComponentResAs<TPaperInfo>(buffer);
}

// Keeps the Modified flag across a header read, also when it fails.
class ModifiedKeeper {
public:
    // Reading properties runs setters that set modified_. This object puts the flag back on
    // destruction, including during exception unwinding.
    explicit ModifiedKeeper(TLabelData& data) : data_(data), saved_(data.modified()) {}
    ~ModifiedKeeper() { data_.setModified(saved_); }

private:
    TLabelData& data_;
    bool saved_;
};

}  // namespace

const ClassInfo& TLabelData::staticClassInfo() {
    static const ClassInfo info = describeClass<TLabelData, TComponent>("TLabelData", [](auto& d) {
        d.boolean("SeparatelyDesign", &TLabelData::separatelyDesign, &TLabelData::setSeparatelyDesign);
        d.integer("CurrentLabelNo", &TLabelData::currentLabelNo, &TLabelData::setCurrentLabelNo);
        d.string("SheetName", &TLabelData::sheetName, &TLabelData::setSheetName);
        // The CSV settings are published but not stored in the sheet header.
        d.string("CSVFile", &TLabelData::csvFile, &TLabelData::setCSVFile).notStored();
        d.boolean("CSVFieldName", &TLabelData::csvFieldName, &TLabelData::setCSVFieldName).notStored();
        d.object("Grid", static_cast<TGrid& (TLabelData::*)()>(&TLabelData::grid));
        d.object("Guide", static_cast<TGuide& (TLabelData::*)()>(&TLabelData::guide));
    });
    return info;
}

TLabelData::TLabelData(TComponent* owner, NoSheet)
    : TComponent(owner),
      grid_(std::make_unique<TGrid>()),
      guide_(std::make_unique<TGuide>()),
      container_(std::make_unique<TTemporaryStorage>()),
      productInfo_(std::make_unique<TProductInfo>()),
      creatorInfoE_(std::make_unique<TProductInfo>()),
      creatorInfoJ_(std::make_unique<TProductInfo>()),
      extraPaperInfo_(std::make_unique<TExPaperInfo>()),
      imagePaperInfo_(std::make_unique<TImagePaperInfo>()) {
    // The grid starts at the document size. LastSave and the open time are both set to now, while
    // LastPrint stays 0 until the document is printed.
    grid_->setSize(TGrid::kDocumentSize);
    // A new document has never been printed: LastPrint stays 0 until it is.
    lastSave_ = openedAt_ = now();
}

// With no product database, the three records keep their defaults. The first sheet is added here,
// and its name setter raises modified_, so the flag is cleared afterwards.
TLabelData::TLabelData(TComponent* owner, const TProductDB* products) : TLabelData(owner, NoSheet{}) {
    sheets_ = std::make_unique<TDocStorageList>(*container_, kSheetList);
    if (products) products->readNewDocumentRecords(*productInfo_, *creatorInfoE_, *creatorInfoJ_);
    addNewSheet();
    modified_ = false;
}

TLabelData::~TLabelData() = default;

void TLabelData::setSheetName(const QString& name) {
    // Setting an unchanged value leaves modified_ untouched; the same holds for the two setters
    // below.
    if (name == sheetName_) return;
    sheetName_ = name;
    modified_ = true;
}

void TLabelData::setCSVFile(const QString& file) {
    if (file == csvFile_) return;
    csvFile_ = file;
    modified_ = true;
}

void TLabelData::setCSVFieldName(bool value) {
    if (value == csvFieldName_) return;
    csvFieldName_ = value;
    modified_ = true;
}

// Copies the record without marking the document modified.
void TLabelData::setProductInfo(const TProductInfo& record) { productInfo_->assign(record); }

void TLabelData::applyRecordToLabels(int fieldType) {
    // fieldType 0 selects the product record, 1 selects creatorInfoJ_, and any other value selects
    // creatorInfoE_.
    const TProductInfo* record = fieldType == 0 ? productInfo_.get() : fieldType == 1 ? creatorInfoJ_.get() : creatorInfoE_.get();
    if (!paper_) return;
    // With one shared design only face 0 is visited, since storedFace maps every face to it.
    const int faces = separatelyDesign_ ? paper_->getFaceCount() : 1;
    for (int face = 0; face < faces; ++face) {
        if (!hasLabelData(face)) continue;
        OwnedObjectList objects;
        loadLabelObjects(face, objects.list());
        bool changed = false;
        for (TDrawObject* object : objects.items())
            if (auto* field = dynamic_cast<IDOProductField*>(object)) changed = field->applyRecord(fieldType, *record) || changed;
        // The stream gives them back to front; they are written front to back.
        objects.list().reverse();
        // Only faces whose fields changed are rewritten; saveLabelObjects also marks the document
        // modified and drops that face's preview.
        if (changed) saveLabelObjects(face, objects.list());
    }
}

// ---- sheets

int TLabelData::sheetCount() const { return sheets_->count(); }

QString TLabelData::sheetPath() const { return sheets_->itemPath(currentSheet_); }

QString TLabelData::sheetElement(const QString& name) const { return sheetPath() + QLatin1Char('\\') + name; }

// Selecting the current sheet does nothing. An index out of range throws before anything is
// written. Otherwise the old index's header is written back first, then the new sheet's header is
// read into memory.
void TLabelData::setCurrentSheet(int index) {
    if (index == currentSheet_) return;
    if (index < 0 || index >= sheetCount())
        throw ELabelIndexError(QStringLiteral("シート番号 %1 は範囲外です").arg(index));
    writeSheetHeader();
    currentSheet_ = index;
    readSheetHeader();
}

void TLabelData::addSheet(const QString& format) {
    QStringList names;
    // Names are gathered before the new sheet exists, so its empty header is not among them.
    getSheetNames(names);
    const int index = sheets_->addItem();
    container_->createStorage(sheets_->itemPath(index));
    // The old current sheet's header is saved under its own index. The new sheet then takes over
    // the in-memory paper, grid, guide and paper infos.
    writeSheetHeader();
    currentSheet_ = index;
    QString name;
    for (int i = 1; i <= kLastSheetNameTry; ++i) {
        // Example: with a format F%d and F1 already taken, i = 2 gives F2. If every try up to
        // kLastSheetNameTry is taken, the last name tried is used anyway.
        name = QString(format).replace(QLatin1String("%d"), QString::number(i));
        if (!names.contains(name)) break;
    }
    setSheetName(name);
    // The second write stores the header under the new sheet with its new name.
    writeSheetHeader();
}

void TLabelData::addNewSheet() { addSheet(QStringLiteral("新規シート%d")); }

void TLabelData::getSheetNames(QStringList& list) {
    // The current sheet's name comes from memory, since its stored header may be older than it.
    const int current = currentSheet_;
    const bool modified = modified_;
    QStringList names;
    try {
        for (int i = 0; i < sheetCount(); ++i) {
            if (i == current) {
                names << sheetName_;
                continue;
            }
            // Only "Info" is read: the names need no paper.
            const QString info = sheets_->itemPath(i) + QLatin1Char('\\') + kInfo;
            if (!container_->streamExists(info)) {
                // A sheet with no stored header contributes an empty name, so the list keeps one
                // entry per sheet.
                names << QString();
                continue;
            }
            // The probe is a separate document with no sheet list; only its own properties are
            // read into it.
            std::unique_ptr<TLabelData> probe(new TLabelData(nullptr, NoSheet{}));
            readInto(readStream(*container_, info), *probe);
            names << probe->sheetName();
        }
    } catch (...) {
        modified_ = modified;
        throw;
    }
    // modified_ is put back on both paths, and the caller's list is extended only after every name
    // was read.
    modified_ = modified;
    list << names;
}

void TLabelData::readSheetHeader() {
    if (currentSheet_ < 0) return;
    // A missing Info or PaperInfo element keeps the properties or paper already in memory. Missing
    // extra or image info resets that info to an empty record through the null pointer.
    ModifiedKeeper keep(*this);
    if (container_->streamExists(sheetElement(kInfo))) readInto(readStream(*container_, sheetElement(kInfo)), *this);
    if (container_->streamExists(sheetElement(kPaperInfo))) setPaper(*readPaper(readStream(*container_, sheetElement(kPaperInfo))));
    std::unique_ptr<TExPaperInfo> extra;
    if (container_->streamExists(sheetElement(kPaperExtraInfo))) {
        extra = std::make_unique<TExPaperInfo>();
        readInto(readStream(*container_, sheetElement(kPaperExtraInfo)), *extra);
    }
    setExtraPaperInfo(extra.get());
    std::unique_ptr<TImagePaperInfo> images;
    if (container_->streamExists(sheetElement(kPaperImageInfo))) {
        images = std::make_unique<TImagePaperInfo>();
        readInto(readStream(*container_, sheetElement(kPaperImageInfo)), *images);
        if (container_->storageExists(sheetElement(kPaperImages))) readPaperImages(*images);
    }
    setImagePaperInfo(images.get());
}

void TLabelData::readPaperImages(TImagePaperInfo& record) {
    const QString folder = sheetElement(kPaperImages);
    QStringList streams;
    TDocStorage(*container_, false, folder).listStreams(streams);
    // Streams are taken in sorted order. Names that map to no face (a negative result) are
    // skipped.
    streams.sort();
    for (const QString& stream : streams) {
        const int face = TImagePaperInfo::faceOfStreamName(stream);
        if (face < 0) continue;
        record.setObjects(face, TImagePaperInfo::readFaceList(readStream(*container_, folder + QLatin1Char('\\') + stream)));
    }
}

void TLabelData::writePaperImages() {
    // Every stream's bytes exist before the old ones go.
    std::vector<std::pair<QString, QByteArray>> faces;
    for (int face = 0; face < imagePaperInfo_->faceListCount(); ++face)
        faces.emplace_back(TImagePaperInfo::faceStreamName(face), imagePaperInfo_->faceListBytes(face));
    const QByteArray info = componentResourceBytes(kPaperImageInfo, *imagePaperInfo_);
    const QString folder = sheetElement(kPaperImages);
    writeStream(*container_, sheetElement(kPaperImageInfo), info);
    QStringList old;
    {
        // The storage is opened with creation allowed, so listing works even when the folder did
        // not exist yet.
        TDocStorage storage(*container_, true, folder);
        storage.listStreams(old);
    }
    // Old face streams are deleted first, so faces no longer present leave no streams behind.
    for (const QString& stream : old) container_->deleteElement(folder + QLatin1Char('\\') + stream);
    for (const auto& [name, bytes] : faces) writeStream(*container_, folder + QLatin1Char('\\') + name, bytes);
}

void TLabelData::writeSheetHeader() {
    if (currentSheet_ < 0) return;
    writeStream(*container_, sheetElement(kInfo), componentResourceBytes(kInfo, *this));
    if (paper_) writeStream(*container_, sheetElement(kPaperInfo), componentResourceBytes(kPaperInfo, *paper_));
    // Empty extra or image info removes its elements instead of storing an empty record.
    if (extraPaperInfo_->isEmpty())
        container_->deleteElement(sheetElement(kPaperExtraInfo));
    else
        writeStream(*container_, sheetElement(kPaperExtraInfo), componentResourceBytes(kPaperExtraInfo, *extraPaperInfo_));
    if (imagePaperInfo_->isEmpty()) {
        container_->deleteElement(sheetElement(kPaperImageInfo));
        container_->deleteElement(sheetElement(kPaperImages));
    } else {
        writePaperImages();
    }
}

// ---- papers

void TLabelData::setPaper(const TPaperInfo& paper) {
    // The paper is cloned. Stored label streams beyond the new paper's face count are dropped, and
    // the document is marked modified.
    paper_ = paper.clone();
    trimLabels();
    modified_ = true;
}

void TLabelData::changePaper(const TPaperInfo& paper) {
    setPaper(paper);
    auto previews = previewList();
    // The previews of the faces that remain are deleted, so they get rebuilt against the new
    // paper; the label designs are kept.
    for (int face = 0; face < std::min(previews->count(), paper_->getFaceCount()); ++face)
        if (previews->itemExists(face)) previews->deleteItemElement(face);
}

void TLabelData::changePaperFromDatabase(const TPaperInfo& paper, const TPapersV2& papers) {
    changePaper(paper);
    const auto extra = papers.getExtraInfo(TExInfoBase::kName, paper.paperName());
    // When the database has no info of the expected class, the cast yields null and the info is
    // reset to empty.
    setExtraPaperInfo(dynamic_cast<const TExPaperInfo*>(extra.get()));
    const auto images = papers.getExtraInfo(TImageInfoBase::kName, paper.paperName());
    setImagePaperInfo(dynamic_cast<const TImagePaperInfo*>(images.get()));
}

void TLabelData::setExtraPaperInfo(const TExPaperInfo* record) {
    // A fresh record is always made, so a null record leaves an empty info rather than the
    // previous one.
    auto copy = std::make_unique<TExPaperInfo>();
    if (record) copy->assign(*record);
    extraPaperInfo_ = std::move(copy);
    modified_ = true;
}

void TLabelData::setImagePaperInfo(const TImagePaperInfo* record) {
    auto copy = std::make_unique<TImagePaperInfo>();
    if (record) copy->assign(*record);
    imagePaperInfo_ = std::move(copy);
    modified_ = true;
}

void TLabelData::trimLabels() {
    if (currentSheet_ < 0) return;
    // Labels are deleted from the end until the count fits the paper's faces; with no paper, every
    // label goes.
    auto labels = labelList();
    const int faces = paper_ ? paper_->getFaceCount() : 0;
    while (labels->count() > faces) {
        labels->deleteItem(labels->count() - 1);
    }
}

// ---- labels

std::unique_ptr<TDocStreamList> TLabelData::labelList() {
    // Each call makes a new list over the current sheet, so it follows sheet switches.
    return std::make_unique<TDocStreamList>(*container_, sheetElement(kLabelList));
}

std::unique_ptr<TDocStreamList> TLabelData::previewList() {
    return std::make_unique<TDocStreamList>(*container_, sheetElement(kPreviewList));
}

int TLabelData::storedFace(int face) const {
    const int faces = paper_ ? paper_->getFaceCount() : 0;
    // Example with a four-face paper: face 3 maps to 3 when designed separately and to 0
    // otherwise, while face 4 throws. With no paper, every face throws.
    if (face < 0 || face >= faces) throw ELabelIndexError(QStringLiteral("ラベル番号 %1 は範囲外です").arg(face));
    return separatelyDesign_ ? face : 0;
}

QByteArray TLabelData::labelBytes(int face) {
    const int stored = storedFace(face);
    auto labels = labelList();
    // A face with nothing stored reads as empty bytes, which hasLabelData treats as no design.
    if (!labels->itemExists(stored)) return {};
    return labels->openItem(stored, kReadMode)->readRest();
}

void TLabelData::writeLabelBytes(int face, const QByteArray& bytes) {
    const int stored = storedFace(face);
    auto labels = labelList();
    while (labels->count() <= stored) labels->addItem();
    labels->openItem(stored, fmCreate)->writeBytes(bytes);
}

bool TLabelData::hasLabelData(int face) { return !labelBytes(face).isEmpty(); }

void TLabelData::loadLabelObjects(int face, TDOList& list) {
    const qsizetype before = list.count();
    readLabelStream(labelBytes(face), list);
    // Only the objects appended by this read are adjusted; objects already in the list are left
    // alone.
    adjustLoadedObjects(face, {list.items().begin() + before, list.items().end()});
}

void TLabelData::adjustLoadedObjects(int face, const std::vector<TDrawObject*>& objects) const {
    // The design lives on the face's outer rectangle moved to the origin, as the site shows it.
    const TRect outer = paper_->getFaceInfo(face).outerRect();
    // Example: an outer rectangle from (10, 20) to (110, 70) gives an area from (0, 0) to (100,
    // 50).
    const TRect area{0, 0, rectWidth(outer), rectHeight(outer)};
    for (TDrawObject* object : objects) {
        if (auto* date = dynamic_cast<IDODateRefresh*>(object)) {
            switch (date->dateUpdateFlag()) {
            // Flag 1 stamps the time the document was opened, 2 the last print, and 3 the last
            // save; any other flag leaves the date unchanged.
            case 1: date->setDate(openedAt_); break;
            // Never printed: the date printing would stamp.
            case 2: date->setDate(lastPrint_ == 0 ? now() : lastPrint_); break;
            case 3: date->setDate(lastSave_); break;
            default: break;
            }
        }
        if (auto* background = dynamic_cast<IDOFaceBackground*>(object)) {
            // Face backgrounds are stretched to cover the whole face area.
            background->setWidth(area.right);
            background->setHeight(area.bottom);
        }
    }
    keepObjectsOnFace(objects, area);
}

void TLabelData::saveLabelObjects(int face, const TDOList& list) {
    writeLabelBytes(face, labelStreamBytes(list));
    // The stale preview is dropped, so the next preview request renders the face again.
    modified_ = true;
    deletePreview(face);
}

void TLabelData::deleteLabel(int face) {
    const int stored = storedFace(face);
    auto labels = labelList();
    // Only the stored item's element is removed, so the list keeps its length and later faces keep
    // their indices.
    if (labels->itemExists(stored)) labels->deleteItemElement(stored);
    deletePreview(face);
    modified_ = true;
}

void TLabelData::deletePreview(int face) {
    const int stored = storedFace(face);
    auto previews = previewList();
    if (previews->itemExists(stored)) previews->deleteItemElement(stored);
}

QImage TLabelData::getPreview(int face) {
    // A face with no design gives a null image even when an old preview is still stored.
    if (!hasLabelData(face)) return {};
    updatePreview(face);
    const int stored = storedFace(face);
    auto previews = previewList();
    if (!previews->itemExists(stored)) return {};
    return readPreview(previews->openItem(stored, kReadMode)->readRest());
}

void TLabelData::updatePreview(int face) {
    const int stored = storedFace(face);
    // An existing preview is reused as it is; a face with no design gets none.
    if (previewList()->itemExists(stored) || !hasLabelData(face)) return;
    QByteArray png;
    {
        // The loaded objects are freed at the end of this block, before the preview is written.
        OwnedObjectList objects;
        loadLabelObjects(face, objects.list());
        png = previewBytes(objects.items(), paper_->getFaceInfo(face));
    }
    // An empty render is not stored, so the next call tries again.
    if (png.isEmpty()) return;
    auto previews = previewList();
    while (previews->count() <= stored) previews->addItem();
    previews->openItem(stored, fmCreate)->writeBytes(png);
}

// Reads a preview straight from a file without loading it as a document. Any Exception along the
// way gives a null image.
QImage TLabelData::readPreviewFromFile(const QString& fileName, int sheet, int face) {
    try {
        TFileStorage root(fileName, fmOpenRead | fmShareDenyWrite);
        TDocStorageList sheets(root, kSheetList);
        if (sheet < 0 || sheet >= sheets.count() || face < 0) return {};
        const QString folder = sheets.itemPath(sheet);
        // A preview left for a face the sheet's paper no longer has is not that face's.
        const QString paperStream = folder + QLatin1Char('\\') + kPaperInfo;
        if (!root.streamExists(paperStream) || face >= readPaper(readStream(root, paperStream))->getFaceCount()) return {};
        TDocStreamList previews(root, folder + QLatin1Char('\\') + kPreviewList);
        if (!previews.itemExists(face)) {
            // One design for all faces keeps one preview, face 0's.
            std::unique_ptr<TLabelData> probe(new TLabelData(nullptr, NoSheet{}));
            readInto(readStream(root, folder + QLatin1Char('\\') + kInfo), *probe);
            // With one shared design, any face falls back to face 0's preview. With separate
            // designs, a missing preview stays missing.
            if (probe->separatelyDesign() || !previews.itemExists(0)) return {};
            face = 0;
        }
        return readPreview(previews.openItem(face, kReadMode)->readRest());
    } catch (const Exception&) {
        return {};
    }
}

// ---- files

void TLabelData::writeDataInfo() {
    TDataInfo info;
    info.setDataName(dataName_);
    info.setCurrentSheetNo(currentSheet_);
    // Builds the file-wide record: data name, current sheet, the three records, print and save
    // times, and sheet mode.
    info.setRecords(*productInfo_, *creatorInfoE_, *creatorInfoJ_);
    info.setLastPrint(lastPrint_);
    info.setLastSave(lastSave_);
    info.setSheetMode(sheetMode_);
    writeStream(*container_, kDataInfo, componentResourceBytes(kDataInfo, info));
}

void TLabelData::compressLabels() {
    auto labels = labelList();
    for (int k = 0; k < labels->count(); ++k) {
        if (!labels->itemExists(k)) continue;
        const QByteArray bytes = labels->openItem(k, kReadMode)->readRest();
        const QByteArray packed = compressedLabelStream(bytes);
        // An item is rewritten only when compression changed its bytes.
        if (packed != bytes) labels->openItem(k, fmCreate)->writeBytes(packed);
    }
}

void TLabelData::finishSheetsForSaving() {
    const int current = currentSheet_;
    try {
        for (int sheet = 0; sheet < sheetCount(); ++sheet) {
            // Each sheet is made current so its paper is in memory, which writes back and reads
            // headers along the way. The original sheet is made current again on both success and
            // failure.
            setCurrentSheet(sheet);
            const int faces = paper_ ? paper_->getFaceCount() : 0;
            for (int face = 0; face < faces; ++face) updatePreview(face);
            compressLabels();
        }
    } catch (...) {
        setCurrentSheet(current);
        throw;
    }
    setCurrentSheet(current);
}

void TLabelData::saveToFile(const QString& fileName) {
    // The CSV link is cleared before the header is written, so it never reaches the file.
    csvFile_.clear();
    csvFieldName_ = false;
    writeSheetHeader();
    writeDataInfo();
    finishSheetsForSaving();
    // modified_ is cleared only after the container was saved; if saving throws, the document
    // stays modified.
    container_->saveTo(fileName);
    modified_ = false;
}

void TLabelData::readDataInfo() {
    TDataInfo info;
    readInto(readStream(*container_, kDataInfo), info);
    dataName_ = info.dataName();
    const int count = sheetCount();
    // A file with no sheets is a read error. A stored sheet number out of range is clamped, for
    // example 5 with three sheets gives 2.
    if (count == 0) stream_error::readError();
    currentSheet_ = std::clamp(info.currentSheetNo(), 0, count - 1);
    // Without a stored product record, the record already in place is kept.
    if (info.productInfo()) productInfo_->assign(*info.productInfo());
    lastPrint_ = info.lastPrint();
    lastSave_ = info.lastSave();
    openedAt_ = now();
    sheetMode_ = info.sheetMode();
}

void TLabelData::loadFromFile(const QString& fileName) {
    // Everything is read into a fresh document first and taken over only when all succeeded.
    std::unique_ptr<TLabelData> fresh(new TLabelData(nullptr, NoSheet{}));
    fresh->container_->loadFrom(fileName);
    fresh->sheets_ = std::make_unique<TDocStorageList>(*fresh->container_, kSheetList);
    // A file without a product record keeps the open one.
    fresh->productInfo_->assign(*productInfo_);
    fresh->readDataInfo();
    fresh->readSheetHeader();
    // A current sheet with no paper makes the file a read error.
    if (!fresh->paper_) stream_error::readError();
    const int faces = fresh->paper_->getFaceCount();
    // Example: a stored label number 7 on a four-face paper is clamped to 3.
    fresh->currentLabelNo_ = faces > 0 ? std::clamp(fresh->currentLabelNo_, 0, faces - 1) : 0;
    // Grid and guide come back disabled and hidden, whatever the file held.
    fresh->grid_->setEnabled(false);
    fresh->grid_->setVisible(false);
    fresh->guide_->setEnabled(false);
    fresh->guide_->setVisible(false);
    fresh->modified_ = false;
    // The old content moves into fresh and is destroyed with it when this function returns.
    swapContent(*fresh);
}

void TLabelData::swapContent(TLabelData& other) {
    using std::swap;
    swap(separatelyDesign_, other.separatelyDesign_);
    swap(currentLabelNo_, other.currentLabelNo_);
    swap(modified_, other.modified_);
    swap(currentSheet_, other.currentSheet_);
    swap(sheetName_, other.sheetName_);
    swap(sheetMode_, other.sheetMode_);
    swap(csvFile_, other.csvFile_);
    swap(csvFieldName_, other.csvFieldName_);
    swap(grid_, other.grid_);
    swap(guide_, other.guide_);
    swap(dataName_, other.dataName_);
    swap(lastPrint_, other.lastPrint_);
    swap(lastSave_, other.lastSave_);
    swap(openedAt_, other.openedAt_);
    swap(container_, other.container_);
    swap(sheets_, other.sheets_);
    swap(productInfo_, other.productInfo_);
    swap(paper_, other.paper_);
    swap(extraPaperInfo_, other.extraPaperInfo_);
    swap(imagePaperInfo_, other.imagePaperInfo_);
}

}  // namespace poremi
