/*
 * Builds the purpose editor and its check dialog. The editor holds its own copy of the database's
 * purpose list in purposes_, and the list widget mirrors it row for row. Each edit (id, display
 * name, shape checks, add, delete, move) is made on purposes_ at the current row, then refillList
 * rebuilds the rows and select shows the chosen purpose in the fields. Signals raised while
 * widgets are filled are blocked, so refreshing the display never writes back into purposes_. The
 * check dialog only reads the database.
 */
#include "paper/dialogs/edit_purpose_dialog.h"

#include "paper/database/papers.h"
#include "paper/selection/paper_maintenance.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

TfrmEditPurpose::TfrmEditPurpose(const TPapersV2& papers, QWidget* parent) : QDialog(parent), papers_(papers) {
    setObjectName(QStringLiteral("frmEditPurpose"));
    setWindowTitle(QStringLiteral("用途IDの編集"));
    // A copy: edits here leave the database's list untouched, and the caller reads them back
    // through purposes().
    purposes_.assign(papers.purposeList());
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstPurposes"));
    id_ = new QLineEdit(this);
    id_->setObjectName(QStringLiteral("edtId"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("edtDisplayName"));
    shapes_ = new QListWidget(this);
    shapes_->setObjectName(QStringLiteral("lstShapes"));
    // One checkable row per shape, in shape order, so a row number is the TFaceShape value;
    // showSelected and setShapeChecked rely on this.
    for (const QString& shape : faceShapeDisplayNames()) {
        auto* item = new QListWidgetItem(shape, shapes_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Any change of row, by the user or by setCurrentRow, refills the fields from purposes_.
    connect(list_, &QListWidget::currentRowChanged, this, [this] { showSelected(); });
    // textEdited fires only on user edits, not on the setText calls in showSelected, so showing a
    // purpose never writes it back.
    connect(id_, &QLineEdit::textEdited, this, &TfrmEditPurpose::setId);
    connect(name_, &QLineEdit::textEdited, this, &TfrmEditPurpose::setDisplayName);
    // itemChanged also fires when a check is set in code, which is why showSelected and
    // setShapeChecked block the list's signals while they set checks.
    connect(shapes_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        setShapeChecked(TFaceShape(shapes_->row(item)), item->checkState() == Qt::Checked);
    });

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("表示順"), this));
    left->addWidget(list_, 1);
    auto* listButtons = new QHBoxLayout;
    // Each button is made non-auto-default, so a focused list button does not take the Enter key.
    const auto addButton = [&](QBoxLayout* row, const QString& caption, const QString& name, auto handler) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        row->addWidget(button);
    };
    addButton(listButtons, QStringLiteral("追加"), QStringLiteral("btnAdd"), [this] { addPurpose(); });
    addButton(listButtons, QStringLiteral("削除"), QStringLiteral("btnDelete"), [this] { deletePurpose(); });
    addButton(listButtons, QStringLiteral("↑"), QStringLiteral("btnUp"), [this] { moveBy(-1); });
    addButton(listButtons, QStringLiteral("↓"), QStringLiteral("btnDown"), [this] { moveBy(1); });
    left->addLayout(listButtons);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("用途ＩＤ"), id_);
    fields->addRow(QStringLiteral("表示名"), name_);
    fields->addRow(QStringLiteral("選択可能な形状"), shapes_);
    auto* checkRow = new QHBoxLayout;
    addButton(checkRow, QStringLiteral("用途IDチェック"), QStringLiteral("btnCheck"), [this] { showCheck(); });
    fields->addRow(checkRow);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(fields, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(makeDialogButtons(*this));
    // Fills the rows, then shows the first purpose; with an empty list, select(0) leaves the
    // fields disabled.
    refillList();
    select(0);
    resize(560, 420);
}

void TfrmEditPurpose::refillList() {
    // Blocked so that clearing and refilling does not run showSelected along the way; callers show
    // the result through select.
    const QSignalBlocker quiet(list_);
    const int current = list_->currentRow();
    list_->clear();
    for (qsizetype i = 0; i < purposes_.count(); ++i) list_->addItem(purposes_[i].displayName());
    // Keeps the old row, pulled back to the last one when the list shrank: row 4 in a list now 3
    // long becomes row 2, and an empty list gives -1.
    list_->setCurrentRow(std::min(current, list_->count() - 1));
}

void TfrmEditPurpose::select(int index) {
    list_->setCurrentRow(index);
    // Called explicitly because setCurrentRow emits nothing when the row stays the same, even
    // though the purpose at that row may have changed.
    showSelected();
}

