#pragma once
// What the window hands the paper selection and the paper editor besides the database.

#include "print/printer_forms.h"

namespace poremi {

struct PaperDialogSetup {
    TPrinterForm forms;     // the current printer's paper forms
    bool advanced = false;  // the extended paper selection: maintenance, system papers editable
};

}  // namespace poremi
