/*
 * Opens the text property dialog on a text object, hands it the preset file, picture choice and
 * music imports the designer holds, and records an OK through editInDialog.
 */
#include "objects/dialogs/text_editor.h"

#include "objects/dialogs/dialog_edit.h"
#include "objects/dialogs/text_property_dialog.h"
#include "objects/date_object.h"

#include <QtWidgets/QApplication>

namespace poremi {

TextEditor::TextEditor(QString presetFile, std::shared_ptr<PictureChoice> choice, std::shared_ptr<TextMusicImports> imports)
    : presetFile_(std::move(presetFile)), choice_(std::move(choice)), imports_(std::move(imports)) {}

bool TextEditor::edit(TDrawObject& object, TActionList& history, bool& cancelled) {
    auto* text = dynamic_cast<TLOText*>(&object);
    // Dates are texts too, so they are refused here and left to another designer.
    if (!text || dynamic_cast<TLODate*>(&object)) return false;
    TfrmTextProperty dialog(text->site() == nullptr, presetFile_,
                         QApplication::activeWindow());
    dialog.setPictureChoice(choice_.get());
    dialog.setMusicImports(imports_.get());
    cancelled = editInDialog(history, *text, dialog);
    return true;
}

}  // namespace poremi
