/*
 * Describes the purpose classes to the component stream and carries out the list's lookup and
 * merge rules. Every path that replaces the list's content (assign, mergeFrom, loadFromStream)
 * ends in removeObsolete, which goes through the process-wide validator. While no validator is
 * installed, retired identifiers stay in the list. Streams carry the list inside a TPLStreamer
 * component, because the reader and writer handle components rather than bare collections.
 * mapPurposeId turns retired identifiers into their successors through the same validator.
 */
#include "paper/purpose.h"

#include "document/stream/class_declaration.h"
#include "document/stream/component_stream.h"
#include "document/stream/stream_error.h"

namespace poremi {
namespace {

// The pointer is a function-local static, so it reads nullptr until installPurposeValidator is
// called.
const TPurposeValidator*& installedValidator() {
    static const TPurposeValidator* validator = nullptr;
    return validator;
}

}  // namespace

const ClassInfo& TPurposeInfo::staticClassInfo() {
    static const ClassInfo info = describeClass<TPurposeInfo, TCollectionItem>("TPurposeInfo", [](auto& d) {
        d.string("ID", &TPurposeInfo::id, &TPurposeInfo::setId);
        d.string("DisplayName", &TPurposeInfo::displayName, &TPurposeInfo::setDisplayName);
        d.set("ShapeMask", &TPurposeInfo::shapeMask, &TPurposeInfo::setShapeMask, faceShapeNames());
    });
    return info;
}

const ClassInfo& TPurposeList::staticClassInfo() {
    static const ClassInfo info = describeClass<TPurposeList, TCollection>("TPurposeList");
    return info;
}

TPurposeInfo& TPurposeList::add(const QString& id, const QString& displayName, TFaceShapes mask) {
    TPurposeInfo& item = add();
    item.setId(id);
    item.setDisplayName(displayName);
    item.setShapeMask(mask);
    return item;
}

// The search runs from the last item back, so with duplicate IDs the later item is found. Case is
// ignored, so "cd" finds "CD".
qsizetype TPurposeList::indexOfId(const QString& id) const {
    for (qsizetype i = count() - 1; i >= 0; --i)
        if ((*this)[i].id().compare(id, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool TPurposeList::addIfMissing(const TPurposeInfo& item) {
    // The duplicate test goes through indexOfId, so "cdcover" is not added when "CDCover" is
    // present.
    if (indexOfId(item.id()) >= 0) return false;
    add().assign(item);
    return true;
}

bool TPurposeList::mergeFrom(const TPurposeList& other) {
    bool added = false;
    const TPurposeValidator* validator = purposeValidator();
    for (qsizetype i = 0; i < other.count(); ++i) {
        // An obsolete purpose would be removed again at once: it does not count as added.
        if (validator && validator->isObsolete(other[i].id())) continue;
        // addIfMissing stands first so that it runs for every item; written the other way round,
        // the || would skip it once added is true.
        added = addIfMissing(other[i]) || added;
    }
    // This runs over the whole list, so obsolete items already present before the merge are
    // removed too.
    removeObsolete();
    return added;
}

void TPurposeList::assign(const TPersistent& source) {
    // Assigning a list that holds "MO" yields one without it.
    TCollection::assign(source);
    removeObsolete();
}

void TPurposeList::loadDefaults() {
    clear();
    add(QStringLiteral("CD"), QStringLiteral("CD"), {fsDoughnut, fsEllipse});
    add(QStringLiteral("CDCover"), QStringLiteral("CDCover"), {fsRect, fsRoundRect});
    add(QStringLiteral("CDCaseTray"), QStringLiteral("CDCaseTray"), {fsRect, fsRoundRect});
    add(QStringLiteral("MOSquare"), QStringLiteral("MOSquare"), {fsRect, fsRoundRect});
    // The empty purpose has an empty ID, display name and mask, so it may be used with every
    // shape.
    add(QString(), QString(), {});
}

void TPurposeList::getDisplayNames(QStringList& names) const {
    // Names are appended without clearing names first, in list order.
    for (qsizetype i = 0; i < count(); ++i) names.append((*this)[i].displayName());
}

void TPurposeList::removeObsolete() {
    if (const TPurposeValidator* validator = purposeValidator()) validator->removeObsolete(*this);
}

void TPurposeList::loadFromStream(QIODevice& stream) {
    TPLStreamer streamer;
    ReadComponent(stream, streamer);
    // The base assign followed by removeObsolete gives the same result as this class's assign.
    TCollection::assign(streamer.list());
    removeObsolete();
}

void TPurposeList::saveToStream(QIODevice& stream) const {
    TPLStreamer streamer;
    // The qualified base assign copies the items without removeObsolete, so the stream holds
    // exactly this list's items.
    streamer.list().TCollection::assign(*this);
    WriteComponent(stream, streamer);
}

const ClassInfo& TPLStreamer::staticClassInfo() {
    static const ClassInfo info = describeClass<TPLStreamer, TComponent>("TPLStreamer", [](auto& d) {
        d.object("List", &TPLStreamer::list);
    });
    return info;
}

bool TCDLabelPurposeValidator::isObsolete(const QString& id) const {
    // The comparison is exact and case-sensitive, unlike indexOfId, so "mo" is not obsolete.
    return id == QLatin1String("MO") || id == QLatin1String("FD") || id == QLatin1String("CDCase");
}

QString TCDLabelPurposeValidator::mapId(const QString& id) const {
    if (id == QLatin1String("MO") || id == QLatin1String("FD")) return QStringLiteral("MOSquare");
    if (id == QLatin1String("CDCase")) return QStringLiteral("CDCaseTray");
    // Every other identifier comes back as given, whether or not it is known.
    return id;
}

void TCDLabelPurposeValidator::removeObsolete(TPurposeList& list) const {
    // The walk runs backwards so that removing item i does not shift the indexes still to be
    // visited.
    for (qsizetype i = list.count() - 1; i >= 0; --i)
        if (isObsolete(list[i].id())) list.remove(i);
}

// Only the pointer is stored; the caller keeps the validator alive while it is installed.
void installPurposeValidator(const TPurposeValidator* validator) { installedValidator() = validator; }

const TPurposeValidator* purposeValidator() { return installedValidator(); }

QString mapPurposeId(const QString& id) {
    const TPurposeValidator* validator = purposeValidator();
    return validator ? validator->mapId(id) : id;
}

}  // namespace poremi
