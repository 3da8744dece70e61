/*
 * Gives the picture dialog editor its readiness test: a dialog without a picture must first get
 * one from choosePicture.
 */
#include "objects/dialogs/image_editor.h"

namespace poremi {

TDOImageEditor::TDOImageEditor(std::shared_ptr<PictureChoice> choice, Runner run)
    : PictureDialogEditor(std::move(choice), std::move(run)) {}

bool TDOImageEditor::ready(TfrmIllustProperty& dialog) { return dialog.hasPicture() || dialog.choosePicture(); }

}  // namespace poremi