void TfrmEditPurpose::showSelected() {
    const int row = list_->currentRow();
    const bool any = row >= 0 && row < purposes_.count();
    // With no purpose chosen the fields are disabled, so no edit can reach an out-of-range row.
    for (QWidget* field : {static_cast<QWidget*>(id_), static_cast<QWidget*>(name_), static_cast<QWidget*>(shapes_)})
        field->setEnabled(any);
    if (!any) return;
    const TPurposeInfo& purpose = purposes_[row];
    id_->setText(purpose.id());
    name_->setText(purpose.displayName());
    // Blocked so that showing the checks does not run setShapeChecked and rewrite the mask.
    const QSignalBlocker quiet(shapes_);
    for (int s = 0; s < kFaceShapeCount; ++s)
        shapes_->item(s)->setCheckState(purpose.shapeMask().allows(TFaceShape(s)) ? Qt::Checked : Qt::Unchecked);
}

void TfrmEditPurpose::setId(const QString& id) {
    const int row = list_->currentRow();
    if (row >= 0 && row < purposes_.count()) purposes_[row].setId(id);
}

void TfrmEditPurpose::setDisplayName(const QString& name) {
    const int row = list_->currentRow();
    if (row < 0 || row >= purposes_.count()) return;
    purposes_[row].setDisplayName(name);
    // The row text follows the name as typed, without a refill, so the current row stays put.
    list_->item(row)->setText(name);
}

void TfrmEditPurpose::setShapeChecked(TFaceShape shape, bool checked) {
    const int row = list_->currentRow();
    if (row < 0 || row >= purposes_.count()) return;
    {
        const QSignalBlocker quiet(shapes_);
        // Sets the check again with signals blocked, so a direct call (not from the list) also
        // shows in the list before the mask is read from every row.
        shapes_->item(shape)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // All six checked is stored as the empty set.
    TFaceShapes mask;
    for (int s = 0; s < kFaceShapeCount; ++s)
        if (shapes_->item(s)->checkState() == Qt::Checked) mask.insert(TFaceShape(s));
    // With six shapes the full mask is (1 << 6) - 1 = 63, every bit set.
    if (mask == TFaceShapes::fromInt((1 << kFaceShapeCount) - 1)) mask = TFaceShapes();
    purposes_[row].setShapeMask(mask);
}

void TfrmEditPurpose::addPurpose() {
    const auto [id, name] = newPurposeId(purposes_);
    // An empty id from newPurposeId adds nothing.
    if (id.isEmpty()) return;
    // Appended at the end with an empty shape mask, then selected.
    purposes_.add(id, name, {});
    refillList();
    select(int(purposes_.count()) - 1);
}

void TfrmEditPurpose::deletePurpose() {
    const int row = list_->currentRow();
    if (row < 0 || row >= purposes_.count()) return;
    purposes_.remove(row);
    refillList();
    // Selects the purpose that moved into the deleted row, or else the new last one: deleting row
    // 2 of 3 selects row 1, and deleting the only purpose gives -1, which disables the fields.
    select(std::min(row, int(purposes_.count()) - 1));
}

void TfrmEditPurpose::moveBy(int step) {
    const int row = list_->currentRow();
    const int target = row + step;
    // Nothing moves past either end, and nothing moves without a current row.
    if (row < 0 || target < 0 || target >= purposes_.count()) return;
    // The list is rebuilt by copying, because it is changed here only through add, remove and
    // assign.
    TPurposeList moved;
    for (qsizetype i = 0; i < purposes_.count(); ++i) {
        // Swaps the two entries while copying: index target takes row's purpose and row takes
        // target's, so row 2 moved by -1 gives the order 0, 2, 1.
        const qsizetype from = i == target ? row : i == row ? target : i;
        moved.add(purposes_[from].id(), purposes_[from].displayName(), purposes_[from].shapeMask());
    }
    purposes_.assign(moved);
    refillList();
    // The selection follows the moved purpose.
    select(target);
}

void TfrmEditPurpose::showCheck() {
    // Only the database is passed, not purposes_, so unsaved edits here do not change the result.
    PurposeCheckDialog dialog(papers_, this);
    dialog.exec();
}

PurposeCheckDialog::PurposeCheckDialog(const TPapersV2& papers, QWidget* parent) : QDialog(parent), papers_(papers) {
    setObjectName(QStringLiteral("PurposeCheckDialog"));
    setWindowTitle(QStringLiteral("使用用途IDのチェック"));
    result_ = new QPlainTextEdit(this);
    result_->setObjectName(QStringLiteral("memResult"));
    result_->setReadOnly(true);
    auto* progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("Progress"));
    auto* run = new QPushButton(QStringLiteral("チェック"), this);
    run->setObjectName(QStringLiteral("btnRun"));
    connect(run, &QPushButton::clicked, this, [this] { check(); });
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(run);
    buttons->addWidget(progress, 1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(result_, 1);
    layout->addLayout(buttons);
    resize(440, 360);
}

void PurposeCheckDialog::check() {
    // The bar is found by its object name because the constructor keeps no member for it.
    auto* progress = findChild<QProgressBar*>(QStringLiteral("Progress"));
    // Each report sets both the range and the value: (3, 10) shows 3 of 10.
    const QStringList lines = unknownPurposeIds(papers_, [progress](int number, int count) {
        progress->setRange(0, count);
        progress->setValue(number);
    });
    // One finding per line; an empty result leaves the box empty.
    result_->setPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace poremi
