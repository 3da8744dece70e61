/*
 * Moves one label face between a label document and a draw site. loadFaceOntoSite() clears the
 * site, adds the paper's template drawing for the face as disabled, unselectable objects on the
 * template layer, and then adds the face's own objects. storeSiteObjects() writes back every
 * collected object except those template copies and face objects. Objects placed on the site are
 * handed to it by releasing their owning pointers.
 */
#include "app/screens/face_site.h"

#include "app/screens/model/working_copy.h"
#include "document/model/draw_object.h"
#include "document/model/label_data.h"
#include "document/model/object_list.h"
#include "document/model/owned_object_list.h"
#include "edit/draw_site.h"
#include "merge/merge_run.h"
#include "objects/picture_face.h"
#include "paper/paper_info.h"
#include "print/print_paper_images.h"

#include <memory>

namespace poremi {

void freeSiteObjects(TDrawSite& site) {
    // Deletes from a local copy of the site's list that is taken before any object is destroyed.
    const std::vector<TDrawObject*> shown = site.drawObjects();
    for (TDrawObject* object : shown) delete object;
}

std::vector<TDrawObject*> makeTemplateObjects(const TLabelData& copy, int face, TDrawSite& site) {
    std::vector<TDrawObject*> made;
    const TPaperInfo* paper = copy.paper();
    // Without paper there is no template, and an empty list is returned.
    if (!paper) return made;
    PrintPaperImages images(copy.imagePaperInfo(), *paper);
    TDOList designs;
    images.addTo(face, designs);
    for (const TDrawObject* design : designs.items()) {
        std::unique_ptr<TDrawObject> shown = TDrawObject::clone(*design);
        shown->setEnabled(false);
        shown->setSelectable(false);
        shown->setLayerGroup(kPaperTemplateLayer);
        made.push_back(shown.get());
        // The site takes ownership. The returned raw pointers let the caller also register the
        // copies as draw objects.
        site.insertComponent(shown.release());
    }
    return made;
}

void loadFaceOntoSite(TLabelData& copy, TDrawSite& site) {
    const TPaperInfo* paper = copy.paper();
    const int face = clampedLabelNo(copy);
    // The logical size is the face's outer rect; with no paper an empty TRect is used.
    const TRect outer = paper ? paper->getFaceOuterRect(face) : TRect{};
    site.setLogSize(rectWidth(outer), rectHeight(outer));
    freeSiteObjects(site);
    if (paper && paper->getFaceCount() > 0) {
        // Template copies are added before the label's own objects.
        for (TDrawObject* design : makeTemplateObjects(copy, face, site)) site.addDrawObject(*design);
        OwnedObjectList objects;
        copy.loadLabelObjects(face, objects.list());
        // Numbers show the label being edited; merged values keep their design-time text.
        MergeRun(nullptr).applyRecord(objects.list(), face);
        // Each object goes to the site as a component and as a draw object. release() comes last
        // so the list stops owning it only after both calls.
        while (objects.count() > 0) {
            std::unique_ptr<TDrawObject> object = objects.takeFirst();
            site.insertComponent(object.get());
            site.addDrawObject(*object.release());
        }
    }
    // Loading is not an edit, so the modified flag is cleared after the objects go in.
    site.setModified(false);
    site.invalidateObjects();
}

void storeSiteObjects(const TDrawSite& site, TLabelData& document, int face) {
    TDOList objects;
    for (TDrawObject* object : site.collectObjects(false)) {
        // Template copies and face objects are left out of what is saved for the label.
        if (object->layerGroup() == kPaperTemplateLayer || dynamic_cast<TLOFace*>(object)) continue;
        objects.add(object);
    }
    document.saveLabelObjects(face, objects);
}

}  // namespace poremi
