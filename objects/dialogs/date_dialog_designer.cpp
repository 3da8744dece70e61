/*
 * Edits date objects in TfrmDateProperty, telling it whether the date is new (no site yet) and
 * recording the edit through editInDialog.
 */
#include "objects/dialogs/date_dialog_designer.h"

#include "objects/dialogs/date_dialog.h"
#include "objects/dialogs/dialog_edit.h"
#include "objects/text_date_object.h"

#include <QtWidgets/QApplication>

namespace poremi {

TDODateEditor::TDODateEditor(QString presetFile) : presetFile_(std::move(presetFile)) {}

bool TDODateEditor::edit(TDrawObject& object, TActionList& history, bool& cancelled) {
    auto* date = dynamic_cast<TLODate*>(&object);
    // Anything that is not a date is left to the other designers.
    if (!date) return false;
    TfrmDateProperty dialog(date->site() == nullptr, presetFile_,
                         QApplication::activeWindow());
    cancelled = editInDialog(history, *date, dialog);
    return true;
}

}  // namespace poremi
