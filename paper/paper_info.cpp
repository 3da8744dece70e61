/*
 * Implements the stream descriptions and face geometry of the paper classes. Each class registers
 * its streamed properties, in order, through describeClass. The matrix and free papers answer face
 * count, rectangles and face fields through virtual getters, which TPaperInfo combines into outer
 * rectangles, turned face descriptions and the outside and overlap checks. FaceFields adds the
 * legacy FaceType and CutCenter properties to the matrix paper and to each free face item. Sizes
 * are kept physically; landscape only changes which field Width and Height read and write, and how
 * rectangles are turned.
 */
#include "paper/paper_info.h"

#include "document/stream/class_declaration.h"
#include "document/stream/stream_error.h"
#include "document/stream/value_reader.h"
#include "document/stream/value_writer.h"

#include <algorithm>
#include <limits>

namespace poremi {
namespace {

// Clamps a 64-bit result into int32 range so a huge offset or count from a stream gives the
// nearest int instead of wrapping; e.g. 3,000,000,000 becomes 2,147,483,647 and -3,000,000,000
// becomes -2,147,483,648.
std::int32_t saturate(std::int64_t v) {
    return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max()));
}

// The face fields every face description shares, declared for class T whose getters and
// setters forward to them.
template <class T, class D>
void declareFaceFields(D& d) {
    d.integer("FaceMargin", &T::faceMargin, &T::setFaceMargin);
    d.enumeration("FaceShape", &T::faceShape, &T::setFaceShape, faceShapeNames());
    d.string("FacePurpose", &T::facePurpose, &T::setFacePurpose);
}

// The hole is streamed as two integers only when holeSidesDiffer is true; equal sides go through
// FaceFields' single CutCenter property instead. The defaults make an absent property read back as
// the standard corner and hole size.
template <class T, class D>
void declareHoleAndCorners(D& d, bool (T::*holeSidesDiffer)() const) {
    d.integer("RoundSize", &T::roundSize, &T::setRoundSize).defaultValue(TFaceInfo::kDefaultRoundSize);
    d.enumeration("CenterShape", &T::centerShape, &T::setCenterShape, centerShapeNames()).defaultValue(csEllipse);
    d.integer("CutCenterWidth", &T::cutCenterWidth, &T::setCutCenterWidth)
        .defaultValue(TFaceInfo::kDefaultCutCenterSize)
        .stored(holeSidesDiffer);
    d.integer("CutCenterHeight", &T::cutCenterHeight, &T::setCutCenterHeight)
        .defaultValue(TFaceInfo::kDefaultCutCenterSize)
        .stored(holeSidesDiffer);
}

}  // namespace

// ---- TPaperInfo

const ClassInfo& TPaperInfo::staticClassInfo() {
    static const ClassInfo info = describeClass<TPaperInfo, TComponent>("TPaperInfo", [](auto& d) {
        // Landscape comes first so that Width and Height are read in the stream's orientation.
        d.boolean("Landscape", &TPaperInfo::landscape, &TPaperInfo::setLandscape);
        d.integer("Width", &TPaperInfo::width, &TPaperInfo::setWidth);
        d.integer("Height", &TPaperInfo::height, &TPaperInfo::setHeight);
        d.string("PaperName", &TPaperInfo::paperName, &TPaperInfo::setPaperName);
        d.string("GroupName", &TPaperInfo::groupName, &TPaperInfo::setGroupName);
        d.boolean("ReadOnly", &TPaperInfo::readOnly, &TPaperInfo::setReadOnly);
        // PurposeList is written only when storePurposeList is set; the cast picks the non-const
        // overload, which the object declaration needs to read into the list.
        d.object("PurposeList", static_cast<TPurposeList& (TPaperInfo::*)()>(&TPaperInfo::purposeList))
            .stored(&TPaperInfo::storePurposeList);
    });
    return info;
}

TPaperInfo::TPaperInfo(TComponent* owner) : TComponent(owner) {}

