/*
 * Edits a JAN barcode through its property dialog and the shared editInDialog step.
 */
#include "objects/dialogs/jan_designer.h"

#include "objects/dialogs/dialog_edit.h"
#include "objects/dialogs/jan_property_dialog.h"
#include "objects/jan_object.h"

#include <QtWidgets/QApplication>

namespace poremi {

bool TDOJANCodeEditor::edit(TDrawObject& object, TActionList& history, bool& cancelled) {
    auto* code = dynamic_cast<TLOJANCode*>(&object);
    // False tells the caller this designer does not handle the object, and cancelled is not set.
    if (!code) return false;
    // A code with no site is not yet placed, so the dialog opens in adding mode.
    TfrmJANCodeProperty dialog(code->site() == nullptr, QApplication::activeWindow());
    cancelled = editInDialog(history, *code, dialog);
    return true;
}

}  // namespace poremi
