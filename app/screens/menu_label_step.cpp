/*
 * Snapshots the designs of chosen faces out of a sheet's label data and writes them back, so that
 * a menu-screen label operation becomes one undoable step. A snapshot is taken before and after
 * the operation, and MenuLabelAction passes the before or after snapshot to the screen's restore
 * callback on undo or redo.
 */
#include "app/screens/menu_label_step.h"

#include "document/model/draw_object.h"
#include "document/model/label_data.h"
#include "document/model/owned_object_list.h"

#include <algorithm>

namespace poremi {

FaceDesigns::FaceDesigns(TLabelData& data, const std::vector<int>& faces) {
    for (int face : faces) {
        // A face listed twice is kept only once: faces {2, 2} give one design for face 2.
        if (std::ranges::any_of(designs_, [face](const Design& kept) { return kept.face == face; })) continue;
        // Whether the face had a design is recorded, so that restoring can empty a face that had
        // none.
        Design design{face, data.hasLabelData(face), {}};
        if (design.present) {
            OwnedObjectList read;
            data.loadLabelObjects(face, read.list());
            // The stream gives them back to front.
            read.list().reverse();
            while (read.count() > 0) design.frontToBack.push_back(read.takeFirst());
        }
        designs_.push_back(std::move(design));
    }
}

FaceDesigns::~FaceDesigns() = default;

void FaceDesigns::restoreTo(TLabelData& data) const {
    for (const Design& design : designs_) {
        // A face that had no design when the snapshot was taken loses whatever it holds now.
        if (!design.present) {
            data.deleteLabel(design.face);
            continue;
        }
        // restoreTo is const, so the same snapshot can be written back on every undo or redo.
        TDOList list;
        for (const auto& object : design.frontToBack) list.add(object.get());
        data.saveLabelObjects(design.face, list);
    }
}

MenuLabelAction::MenuLabelAction(std::unique_ptr<FaceDesigns> before, std::unique_ptr<FaceDesigns> after, Restore restore)
    : before_(std::move(before)), after_(std::move(after)), restore_(std::move(restore)) {}

void MenuLabelAction::undo() { restore_(*before_); }

void MenuLabelAction::redo() { restore_(*after_); }

}  // namespace poremi
