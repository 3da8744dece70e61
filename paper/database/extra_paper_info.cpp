/*
 * Declares the stream properties of three record classes and implements their copying, comparison
 * and the serialization of image records' per-face object lists. TExtraPaperInfo compares records
 * by their stream bytes and clones through its class info, so the copy has the object's own class.
 * TImagePaperInfo keeps one object list per face; each list is written as a little-endian 32-bit
 * count followed by each object's component stream and read back the same way.
 */
#include "paper/database/extra_paper_info.h"

#include "document/container/numbered_name.h"
#include "document/stream/class_declaration.h"
#include "document/stream/component_stream.h"
#include "document/stream/stream_error.h"
#include "paper/database/paper_store.h"
#include "paper/paper_info.h"

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>

namespace poremi {

// ---- TExtraPaperInfo

const ClassInfo& TExtraPaperInfo::staticClassInfo() {
    static const ClassInfo info = describeClass<TExtraPaperInfo, TComponent>("TExtraPaperInfo", [](auto& d) {
        d.string("PaperName", &TExtraPaperInfo::paperName, &TExtraPaperInfo::setPaperName);
    });
    return info;
}

bool TExtraPaperInfo::sameAs(const TExtraPaperInfo& other) const { return contentBytes() == other.contentBytes(); }

QByteArray TExtraPaperInfo::contentBytes() const { return componentStreamBytes(*this); }

// Created through classInfo(), so a TImagePaperInfo clones as a TImagePaperInfo, then filled by
// assign.
std::unique_ptr<TExtraPaperInfo> TExtraPaperInfo::clone() const {
    std::unique_ptr<TPersistent> made = classInfo().create();
    auto* record = dynamic_cast<TExtraPaperInfo*>(made.get());
    if (!record) stream_error::invalidCast();
    made.release();
    std::unique_ptr<TExtraPaperInfo> copy(record);
    copy->assign(*this);
    return copy;
}

// ---- TExPaperInfo

const ClassInfo& TExPaperInfo::staticClassInfo() {
    static const ClassInfo info = describeClass<TExPaperInfo, TExtraPaperInfo>("TExPaperInfo", [](auto& d) {
        d.string("Purpose", &TExPaperInfo::purpose, &TExPaperInfo::setPurpose);
        d.string("Company", &TExPaperInfo::company, &TExPaperInfo::setCompany);
        d.integer("RoundSize", &TExPaperInfo::roundSize, &TExPaperInfo::setRoundSize);
    });
    return info;
}

// ---- TImagePaperInfo

const ClassInfo& TImagePaperInfo::staticClassInfo() {
    static const ClassInfo info = describeClass<TImagePaperInfo, TExtraPaperInfo>("TImagePaperInfo", [](auto& d) {
        d.boolean("SeparatelyDesign", &TImagePaperInfo::separatelyDesign, &TImagePaperInfo::setSeparatelyDesign);
        d.integer("LabelCount", &TImagePaperInfo::labelCount, &TImagePaperInfo::setLabelCount);
    });
    return info;
}

TImagePaperInfo::TImagePaperInfo(TComponent* owner) : TExtraPaperInfo(owner) {}

TImagePaperInfo::~TImagePaperInfo() = default;

// An out-of-range face gives an empty list; the pointers stay owned by faces_.
std::vector<const TComponent*> TImagePaperInfo::objects(int face) const {
    std::vector<const TComponent*> list;
    if (face < 0 || face >= faceListCount()) return list;
    for (const auto& object : faces_[std::size_t(face)]) list.push_back(object.get());
    return list;
}

// A deep copy made by writing the face list and reading it back.
TImagePaperInfo::Objects TImagePaperInfo::copyOfObjects(int face) const { return readFaceList(faceListBytes(face)); }

void TImagePaperInfo::setObjects(int face, Objects objects) {
    if (face < 0) return;
    // Setting face 4 when faces 0 and 1 exist makes five lists, with 2 and 3 empty.
    if (face >= faceListCount()) faces_.resize(std::size_t(face) + 1);
    faces_[std::size_t(face)] = std::move(objects);
}

QByteArray TImagePaperInfo::faceListBytes(int face) const {
    const std::vector<const TComponent*> list = objects(face);
    // Two objects give the bytes 02 00 00 00 followed by their streams; an out-of-range face gives
    // only four zero bytes.
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(qint32(list.size()), bytes.data());
    for (const TComponent* object : list) bytes += componentStreamBytes(*object);
    return bytes;
}

TImagePaperInfo::Objects TImagePaperInfo::readFaceList(const QByteArray& bytes) {
    // Fewer than four bytes cannot hold the count.
    if (bytes.size() < 4) stream_error::readError();
    const qint32 count = qFromLittleEndian<qint32>(bytes.constData());
    if (count < 0) stream_error::invalidFormat();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(4);
    Objects objects;
    // Every object takes bytes of its own, so a hostile count ends at the end of the stream.
    for (qint32 i = 0; i < count; ++i) {
        // Running out of bytes before count objects have been read is a read error.
        if (buffer.atEnd()) stream_error::readError();
        objects.push_back(ReadComponent(buffer));
    }
    return objects;
}

// Face 0 is stored under number 1, face 2 under number 3.
QString TImagePaperInfo::faceStreamName(int face) { return numberedItemName(quint32(face) + 1); }

int TImagePaperInfo::faceOfStreamName(const QString& name) {
    const quint32 number = numberedItemNumber(name);
    // Number 0 or one above kMaxFaceCount marks a stream that holds no face.
    if (number == 0 || number > quint32(TPaperInfo::kMaxFaceCount)) return -1;
    return int(number) - 1;
}

// A record with no faces, or only empty ones, counts as empty, and save then only deletes.
bool TImagePaperInfo::isEmpty() const {
    for (const Objects& face : faces_)
        if (!face.empty()) return false;
    return true;
}

void TImagePaperInfo::assign(const TPersistent& source) {
    TExtraPaperInfo::assign(source);
    const auto* other = dynamic_cast<const TImagePaperInfo*>(&source);
    // Assigning to itself or from another class copies the base properties only.
    if (!other || other == this) return;
    std::vector<Objects> copies;
    // The copies are built apart and then moved in, so faces_ is replaced in one step.
    for (int face = 0; face < other->faceListCount(); ++face) copies.push_back(other->copyOfObjects(face));
    faces_ = std::move(copies);
}

QByteArray TImagePaperInfo::contentBytes() const {
    QByteArray bytes = TExtraPaperInfo::contentBytes();
    // The face lists follow the properties, so records with equal properties but different designs
    // differ.
    for (int face = 0; face < faceListCount(); ++face) bytes += faceListBytes(face);
    return bytes;
}

}  // namespace poremi
