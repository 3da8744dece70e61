#pragma once
// The designers that open the property dialogs of picture objects.

#include "objects/dialogs/dialog_edit.h"
#include "objects/dialogs/picture_image_dialog.h"

namespace poremi {

// Edits pictures (TLOImage) in their dialog: a picture-less image first gets a picture file,
// and giving up there cancels the edit; OK writes the dialog to the image as one undoable
// step "設定変更" (recorded only when something changed).
class TDOImageEditor : public PictureDialogEditor<TLOImage, TfrmIllustProperty> {
public:
    explicit TDOImageEditor(QString pictureExtensions, Runner run = {});

protected:
    bool ready(TfrmIllustProperty& dialog) override;
};

// Registers the designers of picture objects with an editing context's designers.
void registerPictureDesigners(TDODesignerList& designers, const QString& pictureExtensions);

}  // namespace poremi
