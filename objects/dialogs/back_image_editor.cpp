/*
 * Builds the background designer; its dialog always opens, since nothing has to be chosen first.
 */
#include "objects/dialogs/back_image_editor.h"

namespace poremi {

BackImageEditor::BackImageEditor(std::shared_ptr<PictureChoice> choice, Runner run)
    : PictureDialogEditor(std::move(choice), std::move(run)) {}

bool BackImageEditor::ready(TfrmBackGround&) { return true; }

}  // namespace poremi
