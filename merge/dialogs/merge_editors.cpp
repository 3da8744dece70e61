/*
 * Edits an insertion object through the field choice over the shared merge data, then writes the
 * chosen field and its value in the reference record into the object through the edit history. It
 * also registers this editor together with the numbering editor.
 */
#include "merge/dialogs/merge_editors.h"

#include "merge/csv_db.h"
#include "merge/dialogs/select_csv_field_dialog.h"
#include "objects/insertion_objects.h"

#include <QtCore/QFileInfo>

namespace poremi {

bool InsertionFieldEditor::edit(TDrawObject& object, TActionList& history, bool& cancelled) {
    auto* insertion = dynamic_cast<IDOInsertion*>(&object);
    // False means this designer does not handle the object, and cancelled is left untouched.
    if (!insertion) return false;
    // An object without a site is taken as one being added, which gives the dialog its adding
    // title.
    TfrmSelectCsvField dialog(db_, object.site() == nullptr, QApplication::activeWindow());
    dialog.setField(insertion->insertionField());
    cancelled = editInDialog(
        history, object, [&] { return dialog.exec() == QDialog::Accepted; },
        [&] {
            // Relative picture names are found beside the merge file.
            if (auto* image = dynamic_cast<TLOInsImage*>(&object); image && !db_.fileName().isEmpty())
                image->setPictureFolder(QFileInfo(db_.fileName()).absolutePath());
            // The field index decides what each merged label shows; the value is only the
            // reference record's, shown at design time.
            insertion->setInsertionField(dialog.field());
            insertion->setInsertionText(dialog.value());
        });
    return true;
}

void registerMergeDesigners(TDODesignerList& designers, TCsvDB& db) {
    designers.registerDesigner(std::make_shared<InsertionFieldEditor>(db));
    designers.registerDesigner(std::make_shared<NumberingEditor>());
}

}  // namespace poremi