void TPaperInfo::setPhysicalSize(int width, int height) {
    physicalWidth_ = width;
    physicalHeight_ = height;
}

TRect TPaperInfo::rotateRect(const TRect& r) const {
    // Turns a portrait rectangle a quarter turn using the physical width. With physical width 210,
    // left 10, top 20, right 60, bottom 50 becomes left 20, top 150, right 50, bottom 200.
    return {r.top, physicalWidth_ - r.right, r.bottom, physicalWidth_ - r.left};
}

TRect TPaperInfo::getFaceOuterRect(int i) const {
    const int margin = getFaceMargin(i);
    // The margin is added on every side before turning, so it lies around the face in both
    // orientations.
    const TRect outer = inflateRect(getFaceRect(i), margin, margin);
    return landscape_ ? rotateRect(outer) : outer;
}

TFaceInfo TPaperInfo::getFaceInfo(int i) const {
    TFaceInfo info;
    info.faceMargin = getFaceMargin(i);
    info.faceRect = getFaceRect(i);
    info.faceShape = getFaceShape(i);
    info.facePurpose = getFacePurpose(i);
    info.centerShape = getCenterShape(i);
    info.roundSize = getRoundSize(i);
    const QSize hole = getCutCenterSize(i);
    info.cutCenterWidth = hole.width();
    info.cutCenterHeight = hole.height();
    // Width and height of the hole swap together with the rectangle, so a hole wider than tall
    // stays wider across the face's own long side.
    if (landscape_) {
        info.faceRect = rotateRect(info.faceRect);
        std::swap(info.cutCenterWidth, info.cutCenterHeight);
    }
    return info;
}

int TPaperInfo::findFaceOutsidePaper() const {
    // Compared in the sheet's orientation, matching getFaceOuterRect, which is already turned in
    // landscape; the strict comparisons let an edge lying on the sheet edge count as inside.
    const TRect sheet{0, 0, width(), height()};
    for (int i = 0; i < getFaceCount(); ++i) {
        const TRect outer = getFaceOuterRect(i);
        if (outer.left < sheet.left || outer.top < sheet.top || outer.right > sheet.right || outer.bottom > sheet.bottom)
            return i;
    }
    return -1;
}

int TPaperInfo::findOverlappingFace() const {
    // Every face is collected in the sheet's orientation, and the pairwise test is left to the
    // free findOverlappingFace over TFaceInfo.
    std::vector<TFaceInfo> faces;
    faces.reserve(std::size_t(getFaceCount()));
    for (int i = 0; i < getFaceCount(); ++i) faces.push_back(getFaceInfo(i));
    return poremi::findOverlappingFace(faces);
}

// Copies the description as given; no turning is done here, so the caller supplies the orientation
// the item is stored in.
void TPaperInfo::setFaceItemFromInfo(TFaceItem& item, const TFaceInfo& info) {
    item.setFaceMargin(info.faceMargin);
    item.setFaceRect(info.faceRect);
    item.setFaceShape(info.faceShape);
    item.setFacePurpose(info.facePurpose);
    item.setCenterShape(info.centerShape);
    item.setCutCenterWidth(info.cutCenterWidth);
    item.setCutCenterHeight(info.cutCenterHeight);
    item.setRoundSize(info.roundSize);
}

// A source that is not a paper throws through invalidCast. The physical fields are copied together
// with landscape_, so width() and height() read the same as on the source.
void TPaperInfo::assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TPaperInfo*>(&source);
    if (!other) stream_error::invalidCast();
    physicalWidth_ = other->physicalWidth_;
    physicalHeight_ = other->physicalHeight_;
    paperName_ = other->paperName_;
    groupName_ = other->groupName_;
    readOnly_ = other->readOnly_;
    landscape_ = other->landscape_;
    purposeList_.assign(other->purposeList_);
}

