/*
 * Lets the user reorder entries without changing them. order_ holds indexes into entries_,
 * starting as 0..n-1. Each drag or arrow press reorders it through the value_list helpers, and
 * showEntries then redraws the grid from it. Grid rows count from 1 and order_ counts from 0, so
 * every call converts by one. done stores the geometry in a process-wide rect that the next
 * constructor reuses.
 */
#include "music/bulkedit/dialogs/align_input_list_dialog.h"

#include "music/bulkedit/dialogs/input_list_grid.h"
#include "music/bulkedit/dialogs/value_list.h"
#include "music/bulkedit/input_list.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace poremi {
namespace {

constexpr int kCaptionMargin = 12;

// Remembered until the application exits; empty until the dialog first closes.
QRect& rememberedGeometry() {
    // A null QRect until done first writes it; its zero width is what sends the constructor to the
    // default size.
    static QRect geometry;
    return geometry;
}

}  // namespace

TfrmAlignInputList::TfrmAlignInputList(const QList<Entry>& entries, QWidget* parent) : QDialog(parent), entries_(entries) {
    setObjectName(QStringLiteral("frmAlignInputList"));
    setWindowTitle(QStringLiteral("ウイザード文字の並べ替え"));
    order_.resize(entries_.size());
    std::iota(order_.begin(), order_.end(), 0);
    grid_ = new InputListGrid;
    grid_->setHeaders(QStringLiteral("キャプション"), QStringLiteral("内容"));
    grid_->setDragFromSecondColumnOnly(true);
    int widest = 0;
    // The caption column is as wide as the widest caption plus the margin; with no entries it is
    // just the margin.
    for (const Entry& entry : entries_) widest = std::max(widest, fontMetrics().horizontalAdvance(entry.caption));
    grid_->setFirstColumnWidth(widest + kCaptionMargin);
    up_ = commandButton(QStringLiteral("▲"), "btnUp");
    down_ = commandButton(QStringLiteral("▼"), "btnDown");
    connect(up_, &QPushButton::clicked, this, &TfrmAlignInputList::moveUp);
    connect(down_, &QPushButton::clicked, this, &TfrmAlignInputList::moveDown);
    connect(grid_, &InputListGrid::rowDropped, this, [this](int fromRow, int ontoRow) {
        // dropEntry works on 0-based positions and returns where the dragged entry ended up; e.g.
        // dragging grid row 5 onto row 2 passes 4 and 1, and a return of 1 makes row 2 current.
        const int landed = dropEntry(order_, fromRow - 1, ontoRow - 1) + 1;
        RowSelection selection;
        selection.setCurrent(landed);
        grid_->setSelection(selection);
        showEntries();
    });

    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    arrows->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(grid_, 1);
    middle->addLayout(arrows);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addWidget(makeDialogButtons(*this));
    showEntries();
    const QRect& remembered = rememberedGeometry();
    // Only a rect with positive size is reused, so the first dialog of the process opens at
    // 480×480.
    if (remembered.width() > 0 && remembered.height() > 0)
        setGeometry(remembered);
    else
        resize(480, 480);
}

void TfrmAlignInputList::showEntries() {
    QStringList captions;
    QStringList contents;
    for (int index : order_) {
        captions.append(entries_.at(index).caption);
        contents.append(entries_.at(index).content);
    }
    grid_->setRows(captions, contents);
}

void TfrmAlignInputList::followMove(int shift) {
    RowSelection selection = grid_->selection();
    // Current and anchor move by the same shift, so a range keeps its size: rows 3 to 5 moved up
    // become rows 2 to 4. A negative anchor means no range and is left as it is.
    selection.setCurrent(selection.current() + shift);
    if (selection.anchor() >= 0) selection.setAnchor(selection.anchor() + shift);
    grid_->setSelection(selection);
    showEntries();
}

void TfrmAlignInputList::moveUp() {
    const RowSelection& selection = grid_->selection();
    // The selection follows only when moveEntriesUp reports a move; otherwise the grid is left
    // untouched.
    if (moveEntriesUp(order_, selection.first() - 1, selection.last() - 1)) followMove(-1);
}

void TfrmAlignInputList::moveDown() {
    const RowSelection& selection = grid_->selection();
    if (moveEntriesDown(order_, selection.first() - 1, selection.last() - 1)) followMove(1);
}

void TfrmAlignInputList::done(int result) {
    // Stored on every close, OK or Cancel, since both pass through done.
    rememberedGeometry() = geometry();
    QDialog::done(result);
}

}  // namespace poremi
