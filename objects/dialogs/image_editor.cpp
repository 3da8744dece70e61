#include "objects/dialogs/image_editor.h"

#include "objects/dialogs/dialog_edit.h"
#include "objects/dialogs/picture_image_dialog.h"

#include <QtWidgets/QApplication>

namespace poremi {

TDOImageEditor::TDOImageEditor(QString pictureExtensions, Runner run)
    : pictureExtensions_(std::move(pictureExtensions)),
      run_(run ? std::move(run) : Runner([](TfrmIllustProperty& dialog) { return dialog.exec(); })) {}

bool TDOImageEditor::edit(TDrawObject& object, TActionList& history, bool& cancelled) {
    auto* image = dynamic_cast<TLOImage*>(&object);
    if (!image) return false;
    TfrmIllustProperty dialog(*image, pictureExtensions_, QApplication::activeWindow());
    cancelled = editInDialog(
        history, *image, [&] { return (dialog.hasPicture() || dialog.choosePicture()) && run_(dialog) == QDialog::Accepted; },
        [&] { dialog.writeTo(*image); });
    return true;
}

void registerPictureDesigners(TDODesignerList& designers, const QString& pictureExtensions) {
    designers.registerDesigner(std::make_shared<TDOImageEditor>(pictureExtensions));
}

}  // namespace poremi
