/*
 * Copies, cuts, pastes, drags and deletes one face's design on the current sheet, asking the user
 * through a LabelQuestion callback. A copy goes to the clipboard as an object list under
 * kSheetLabelMimeType, and the first object's name carries the source face size. Paste and drag
 * compare that size with the target face within kSizeTolerance before writing. Writes go through
 * saveLabelObjects and removals through deleteLabel of TLabelData.
 */
#include "document/model/label_transfer.h"

#include "document/model/draw_object.h"
#include "document/model/label_data.h"
#include "document/model/object_placement.h"
#include "document/model/owned_object_list.h"
#include "paper/paper_info.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtCore/QRegularExpression>

#include <cstdlib>

namespace poremi {

namespace {

constexpr int kSizeTolerance = 20;  // 2 mm

// The document must have a paper, since paper() is dereferenced.
QSize faceSize(const TLabelData& data, int face) {
    const TRect rect = data.paper()->getFaceInfo(face).faceRect;
    return {rectWidth(rect), rectHeight(rect)};
}

// The face's objects front to back, as the site holds them.
OwnedObjectList loadFrontToBack(TLabelData& data, int face) {
    OwnedObjectList objects;
    data.loadLabelObjects(face, objects.list());
    // loadLabelObjects appends bottom first, so reversing gives the front-to-back order that
    // saveLabelObjects takes.
    objects.list().reverse();
    return objects;
}

// Eight uppercase hexadecimal digits, for example 1000 gives "000003E8".
QString hex8(int value) { return QStringLiteral("%1").arg(quint32(value), 8, 16, QLatin1Char('0')).toUpper(); }

}  // namespace

QString labelSizeDiffersQuestion() {
    return QStringLiteral("複写先のラベルサイズが異なっています。\r\nデータの位置関係が変わりますが複写しますか？");
}

QString labelReplaceQuestion() {
    return QStringLiteral("複写先ラベルのデータを削除してから複写します。\r\n複写してもよろしいですか？");
}

QString labelDeleteQuestion() { return QStringLiteral("指定されたラベルのデータを削除します。よろしいですか？"); }

std::unique_ptr<QMimeData> copyLabel(TLabelData& data, int face) {
    const OwnedObjectList read = loadFrontToBack(data, face);
    TDOList kept;
    for (TDrawObject* object : read.items()) {
        // Template images and face outlines belong to the screen, not to the design.
        if (object->layerGroup() == kPaperTemplateLayer || object->className() == QLatin1String("TLOFace")) continue;
        kept.add(object);
    }
    // A face with only screen objects, or none, gives no clipboard data.
    if (kept.count() == 0) return nullptr;
    const QSize size = faceSize(data, face);
    // For a face 800 wide and 500 high the name becomes "Size00000320000001F4".
    kept.item(0)->setName(QStringLiteral("Size") + hex8(size.width()) + hex8(size.height()));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    kept.writeTo(buffer);
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QString::fromLatin1(kSheetLabelMimeType), bytes);
    return mime;
}

std::optional<QSize> labelClipSize(const QString& firstObjectName) {
    // Any other name, including an empty one, gives no size, which confirmLabelCopy treats as a
    // different size.
    static const QRegularExpression pattern(QStringLiteral("^Size([0-9A-Fa-f]{8})([0-9A-Fa-f]{8})$"));
    const QRegularExpressionMatch match = pattern.match(firstObjectName);
    if (!match.hasMatch()) return std::nullopt;
    // Eight hexadecimal digits are a signed 32-bit number.
    return QSize(int(match.captured(1).toUInt(nullptr, 16)), int(match.captured(2).toUInt(nullptr, 16)));
}

bool confirmLabelCopy(TLabelData& data, int target, std::optional<QSize> source, const LabelQuestion& ask) {
    const QSize size = faceSize(data, target);
    // The size question is asked when the source size is unknown or either side differs by more
    // than 20. For example, a width of 800 against 825 asks, and 800 against 815 does not. The
    // qint64 arithmetic keeps the subtraction from overflowing.
    if (!source || std::abs(qint64(size.width()) - source->width()) > kSizeTolerance ||
        std::abs(qint64(size.height()) - source->height()) > kSizeTolerance)
        return ask(labelSizeDiffersQuestion());
    // The replace question is asked only when the sizes match. A yes to the size question goes
    // ahead even over an existing design.
    if (data.hasLabelData(target)) return ask(labelReplaceQuestion());
    return true;
}

bool pasteLabel(TLabelData& data, int face, const QMimeData& clip, const LabelQuestion& ask) {
    QByteArray bytes = clip.data(QString::fromLatin1(kSheetLabelMimeType));
    if (bytes.isEmpty()) return false;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    OwnedObjectList pasted;
    pasted.list().readFrom(buffer);
    if (pasted.count() == 0) return false;
    TDrawObject& first = *pasted.item(0);
    const std::optional<QSize> source = labelClipSize(first.name());
    const TRect outer = data.paper()->getFaceInfo(face).outerRect();
    // Objects are moved onto the target's outer rectangle, taken at the origin, before the user is
    // asked.
    keepObjectsOnFace(pasted.items(), {0, 0, rectWidth(outer), rectHeight(outer)});
    if (!confirmLabelCopy(data, face, source, ask)) return false;
    // The size tag is cleared so it is not stored in the design.
    first.setName(QString());
    data.saveLabelObjects(face, pasted.list());
    return true;
}

bool dragLabel(TLabelData& data, int source, int target, bool move, const LabelQuestion& ask) {
    // Faces served by one design, or a source without a design, leave nothing to drag.
    if (data.sameLabelData(source, target) || !data.hasLabelData(source)) return false;
    if (!confirmLabelCopy(data, target, faceSize(data, source), ask)) return false;
    const OwnedObjectList objects = loadFrontToBack(data, source);
    if (objects.count() == 0) return false;
    data.saveLabelObjects(target, objects.list());
    // The source is deleted only after the target has been written.
    if (move) data.deleteLabel(source);
    return true;
}

bool deleteLabel(TLabelData& data, int face, const LabelQuestion& ask) {
    if (!ask(labelDeleteQuestion())) return false;
    data.deleteLabel(face);
    return true;
}

std::unique_ptr<QMimeData> cutLabel(TLabelData& data, int face, const LabelQuestion& ask) {
    if (!ask(labelDeleteQuestion())) return nullptr;
    // The face is deleted even when copyLabel returns null.
    std::unique_ptr<QMimeData> clip = copyLabel(data, face);
    data.deleteLabel(face);
    return clip;
}

}  // namespace poremi
