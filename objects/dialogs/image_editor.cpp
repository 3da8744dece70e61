#include "objects/dialogs/image_editor.h"

namespace poremi {

TDOImageEditor::TDOImageEditor(QString pictureExtensions, Runner run) : PictureDialogEditor(std::move(pictureExtensions), std::move(run)) {}

bool TDOImageEditor::ready(TfrmIllustProperty& dialog) { return dialog.hasPicture() || dialog.choosePicture(); }

void registerPictureDesigners(TDODesignerList& designers, const QString& pictureExtensions) {
    designers.registerDesigner(std::make_shared<TDOImageEditor>(pictureExtensions));
}

}  // namespace poremi
