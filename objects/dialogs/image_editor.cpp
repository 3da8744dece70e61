#include "objects/dialogs/image_editor.h"

namespace poremi {

TDOImageEditor::TDOImageEditor(QString pictureExtensions, Runner run) : PictureDialogEditor(std::move(pictureExtensions), std::move(run)) {}

bool TDOImageEditor::ready(TfrmIllustProperty& dialog) { return dialog.hasPicture() || dialog.choosePicture(); }

}  // namespace poremi
