#include "objects/dialogs/alpha_mask_editor.h"

#include "objects/dialogs/alpha_mask_dialog.h"
#include "objects/dialogs/dialog_edit.h"

#include <QtWidgets/QApplication>

namespace poremi {

TDOAlphaMaskEditor::TDOAlphaMaskEditor(QString pictureExtensions, Runner run)
    : pictureExtensions_(std::move(pictureExtensions)),
      run_(run ? std::move(run) : Runner([](TfrmAlphaMaskProperty& dialog) { return dialog.exec(); })) {}

bool TDOAlphaMaskEditor::edit(TDrawObject& object, TActionList& history, bool& cancelled) {
    auto* mask = dynamic_cast<TLOAlphaMask*>(&object);
    if (!mask) return false;
    TfrmAlphaMaskProperty dialog(*mask, pictureExtensions_, QApplication::activeWindow());
    cancelled = editInDialog(
        history, *mask, [&] { return (dialog.hasPicture() || dialog.chooseShape()) && run_(dialog) == QDialog::Accepted; },
        [&] { dialog.writeTo(*mask); });
    return true;
}

}  // namespace poremi
