#pragma once
// A template's objects taken out of its document and laid onto another label: every movable
// object's rectangle is mapped proportionally from the template's label to the target, the
// two axes scaled independently.

#include "paper/face_info.h"
#include "render/geometry/rect.h"

#include <QtCore/QString>

namespace poremi {

class OwnedObjectList;
class TDOList;
class TLabelData;
struct TTemplateInfo;

// Appends the template label's objects bottom first and gives the label's rectangle (the face
// with its bleed, as its objects are kept); an empty rectangle and no objects when the file is
// gone. A file that does not read as a document fails with the document's error.
TRect loadTemplateObjects(const TTemplateInfo& info, OwnedObjectList& objects);

// What a template is: the name its document carries and its label's face, moved so that the
// outer rectangle's top-left is the origin, as the template's objects are kept. A file that does
// not read as a document fails with the document's error.
struct TemplateLabel {
    QString name;
    TFaceInfo face;
};
TemplateLabel templateLabel(const TTemplateInfo& info);

// Both rectangles are taken at the origin; every corner of a movable object goes to
// (MulDiv(x, target width, source width), MulDiv(y, target height, source height)). Equal
// sizes (and an empty source) leave the objects as they are.
void fitObjectsToRect(const TDOList& objects, const TRect& source, const TRect& target);

// Makes the template the face's design, replacing what the face had: the objects fitted to the
// face, backgrounds sized to it, texts bound to the document's product or creator records
// refreshed. False, and the face untouched, when the template's file is gone.
bool placeTemplateOnFace(TLabelData& document, int face, const TTemplateInfo& info);

}  // namespace poremi
