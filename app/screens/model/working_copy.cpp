#include "app/screens/model/working_copy.h"

#include "document/model/label_data.h"
#include "document/model/owned_object_list.h"
#include "paper/database/extra_paper_info.h"
#include "paper/paper_info.h"

#include <algorithm>

namespace poremi {
namespace {

void copySheet(const TLabelData& from, TLabelData& to) {
    if (const TPaperInfo* paper = from.paper()) to.setPaper(*paper);
    to.setSeparatelyDesign(from.separatelyDesign());
    to.setCurrentLabelNo(clampedLabelNo(from));
    to.setExtraPaperInfo(&from.extraPaperInfo());
    to.setImagePaperInfo(&from.imagePaperInfo());
}

}  // namespace

int clampedLabelNo(const TLabelData& data) {
    const int faces = data.paper() ? data.paper()->getFaceCount() : 0;
    return std::clamp(int(data.currentLabelNo()), 0, std::max(0, faces - 1));
}

void copyLabelDesign(TLabelData& from, int face, TLabelData& to) {
    OwnedObjectList objects;
    from.loadLabelObjects(face, objects.list());
    // The stream gives them back to front; they are written front to back.
    objects.list().reverse();
    to.saveLabelObjects(face, objects.list());
}

WorkingCopy::WorkingCopy() : data_(std::make_unique<TLabelData>(nullptr)) {}

WorkingCopy::~WorkingCopy() = default;

void WorkingCopy::takeSheetFrom(const TLabelData& document) {
    copySheet(document, *data_);
    // Dates on the labels follow these times; they are never written back, as printing and
    // saving move them on the document while a screen is shown.
    data_->setOpenedAt(document.openedAt());
    data_->setLastPrint(document.lastPrint());
    data_->setLastSave(document.lastSave());
}

void WorkingCopy::giveSheetTo(TLabelData& document) const { copySheet(*data_, document); }

int WorkingCopy::currentLabel() const { return clampedLabelNo(*data_); }

}  // namespace poremi
