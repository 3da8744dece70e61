#pragma once
// The designer that opens the dialog of a face's background.

#include "imagelib/choosers/picture_choice.h"
#include "objects/dialogs/back_image_dialog.h"
#include "objects/dialogs/dialog_edit.h"
#include "objects/picture_back_image.h"

namespace poremi {

// Edits backgrounds (TLOBackImage) in their dialog; OK writes it as one undoable step
// "設定変更" (recorded only when something changed), so that a new background can be undone.
class BackImageEditor : public PictureDialogEditor<TLOBackImage, TfrmBackGround, std::shared_ptr<PictureChoice>> {
public:
    explicit BackImageEditor(std::shared_ptr<PictureChoice> choice, Runner run = {});

protected:
    bool ready(TfrmBackGround& dialog) override;
};

}  // namespace poremi
