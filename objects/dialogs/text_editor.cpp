#include "objects/dialogs/text_editor.h"

#include "objects/dialogs/dialog_edit.h"
#include "objects/dialogs/text_property_dialog.h"
#include "objects/date_object.h"

#include <QtWidgets/QApplication>

namespace poremi {

TextEditor::TextEditor(QString presetFile) : presetFile_(std::move(presetFile)) {}

bool TextEditor::edit(TDrawObject& object, TActionList& history, bool& cancelled) {
    auto* text = dynamic_cast<TLOText*>(&object);
    if (!text || dynamic_cast<TLODate*>(&object)) return false;
    TfrmTextProperty dialog(text->site() == nullptr, presetFile_,
                         QApplication::activeWindow());
    cancelled = editInDialog(history, *text, dialog);
    return true;
}

}  // namespace poremi
