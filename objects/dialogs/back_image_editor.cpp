#include "objects/dialogs/back_image_editor.h"

namespace poremi {

BackImageEditor::BackImageEditor(QString pictureExtensions, Runner run) : PictureDialogEditor(std::move(pictureExtensions), std::move(run)) {}

bool BackImageEditor::ready(TfrmBackGround&) { return true; }

}  // namespace poremi
