/*
 * Moves a template label's objects onto a face of another document. loadTemplateObjects opens the
 * template document at the stored sheet and reads the label's objects and its outer rectangle.
 * fitObjectsToRect scales those objects from that rectangle's size to the target's.
 * placeTemplateOnFace joins these steps, then sizes backgrounds, refreshes product fields and
 * stores the result on the face. templateLabel reads the same document only for its name and face.
 */
#include "templates/template_placement.h"

#include "base/arithmetic.h"
#include "base/error.h"
#include "document/model/draw_interfaces.h"
#include "document/model/draw_object.h"
#include "document/model/label_data.h"
#include "document/model/owned_object_list.h"
#include "paper/paper_info.h"
#include "templates/template_list.h"

#include <QtCore/QFileInfo>

namespace poremi {

TRect loadTemplateObjects(const TTemplateInfo& info, OwnedObjectList& objects) {
    // A vanished file gives an empty rectangle, which placeTemplateOnFace takes as failure.
    if (!QFileInfo(info.fileName).isFile()) return {};
    TLabelData document(nullptr);
    document.loadFromFile(info.fileName);
    document.setCurrentSheet(info.sheetIndex);
    const TPaperInfo* paper = document.paper();
    // An out-of-range label index also gives an empty rectangle.
    if (!paper || info.labelIndex >= paper->getFaceCount()) return {};
    const TRect rect = paper->getFaceOuterRect(info.labelIndex);
    // A label with no stored objects leaves the list empty but still returns its rectangle.
    if (document.hasLabelData(info.labelIndex)) document.loadLabelObjects(info.labelIndex, objects.list());
    return rect;
}

TemplateLabel templateLabel(const TTemplateInfo& info) {
    TLabelData document(nullptr);
    document.loadFromFile(info.fileName);
    document.setCurrentSheet(info.sheetIndex);
    const TPaperInfo* paper = document.paper();
    if (!paper || info.labelIndex >= paper->getFaceCount()) throw Exception(QStringLiteral("テンプレートのラベルがありません"));
    return {document.dataName(), paper->getFaceInfo(info.labelIndex).atOrigin()};
}

void fitObjectsToRect(const TDOList& objects, const TRect& source, const TRect& target) {
    const int sourceWidth = rectWidth(source);
    const int sourceHeight = rectHeight(source);
    const int targetWidth = rectWidth(target);
    const int targetHeight = rectHeight(target);
    if ((sourceWidth == targetWidth && sourceHeight == targetHeight) || sourceWidth == 0 || sourceHeight == 0) return;
    for (TDrawObject* object : objects.items()) {
        auto* movable = dynamic_cast<IDOMovable*>(object);
        if (!movable) continue;
        const TRect bounds = movable->getBounds();
        // Example: with source 1000 by 500 and target 1200 by 500, bounds with left 100 and right
        // 300 become 120 and 360, so the new width is 240; the vertical values stay the same.
        const int left = mulDiv(bounds.left, targetWidth, sourceWidth);
        const int top = mulDiv(bounds.top, targetHeight, sourceHeight);
        const int right = mulDiv(bounds.right, targetWidth, sourceWidth);
        const int bottom = mulDiv(bounds.bottom, targetHeight, sourceHeight);
        movable->setExtent(right - left, bottom - top);
        // The bounds are read again after resizing, and the move takes their top-left to the
        // scaled corner, whatever the resize did to it.
        const TRect resized = movable->getBounds();
        movable->moveBy(left - resized.left, top - resized.top);
    }
}

bool placeTemplateOnFace(TLabelData& document, int face, const TTemplateInfo& info) {
    OwnedObjectList objects;
    const TRect source = loadTemplateObjects(info, objects);
    if (source.isEmpty()) return false;
    const TRect target = document.paper()->getFaceOuterRect(face);
    fitObjectsToRect(objects.list(), source, target);
    for (TDrawObject* object : objects.items()) {
        // Backgrounds are set to the face's own size instead of keeping their scaled size.
        if (auto* background = dynamic_cast<IDOFaceBackground*>(object)) {
            background->setWidth(rectWidth(target));
            background->setHeight(rectHeight(target));
        }
        if (auto* field = dynamic_cast<IDOProductField*>(object)) {
            // Records 0, 1 and 2 receive the product info and the two creator infos, in that
            // order.
            field->applyRecord(0, document.productInfo());
            field->applyRecord(1, document.creatorInfoJ());
            field->applyRecord(2, document.creatorInfoE());
        }
    }
    // Loaded back to front, stored front to back.
    objects.list().reverse();
    document.saveLabelObjects(face, objects.list());
    return true;
}

}  // namespace poremi
