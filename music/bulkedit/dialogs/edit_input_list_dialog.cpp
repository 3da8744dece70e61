/*
 * Edits name–value pairs held in an InputList that the dialog owns. load replaces the list, and
 * showList copies it into the grid. The grid's signals write back to the list by row number, for
 * in-place edits and confirmed swaps. The sort, replace and numbering tools take the selected
 * range's values through their own dialogs and write the results back from the range's first row.
 * The tool buttons are on only while the grid reports a range.
 */
#include "music/bulkedit/dialogs/edit_input_list_dialog.h"

#include "base/user_interface.h"
#include "music/bulkedit/dialogs/input_list_grid.h"
#include "music/bulkedit/dialogs/input_numbering_dialog.h"
#include "music/bulkedit/dialogs/input_replace_dialog.h"
#include "music/bulkedit/dialogs/input_sort_dialog.h"
#include "music/bulkedit/dialogs/value_list.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace poremi {
namespace {

constexpr int kNameMargin = 12;

}  // namespace

// Starts with an empty list, so names() and values() can be read before load.
TfrmEditInputList::TfrmEditInputList(QWidget* parent) : QDialog(parent), list_(std::make_unique<InputList>(QStringList(), QStringList())) {
    setObjectName(QStringLiteral("frmEditInputList"));
    setWindowTitle(QStringLiteral("一括編集"));
    grid_ = new InputListGrid;
    grid_->setEditable(true);
    sortByName_ = new QCheckBox(QStringLiteral("項目名で並べかえる"));
    sortByName_->setObjectName(QStringLiteral("chkSortByName"));
    sort_ = commandButton(QStringLiteral("並べかえ"), "btnSort");
    replace_ = commandButton(QStringLiteral("置き換え"), "btnReplace");
    number_ = commandButton(QStringLiteral("連番"), "btnNumber");
    auto* help = new QLabel(QStringLiteral("文字編集：RETURNキー・ダブルクリック\n行の入換：マウスドラッグ  範囲選択：SHIFT+マウスクリック"));
    help->setObjectName(QStringLiteral("HelpText"));

    connect(sortByName_, &QCheckBox::toggled, this, [this](bool sorted) {
        // An open edit is stored first, while the rows still have the order it was opened in;
        // after setSortedByName the same row number would name another item.
        grid_->commitEditor();
        list_->setSortedByName(sorted);
        showList();
    });
    connect(grid_, &InputListGrid::selectionChanged, this, &TfrmEditInputList::updateButtons);
    connect(grid_, &InputListGrid::rowDropped, this, &TfrmEditInputList::askSwap);
    // Grid rows and list rows both count from 1, so the row is passed straight through.
    connect(grid_, &InputListGrid::valueEdited, this, [this](int row, const QString& text) { list_->setValueAt(row, text); });
    connect(sort_, &QPushButton::clicked, this, [this] { runTool(Tool::Sort); });
    connect(replace_, &QPushButton::clicked, this, [this] { runTool(Tool::Replace); });
    connect(number_, &QPushButton::clicked, this, [this] { runTool(Tool::Number); });

    auto* tools = new QHBoxLayout;
    tools->addWidget(sortByName_);
    tools->addStretch(1);
    for (QPushButton* button : {sort_, replace_, number_}) tools->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(help);
    layout->addLayout(tools);
    layout->addWidget(makeDialogButtons(*this));
    resize(520, 560);
    updateButtons();
}

TfrmEditInputList::~TfrmEditInputList() = default;

void TfrmEditInputList::load(const QStringList& names, const QStringList& values) {
    list_ = std::make_unique<InputList>(names, values);
    const bool lines = list_->lineMode();
    grid_->setHeaders(lines ? QStringLiteral("行") : QStringLiteral("項目名"), QStringLiteral("内容"));
    grid_->setFirstColumnCentred(lines);
    // In line mode the first column gets room for four digits; otherwise it fits the widest name,
    // and with no names it is just the margin.
    int widest = fontMetrics().horizontalAdvance(QStringLiteral("8888"));
    if (!lines) {
        widest = 0;
        for (const QString& name : names) widest = std::max(widest, fontMetrics().horizontalAdvance(name));
    }
    grid_->setFirstColumnWidth(widest + kNameMargin);
    sortByName_->setVisible(!lines);
    // Unticked for the new list; this fires toggled only when the box was ticked, and that reaches
    // the new list as setSortedByName(false).
    sortByName_->setChecked(false);
    showList();
    // Setting the selection emits selectionChanged, so the tool buttons are re-evaluated for the
    // new list.
    grid_->setSelection(RowSelection());
}

void TfrmEditInputList::showList() {
    QStringList names;
    QStringList values;
    for (int row = 1; row <= list_->count(); ++row) {
        names.append(list_->nameAt(row));
        values.append(list_->valueAt(row));
    }
    grid_->setRows(names, values);
}

void TfrmEditInputList::updateButtons() {
    // The tools act on a range, so a single current row leaves all three off.
    const bool range = grid_->selection().hasRange();
    for (QPushButton* button : {sort_, replace_, number_}) button->setEnabled(range);
}

void TfrmEditInputList::askSwap(int fromRow, int ontoRow) {
    const QString question = QStringLiteral("[%1]%2と\r\n[%3]%4の\r\n内容を入れ替えます")
                                 .arg(list_->nameAt(fromRow), list_->valueAt(fromRow), list_->nameAt(ontoRow), list_->valueAt(ontoRow));
    // Only an answer of Yes swaps; any other answer leaves both values as they were.
    if (userInterface().messageBox(userInterface().applicationName(), question, {MessageButton::Yes, MessageButton::No}, 0, 1) != mrYes)
        return;
    list_->swapValues(fromRow, ontoRow);
    showList();
}

void TfrmEditInputList::runTool(Tool tool) {
    const RowSelection& selection = grid_->selection();
    if (!selection.hasRange()) return;
    const int first = selection.first();
    // Values of rows first to last inclusive; e.g. rows 2 to 4 give three values, and the result
    // is written back from row 2.
    const QStringList values = list_->valuesOfRows(first, selection.last());
    std::optional<QStringList> result;
    switch (tool) {
    case Tool::Sort: result = valuesFrom<TfrmInputSort>(this, values); break;
    case Tool::Replace: result = valuesFrom<TfrmInputReplace>(this, values); break;
    case Tool::Number: result = valuesFrom<TfrmInputNumbering>(this, values); break;
    }
    // An empty result leaves the list unchanged.
    if (!result) return;
    list_->setValuesOfRows(first, *result);
    showList();
}

void TfrmEditInputList::accept() {
    // Stored before accepting, so a value typed but not yet confirmed with Enter is in the list
    // when the caller reads values().
    grid_->commitEditor();
    QDialog::accept();
}

}  // namespace poremi
