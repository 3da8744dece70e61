#pragma once
// The designer that opens the property dialog of a picture.

#include "objects/dialogs/dialog_edit.h"
#include "imagelib/choosers/picture_choice.h"
#include "objects/dialogs/picture_image_dialog.h"

namespace poremi {

// Edits pictures (TLOImage) in their dialog: a picture-less image first gets a picture from the
// chooser of its source kind, and giving up there cancels the edit; OK writes the dialog to the image as one undoable
// step "設定変更" (recorded only when something changed).
class TDOImageEditor : public PictureDialogEditor<TLOImage, TfrmIllustProperty, std::shared_ptr<PictureChoice>> {
public:
    explicit TDOImageEditor(std::shared_ptr<PictureChoice> choice, Runner run = {});

protected:
    bool ready(TfrmIllustProperty& dialog) override;
};

}  // namespace poremi
