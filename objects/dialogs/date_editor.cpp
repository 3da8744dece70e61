/*
 * Edits date objects in DatePropertyDialog, passing it the preset file and the shared picture
 * choice, and records the edit through editInDialog.
 */
#include "objects/dialogs/date_editor.h"

#include "objects/dialogs/date_property_dialog.h"
#include "objects/dialogs/dialog_edit.h"
#include "objects/date_object.h"

#include <QtWidgets/QApplication>

namespace poremi {

DateEditor::DateEditor(QString presetFile, std::shared_ptr<PictureChoice> choice)
    : presetFile_(std::move(presetFile)), choice_(std::move(choice)) {}

bool DateEditor::edit(TDrawObject& object, TActionList& history, bool& cancelled) {
    auto* date = dynamic_cast<TLODate*>(&object);
    if (!date) return false;
    DatePropertyDialog dialog(date->site() == nullptr, presetFile_,
                         QApplication::activeWindow());
    // The shared pointer held here keeps the choice alive for the whole call, during which the
    // dialog exists.
    dialog.setPictureChoice(choice_.get());
    cancelled = editInDialog(history, *date, dialog);
    return true;
}

}  // namespace poremi
