#pragma once
// The designer that edits JAN barcodes in their property dialog.

#include "objects/dialogs/dialog_edit.h"
#include "objects/dialogs/jan_property_dialog.h"
#include "objects/jan_object.h"

namespace poremi {

// Opens the dialog on a barcode and, on OK, records the change as one undoable step
// "設定変更"; other objects are left to other designers.
using TDOJANCodeEditor = DialogEditor<TLOJANCode, TfrmJANCodeProperty>;

}  // namespace poremi
