/*
 * Implements the read-only paper preview. A disabled TPaperSite draws a private clone of the given
 * paper, with faces made by the face maker on the background layer. setPaper then lays each face's
 * template designs on top as copies the preview owns in designs_, and each call first deletes the
 * previous copies.
 */
#include "paper/dialogs/paper_preview.h"

#include "document/model/draw_interfaces.h"
#include "document/model/draw_object.h"
#include "document/model/object_list.h"
#include "edit/paper_site.h"
#include "objects/picture_face.h"
#include "paper/database/extra_paper_info.h"
#include "paper/paper_info.h"
#include "print/print_paper_images.h"

namespace poremi {

PaperPreview::PaperPreview(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setBackgroundRole(QPalette::Mid);
    setAutoFillBackground(true);
    setMinimumSize(120, 150);
    site_ = new TPaperSite(editor_, this);
    site_->setObjectName(QStringLiteral("PaperView"));
    // Disabled so the view never takes input.
    site_->setEnabled(false);
    // The faces lie under the designs, which the face's white would otherwise hide.
    site_->setFaceMaker([](const TPaperInfo& paper, int index, const TPaperSite&) {
        auto face = std::make_unique<TLOFace>(nullptr, paper.getFaceInfo(index), index);
        face->setLayerGroup(kBackgroundLayer);
        face->setSelectable(false);
        return face;
    });
}

PaperPreview::~PaperPreview() {
    // The designs are deleted and the paper detached while the site still exists.
    clearDesigns();
    site_->setPaper(nullptr);
    // The site works within the preview's context, so it goes first.
    delete site_;
}

void PaperPreview::clearDesigns() {
    for (TDrawObject* design : designs_) delete design;
    designs_.clear();
}

void PaperPreview::setPaper(const TPaperInfo* paper, const TImagePaperInfo* designs) {
    clearDesigns();
    // The site draws this clone, so the caller's paper may change or go away afterwards.
    paper_ = paper ? paper->clone() : nullptr;
    site_->setPaper(paper_.get());
    site_->setVisible(paper_ != nullptr);
    if (!paper_ || !designs) return;
    // PrintPaperImages gives objects placed relative to their face. Moving them by the face's
    // outer corner puts them on the sheet; objects that are not IDOMovable stay where they were
    // placed.
    PrintPaperImages placed(*designs, *paper_);
    for (int face = 0; face < paper_->getFaceCount(); ++face) {
        TDOList objects;
        placed.addTo(face, objects);
        // Made relative to their face, as for printing.
        const TRect outer = paper_->getFaceOuterRect(face);
        for (const TDrawObject* object : objects.items()) {
            std::unique_ptr<TDrawObject> copy = TDrawObject::clone(*object);
            if (auto* movable = dynamic_cast<IDOMovable*>(copy.get())) movable->moveBy(outer.left, outer.top);
            copy->setLayerGroup(kPaperTemplateLayer);
            copy->setSelectable(false);
            copy->setEnabled(false);
            TDrawObject* shown = copy.release();
            site_->insertComponent(shown);
            site_->addDrawObject(*shown);
            designs_.push_back(shown);
        }
    }
    // Inserting the designs does not count as an edit of the site.
    site_->setModified(false);
    site_->invalidateObjects();
}

}  // namespace poremi
