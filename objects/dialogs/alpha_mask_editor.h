#pragma once
// The designer that opens the dialog of a colour mark.

#include "objects/dialogs/alpha_mask_dialog.h"
#include "imagelib/choosers/picture_choice.h"
#include "objects/dialogs/dialog_edit.h"

namespace poremi {

// Edits colour marks (TLOAlphaMask) in their dialog: a mark without a mask picture first gets
// one, and giving up there cancels the edit; OK writes the dialog as one undoable step
// "設定変更" (recorded only when something changed).
class TDOAlphaMaskEditor : public PictureDialogEditor<TLOAlphaMask, TfrmAlphaMaskProperty, std::shared_ptr<PictureChoice>> {
public:
    explicit TDOAlphaMaskEditor(std::shared_ptr<PictureChoice> choice, Runner run = {});

protected:
    bool ready(TfrmAlphaMaskProperty& dialog) override;
};

}  // namespace poremi
