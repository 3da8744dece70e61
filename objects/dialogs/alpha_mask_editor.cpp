/*
 * Lets a colour mark's dialog open only once the mark has a mask picture, choosing a shape first
 * when it has none.
 */
#include "objects/dialogs/alpha_mask_editor.h"

namespace poremi {

TDOAlphaMaskEditor::TDOAlphaMaskEditor(std::shared_ptr<PictureChoice> choice, Runner run)
    : PictureDialogEditor(std::move(choice), std::move(run)) {}

bool TDOAlphaMaskEditor::ready(TfrmAlphaMaskProperty& dialog) { return dialog.hasPicture() || dialog.chooseShape(); }

}  // namespace poremi
