#pragma once
// What the pages of the paper editor work on: one matrix and one free working paper, the kind
// that is current, and the paper's maker record and designs.

#include "paper/database/extra_paper_info.h"
#include "paper/dialogs/paper_dialog_setup.h"
#include "paper/paper_info.h"

namespace poremi {

class TPapersV2;

struct PaperDraft {
    PaperDraft(const TPapersV2& database, const PaperDialogSetup& dialogSetup, bool isNew)
        : papers(database), setup(dialogSetup), newPaper(isNew) {}

    TPaperInfo& current() { return matrixKind ? static_cast<TPaperInfo&>(matrix) : free; }
    TPaperInfo& other() { return matrixKind ? static_cast<TPaperInfo&>(free) : matrix; }

    const TPapersV2& papers;
    const PaperDialogSetup setup;
    const bool newPaper;
    TMatrixPaperInfo matrix;
    TFreePaperInfo free;
    bool matrixKind = true;
    TExPaperInfo extra;
    TImagePaperInfo images;
};

}  // namespace poremi
