// Each dialog with twenty Japanese lines, kept as pictures to look at.
#include "music/bulkedit/dialogs/align_input_list_dialog.h"
#include "music/bulkedit/dialogs/edit_input_list_dialog.h"
#include "music/bulkedit/dialogs/input_list_grid.h"
#include "music/bulkedit/dialogs/input_numbering_dialog.h"
#include "music/bulkedit/dialogs/input_replace_dialog.h"
#include "music/bulkedit/dialogs/input_sort_dialog.h"
#include "tests/poremi_bulk_edit_dialogs/grid_driver.h"
#include "tests/support/dialog_picture.h"

#include <QtWidgets/QLineEdit>

namespace poremi {
namespace {

// The first picture has rows 3 to 6 as a Shift range. The second has row 2 pressed and its edit
// box open.
TEST(BulkEditPictures, EditInputListUnderX) {
    TfrmEditInputList dialog;
    dialog.load(test::japaneseCaptions(), test::japaneseTitles());
    dialog.show();
    test::pressRow(dialog.grid(), 3);
    test::pressRow(dialog.grid(), 6, Qt::ShiftModifier);
    test::keepDialogPicture(dialog, QStringLiteral("edit_input_list"));
    dialog.show();
    test::pressRow(dialog.grid(), 2);
    dialog.grid().openEditor();
    test::keepDialogPicture(dialog, QStringLiteral("edit_input_list_editing"));
}

// Captions 1 to 20 count from one, so the dialog loads in line mode, where the sort-by-name box is
// hidden.
TEST(BulkEditPictures, EditLinesUnderX) {
    QStringList lines;
    for (int line = 1; line <= 20; ++line) lines.append(QString::number(line));
    TfrmEditInputList dialog;
    dialog.load(lines, test::japaneseTitles());
    test::keepDialogPicture(dialog, QStringLiteral("edit_input_lines"));
}

// Each tool dialog gets the same twenty titles as its values.
TEST(BulkEditPictures, ToolDialogsUnderX) {
    TfrmInputSort sort;
    sort.setValues(test::japaneseTitles());
    test::keepDialogPicture(sort, QStringLiteral("input_sort"));
    TfrmInputReplace replace;
    replace.setValues(test::japaneseTitles());
    test::keepDialogPicture(replace, QStringLiteral("input_replace"));
    TfrmInputNumbering numbering;
    numbering.setValues(test::japaneseTitles());
    test::keepDialogPicture(numbering, QStringLiteral("input_numbering"));
}

TEST(BulkEditPictures, AlignInputListUnderX) {
    QList<TfrmAlignInputList::Entry> entries;
    const QStringList captions = test::japaneseCaptions();
    const QStringList titles = test::japaneseTitles();
    // Indexes 0 to 19 of both lists, so each helper list must hold at least twenty entries.
    for (int k = 0; k < 20; ++k) entries.append({captions[k], titles[k]});
    TfrmAlignInputList dialog(entries);
    dialog.show();
    test::pressRow(dialog.grid(), 4);
    test::pressRow(dialog.grid(), 5, Qt::ShiftModifier);
    test::keepDialogPicture(dialog, QStringLiteral("align_input_list"));
    dialog.reject();
}

}  // namespace
}  // namespace poremi