std::unique_ptr<TPaperInfo> TPaperInfo::clone() const {
    // create makes an object of this object's own class; ownership moves to the TPaperInfo pointer
    // only after the cast succeeds, so when invalidCast throws, made still frees the object.
    std::unique_ptr<TPersistent> made = classInfo().create();
    auto* paper = dynamic_cast<TPaperInfo*>(made.get());
    if (!paper) stream_error::invalidCast();
    made.release();
    std::unique_ptr<TPaperInfo> copy(paper);
    copy->assign(*this);
    return copy;
}

// ---- shared face fields

void FaceFields::defineLegacyProperties(TFiler& filer) {
    // FaceType is read-only: the writer does nothing and it is never stored. The value is clamped
    // to -1..1000 before setLegacyFaceType turns it into shape and purpose.
    filer.defineProperty(
        QStringLiteral("FaceType"),
        [this](ValueReader& reader) {
            TFaceInfo legacy;
            legacy.setLegacyFaceType(int(std::clamp<qint64>(reader.readInteger(), -1, 1000)));
            faceShape = legacy.faceShape;
            facePurpose = legacy.facePurpose;
        },
        [](ValueWriter&) {}, false);
    // CutCenter gives one size to both hole sides, and 0 reads as the default size. It is written
    // only when the sides are equal and not the default, so a default hole writes nothing and an
    // uneven one goes through CutCenterWidth and CutCenterHeight.
    filer.defineProperty(
        QStringLiteral("CutCenter"),
        [this](ValueReader& reader) {
            const int size = saturate(reader.readInteger());
            cutCenterWidth = cutCenterHeight = size == 0 ? TFaceInfo::kDefaultCutCenterSize : size;
        },
        [this](ValueWriter& writer) { writer.writeInteger(cutCenterWidth); },
        !holeSidesDiffer() && cutCenterWidth != TFaceInfo::kDefaultCutCenterSize);
}

// ---- TMatrixPaperInfo

const ClassInfo& TMatrixPaperInfo::staticClassInfo() {
    // The face fields are declared one by one here in the order shape, purpose, margin, not
    // through declareFaceFields, which puts the margin first.
    static const ClassInfo info = describeClass<TMatrixPaperInfo, TPaperInfo>("TMatrixPaperInfo", [](auto& d) {
        using T = TMatrixPaperInfo;
        d.integer("TopOffset", &T::topOffset, &T::setTopOffset);
        d.integer("LeftOffset", &T::leftOffset, &T::setLeftOffset);
        d.integer("BottomMargin", &T::bottomMargin, &T::setBottomMargin);
        d.integer("RightMargin", &T::rightMargin, &T::setRightMargin);
        d.integer("FaceWidth", &T::faceWidth, &T::setFaceWidth);
        d.integer("FaceHeight", &T::faceHeight, &T::setFaceHeight);
        d.integer("FaceCountX", &T::faceCountX, &T::setFaceCountX);
        d.integer("FaceCountY", &T::faceCountY, &T::setFaceCountY);
        d.enumeration("FaceShape", &T::faceShape, &T::setFaceShape, faceShapeNames());
        d.string("FacePurpose", &T::facePurpose, &T::setFacePurpose);
        d.integer("FaceMargin", &T::faceMargin, &T::setFaceMargin);
        declareHoleAndCorners<T>(d, &T::holeSidesDiffer);
    });
    return info;
}

int TMatrixPaperInfo::getFaceCount() const {
    // The product is taken in 64 bits and capped, so 100000 × 100000 gives kMaxFaceCount instead
    // of overflowing int.
    if (faceCountX_ <= 0 || faceCountY_ <= 0) return 0;
    return int(std::min<std::int64_t>(std::int64_t(faceCountX_) * faceCountY_, kMaxFaceCount));
}

QString TMatrixPaperInfo::getFacePurpose(int) const { return mapPurposeId(face_.facePurpose); }

