#pragma once
// The designers of the merge objects: an insertion object (text, picture, barcode) is added
// and edited through the field choice over the window's merge data; a numbering through its
// dialog.

#include "document/model/designer.h"
#include "merge/dialogs/numbering_dialog.h"
#include "objects/dialogs/dialog_edit.h"
#include "objects/numbering_object.h"

namespace poremi {

class TCsvDB;

class InsertionFieldEditor : public TDODesigner {
public:
    // The merge data stays the caller's.
    explicit InsertionFieldEditor(TCsvDB& db) : db_(db) {}
    // The chosen field feeds the object, and its value in the reference record is shown.
    bool edit(TDrawObject& object, TActionList& history, bool& cancelled) override;

private:
    TCsvDB& db_;
};

using NumberingEditor = DialogEditor<TLONumbering, TfrmNumbering>;

// Registers both after the text and barcode designers, so that they are asked first.
void registerMergeDesigners(TDODesignerList& designers, TCsvDB& db);

}  // namespace poremi
