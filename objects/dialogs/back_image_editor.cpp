#include "objects/dialogs/back_image_editor.h"

#include "objects/dialogs/back_image_dialog.h"
#include "objects/dialogs/dialog_edit.h"
#include "objects/picture_back_image.h"

#include <QtWidgets/QApplication>

namespace poremi {

BackImageEditor::BackImageEditor(QString pictureExtensions, Runner run)
    : pictureExtensions_(std::move(pictureExtensions)),
      run_(run ? std::move(run) : Runner([](TfrmBackGround& dialog) { return dialog.exec(); })) {}

bool BackImageEditor::edit(TDrawObject& object, TActionList& history, bool& cancelled) {
    auto* background = dynamic_cast<TLOBackImage*>(&object);
    if (!background) return false;
    // Recorded like every other object's change, so that a new background can be undone.
    TfrmBackGround dialog(*background, pictureExtensions_, QApplication::activeWindow());
    cancelled = editInDialog(
        history, *background, [&] { return run_(dialog) == QDialog::Accepted; }, [&] { dialog.writeTo(*background); });
    return true;
}

}  // namespace poremi