TRect TMatrixPaperInfo::getFaceRect(int i) const {
    // Guards the division and remainder below against a zero column count.
    if (faceCountX_ <= 0) return {};
    // Row-major: with faceCountX 3, face 4 is column 1, row 1; with faceWidth 50, rightMargin 5
    // and leftOffset 10 its left is 1 × 55 + 10 = 65.
    const std::int64_t column = i % faceCountX_, row = i / faceCountX_;
    const std::int64_t left = column * (std::int64_t(faceWidth_) + rightMargin_) + leftOffset_;
    const std::int64_t top = row * (std::int64_t(faceHeight_) + bottomMargin_) + topOffset_;
    return {saturate(left), saturate(top), saturate(left + faceWidth_), saturate(top + faceHeight_)};
}

void TMatrixPaperInfo::defineProperties(TFiler& filer) {
    // Base properties come first, then the legacy FaceType and CutCenter of the shared face
    // fields.
    TPaperInfo::defineProperties(filer);
    face_.defineLegacyProperties(filer);
}

// The base assign throws for a non-paper; a paper of another class gets only the base fields and
// returns here.
void TMatrixPaperInfo::assign(const TPersistent& source) {
    TPaperInfo::assign(source);
    const auto* other = dynamic_cast<const TMatrixPaperInfo*>(&source);
    if (!other) return;
    leftOffset_ = other->leftOffset_;
    topOffset_ = other->topOffset_;
    rightMargin_ = other->rightMargin_;
    bottomMargin_ = other->bottomMargin_;
    faceWidth_ = other->faceWidth_;
    faceHeight_ = other->faceHeight_;
    faceCountX_ = other->faceCountX_;
    faceCountY_ = other->faceCountY_;
    face_ = other->face_;
}

// ---- TFaceItem, TFaces

const ClassInfo& TFaceItem::staticClassInfo() {
    static const ClassInfo info = describeClass<TFaceItem, TCollectionItem>("TFaceItem", [](auto& d) {
        using T = TFaceItem;
        d.integer("Left", &T::left, &T::setLeft);
        d.integer("Top", &T::top, &T::setTop);
        d.integer("Width", &T::width, &T::setWidth);
        d.integer("Height", &T::height, &T::setHeight);
        declareFaceFields<T>(d);
        declareHoleAndCorners<T>(d, &T::holeSidesDiffer);
    });
    return info;
}

void TFaceItem::defineProperties(TFiler& filer) {
    TCollectionItem::defineProperties(filer);
    face_.defineLegacyProperties(filer);
}

const ClassInfo& TFaces::staticClassInfo() {
    static const ClassInfo info = describeClass<TFaces, TCollection>("TFaces");
    return info;
}

// ---- TFreePaperInfo

const ClassInfo& TFreePaperInfo::staticClassInfo() {
    static const ClassInfo info = describeClass<TFreePaperInfo, TPaperInfo>("TFreePaperInfo", [](auto& d) {
        d.object("Faces", static_cast<TFaces& (TFreePaperInfo::*)()>(&TFreePaperInfo::faces));
    });
    return info;
}

// The collection may hold more items than are served; indexes past the cap are never reported.
int TFreePaperInfo::getFaceCount() const { return int(std::min<qsizetype>(faces_.count(), kMaxFaceCount)); }

// Like the matrix paper, the stored purpose is passed through mapPurposeId, so old identifiers
// come back mapped.
QString TFreePaperInfo::getFacePurpose(int i) const { return mapPurposeId(faces_[i].facePurpose()); }

QSize TFreePaperInfo::getCutCenterSize(int i) const {
    return {faces_[i].cutCenterWidth(), faces_[i].cutCenterHeight()};
}

void TFreePaperInfo::assign(const TPersistent& source) {
    TPaperInfo::assign(source);
    if (const auto* other = dynamic_cast<const TFreePaperInfo*>(&source)) faces_.assign(other->faces_);
}

}  // namespace poremi
