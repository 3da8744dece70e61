#include "objects/dialogs/alpha_mask_editor.h"

namespace poremi {

TDOAlphaMaskEditor::TDOAlphaMaskEditor(QString pictureExtensions, Runner run) : PictureDialogEditor(std::move(pictureExtensions), std::move(run)) {}

bool TDOAlphaMaskEditor::ready(TfrmAlphaMaskProperty& dialog) { return dialog.hasPicture() || dialog.chooseShape(); }

}  // namespace poremi
