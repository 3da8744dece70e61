/*
 * A dialog for browsing the merge records, one at a time as a card of field rows or all at once in
 * a table. From it the user moves between records, finds, sorts, switches the header mode and
 * chooses which records to print. current_ is the view position shown. setCurrent clamps it,
 * stores it in choices_ and calls refresh, which redraws the card, the status and the buttons and
 * moves the table's selection. Sorting and header changes alter the database's view, so the table
 * model is reset after them. Cancelling restores the view and header mode from when the dialog
 * opened. Closing either way remembers the position; accepting also stores the printed range and
 * its file.
 */
#include "merge/dialogs/insertion_controller.h"

#include "base/user_interface.h"
#include "merge/csv_db.h"
#include "render/text/char_conversion.h"
#include "widgets/dialog_buttons.h"

#include <QtCore/QAbstractTableModel>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

// The records as table rows, the first column their position from 1; rows are parsed when
// shown, the last one kept.
class CsvRecordModel : public QAbstractTableModel {
public:
    explicit CsvRecordModel(TCsvDB& db, QObject* parent) : QAbstractTableModel(parent), db_(db) {}

    // Child indexes have no rows, which keeps the table flat.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : db_.recordCount(); }
    int columnCount(const QModelIndex& parent = {}) const override {
        // One column for the number plus at least one field column, so a table with no fields
        // still shows a column.
        return parent.isValid() ? 0 : std::max(db_.fieldCount(), 1) + 1;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::TextAlignmentRole && index.column() == 0) return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole) return {};
        if (index.column() == 0) return index.row() + 1;
        // Only one parsed row is cached. Requests for cells of the same row in a row parse it
        // once, and any other row replaces it.
        if (index.row() != cachedRow_) {
            cached_ = db_.recordAt(index.row());
            cachedRow_ = index.row();
        }
        // Field columns start at 1; value gives an empty text past the record's last field.
        return cached_.value(index.column() - 1);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        // The number column has no title.
        return section == 0 ? QString() : db_.fieldNames().value(section - 1);
    }
    void reload() {
        beginResetModel();
        // After a sort or a header change the cached position may show another row, so the cache
        // is dropped inside the reset.
        cachedRow_ = -1;
        endResetModel();
    }

private:
    TCsvDB& db_;
    mutable int cachedRow_ = -1;
    mutable QStringList cached_;
};

namespace {

QString fieldName(const TCsvDB& db, int column) {
    const QString name = db.fieldNames().value(column);
    // An empty name or a header with fewer fields falls back to a numbered name: column 2 then
    // gives 項目3.
    return name.isEmpty() ? QStringLiteral("項目%1").arg(column + 1) : name;
}

QPushButton* button(const QString& caption, QWidget* parent, const char* name) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QString::fromLatin1(name));
    // Not auto-default, so a focused move button does not take Enter away from the dialog's
    // default button.
    made->setAutoDefault(false);
    return made;
}

}  // namespace

TfrmInsertionController::TfrmInsertionController(TCsvDB& db, InsertionListChoices& choices, QWidget* parent)
    : QDialog(parent), db_(db), choices_(choices), openedView_(db.viewRows()), openedHeaderMode_(db.headerMode()) {
    setObjectName(QStringLiteral("frmInsertionController"));
    setWindowTitle(QStringLiteral("CSVデータの一覧"));
    auto* displayBox = new QGroupBox(QStringLiteral("表示方法"), this);
    cardChoice_ = new QRadioButton(QStringLiteral("カード"), displayBox);
    tableChoice_ = new QRadioButton(QStringLiteral("表組"), displayBox);
    auto* displayLayout = new QHBoxLayout(displayBox);
    displayLayout->addWidget(cardChoice_);
    displayLayout->addWidget(tableChoice_);
    header_ = new QCheckBox(QStringLiteral("1件目を項目名にする"), this);
    header_->setObjectName(QStringLiteral("HeaderMode"));

    card_ = new QTableWidget(this);
    card_->setObjectName(QStringLiteral("Card"));
    card_->setColumnCount(1);
    card_->horizontalHeader()->hide();
    card_->horizontalHeader()->setStretchLastSection(true);
    card_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    card_->setSelectionBehavior(QAbstractItemView::SelectRows);
    card_->setSelectionMode(QAbstractItemView::SingleSelection);
    model_ = new CsvRecordModel(db_, this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("Table"));
    table_->setModel(model_);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sized by the width of a sample text with five digits.
    table_->setColumnWidth(0, table_->fontMetrics().horizontalAdvance(QStringLiteral("#00000#")));
    // Selected cells in navy with white text, as in the card.
    const QString selection = QStringLiteral("QAbstractItemView { selection-background-color: navy; selection-color: white; }");
    table_->setStyleSheet(selection);
    card_->setStyleSheet(selection);
    pages_ = new QStackedWidget(this);
    pages_->addWidget(card_);
    pages_->addWidget(table_);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));
    first_ = button(QStringLiteral("先頭"), this, "First");
    previous_ = button(QStringLiteral("前へ"), this, "Previous");
    next_ = button(QStringLiteral("次へ"), this, "Next");
    last_ = button(QStringLiteral("末尾"), this, "Last");
    QPushButton* jump = button(QStringLiteral("指定"), this, "Jump");
    QPushButton* find = button(QStringLiteral("検索"), this, "Find");
    QPushButton* sort = button(QStringLiteral("ソート"), this, "Sort");
    auto* moves = new QHBoxLayout;
    for (QPushButton* move : {first_, previous_, next_, last_, jump, find, sort}) moves->addWidget(move);
    moves->addStretch(1);
    moves->addWidget(status_);

    auto* printedBox = new QGroupBox(QStringLiteral("印刷するレコード"), this);
    firstPrinted_ = new QSpinBox(printedBox);
    firstPrinted_->setObjectName(QStringLiteral("FirstPrinted"));
    lastPrinted_ = new QSpinBox(printedBox);
    lastPrinted_->setObjectName(QStringLiteral("LastPrinted"));
    // The lowest value stands for "to the last record", however many there are then.
    lastPrinted_->setSpecialValueText(QStringLiteral("最後"));
    copiesField_ = new QComboBox(printedBox);
    copiesField_->setObjectName(QStringLiteral("CopiesField"));
    auto* printedLayout = new QHBoxLayout(printedBox);
    printedLayout->addWidget(firstPrinted_);
    printedLayout->addWidget(new QLabel(QStringLiteral("件目～"), printedBox));
    printedLayout->addWidget(lastPrinted_);
    printedLayout->addWidget(new QLabel(QStringLiteral("件目"), printedBox));
    printedLayout->addSpacing(16);
    printedLayout->addWidget(new QLabel(QStringLiteral("部数の項目:"), printedBox));
    printedLayout->addWidget(copiesField_, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(displayBox);
    top->addWidget(header_);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages_, 1);
    layout->addLayout(moves);
    layout->addWidget(printedBox);
    layout->addWidget(makeDialogButtons(*this));
    resize(560, 420);

    // Only the card button's toggle is connected; the two radio buttons share a parent, so
    // checking either one toggles it.
    connect(cardChoice_, &QRadioButton::toggled, this, [this](bool card) { setDisplay(card ? Card : Table); });
    // Connected to clicked, not toggled, so the setChecked call in refresh does not switch the
    // mode again.
    connect(header_, &QCheckBox::clicked, this, [this](bool on) { setHeaderMode(on); });
    connect(first_, &QPushButton::clicked, this, [this] { setCurrent(0); });
    connect(previous_, &QPushButton::clicked, this, [this] { setCurrent(current_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { setCurrent(current_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { setCurrent(db_.recordCount() - 1); });
    connect(jump, &QPushButton::clicked, this, &TfrmInsertionController::jump);
    connect(find, &QPushButton::clicked, this, &TfrmInsertionController::askFind);
    connect(sort, &QPushButton::clicked, this, &TfrmInsertionController::askSort);
    // Moving the table's cell moves the current record. The row check stops the loop when refresh
    // itself sets the table's index.
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                if (index.isValid() && index.row() != current_) setCurrent(index.row());
            });
    // Jumping, finding, sorting and the printed range are unavailable until a file is loaded.
    for (QPushButton* action : {jump, find, sort}) action->setEnabled(db_.loaded());
    printedBox->setEnabled(db_.loaded());

    // A stored position beyond a shorter file is pulled back to the last record; with no records
    // it becomes 0.
    current_ = std::clamp(choices_.position, 0, std::max(db_.recordCount() - 1, 0));
    // Any value other than Table opens the card.
    setDisplay(choices_.display == Table ? Table : Card);
    refresh();
    setPrintedRecords(choices_.printedOf(db_.fileName()));
}

TfrmInsertionController::~TfrmInsertionController() = default;

TfrmInsertionController::Display TfrmInsertionController::display() const {
    // The page index is read as a Display value; card_ and table_ are added to pages_ in that
    // order.
    return pages_->currentIndex() == Table ? Table : Card;
}

void TfrmInsertionController::setDisplay(Display display) {
    pages_->setCurrentIndex(display);
    (display == Card ? cardChoice_ : tableChoice_)->setChecked(true);
    choices_.display = display;
}

void TfrmInsertionController::setCurrent(int position) {
    // With no records the position is 0, and refresh shows nothing for it.
    current_ = std::clamp(position, 0, std::max(db_.recordCount() - 1, 0));
    choices_.position = current_;
    refresh();
}

int TfrmInsertionController::currentColumn() const {
    // Table column 0 is the number, so table column 1 is field 0. No current index gives column
    // -1, which also yields field 0.
    if (display() == Table) return std::max(table_->currentIndex().column() - 1, 0);
    // In the card each row is a field.
    return std::max(card_->currentRow(), 0);
}

void TfrmInsertionController::setCurrentColumn(int column) {
    card_->setCurrentCell(column, 0);
    // Table field columns sit one to the right of card rows. The table is left alone with no
    // records, because the model then has no row to point at.
    if (db_.recordCount() > 0) table_->setCurrentIndex(model_->index(current_, column + 1));
}

void TfrmInsertionController::refresh() {
    const int count = db_.recordCount();
    const bool loaded = db_.loaded() && count > 0;
    // With no records the status reads 0/0.
    status_->setText(QStringLiteral("%1/%2　　").arg(loaded ? current_ + 1 : 0).arg(count));
    first_->setEnabled(loaded && current_ > 0);
    previous_->setEnabled(loaded && current_ > 0);
    next_->setEnabled(loaded && current_ < count - 1);
    last_->setEnabled(loaded && current_ < count - 1);
    header_->setChecked(db_.headerMode());
    // Switching on needs at least two records, so a lone record never becomes the header and
    // leaves an empty view. Switching off is allowed whenever header mode is on.
    header_->setEnabled(db_.loaded() && (count > 1 || db_.headerMode()));

    // The card's field row is read before the rows are rebuilt, so the same field stays selected
    // for the new record.
    const int column = card_->currentRow();
    const QStringList fields = loaded ? db_.recordAt(current_) : QStringList();
    const int fieldCount = std::max(db_.fieldCount(), 1);
    card_->setRowCount(fieldCount);
    QStringList names;
    for (int i = 0; i < fieldCount; ++i) {
        names.append(fieldName(db_, i));
        card_->setItem(i, 0, new QTableWidgetItem(fields.value(i)));
    }
    card_->setVerticalHeaderLabels(names);
    // Clamped because the new record may show fewer field rows.
    card_->setCurrentCell(std::clamp(column, 0, fieldCount - 1), 0);
    // The table index is moved only when its row differs, which keeps the currentChanged handler
    // from calling setCurrent again. Column 0 is the number, so at least column 1 is used.
    if (loaded && table_->currentIndex().row() != current_) {
        const int tableColumn = std::max(table_->currentIndex().column(), 1);
        table_->setCurrentIndex(model_->index(current_, tableColumn));
    }
}

void TfrmInsertionController::setHeaderMode(bool on) {
    db_.setHeaderMode(on);
    model_->reload();
    // The record count changed by one, so the position is clamped again.
    current_ = std::clamp(current_, 0, std::max(db_.recordCount() - 1, 0));
    refresh();
    // The field names and the record count changed, so the printed range and the copies list are
    // rebuilt.
    refreshPrintedChoice();
}

void TfrmInsertionController::refreshPrintedChoice() {
    const int count = std::max(db_.recordCount(), 1);
    firstPrinted_->setRange(1, count);
    // The last spin box starts at 0, its "last" value, one below the first spin box's minimum.
    lastPrinted_->setRange(0, count);
    // The chosen copies field is kept by index across the rebuild, and clamped when fewer fields
    // remain.
    const int field = copiesField_->currentIndex();
    copiesField_->clear();
    copiesField_->addItem(QStringLiteral("（なし：1部ずつ）"));
    for (int i = 0; i < db_.fieldCount(); ++i) copiesField_->addItem(fieldName(db_, i));
    copiesField_->setCurrentIndex(std::clamp(field, 0, copiesField_->count() - 1));
}

MergeSelection TfrmInsertionController::printedRecords() const {
    // Spin boxes count from 1 and the copies list puts "none" first, so both are shifted to count
    // from 0. First 1, last "最後" (0) and no copies field give 0, -1 and -1.
    return {firstPrinted_->value() - 1, lastPrinted_->value() - 1, copiesField_->currentIndex() - 1};
}

void TfrmInsertionController::setPrintedRecords(const MergeSelection& selection) {
    refreshPrintedChoice();
    firstPrinted_->setValue(selection.first + 1);
    lastPrinted_->setValue(selection.last + 1);
    // A copies field of -1 selects the "none" item; a field beyond the list falls back to the last
    // item.
    copiesField_->setCurrentIndex(std::clamp(selection.copiesField + 1, 0, copiesField_->count() - 1));
}

bool TfrmInsertionController::find(const QString& text, int column, bool forward) {
    // The search text and every value both go through searchKey, so matching ignores what that
    // normalizing removes.
    const QString key = searchKey(text);
    const int step = forward ? 1 : -1;
    // The search starts next to the current record and stops at either end without wrapping, so
    // the current record itself is never matched.
    for (int position = current_ + step; position >= 0 && position < db_.recordCount(); position += step) {
        const QStringList fields = db_.recordAt(position);
        // For all fields the values are joined with line breaks, so one containment test covers
        // the whole record.
        const QString value = column < 0 ? fields.join(QLatin1Char('\n')) : fields.value(column);
        if (searchKey(value).contains(key)) {
            setCurrent(position);
            return true;
        }
    }
    return false;
}

void TfrmInsertionController::sortBy(int column, bool descending) {
    db_.sortView(column, descending);
    // The model is reset because every position may now show another row.
    model_->reload();
    refresh();
}

void TfrmInsertionController::jump() {
    QDialog ask(this);
    ask.setWindowTitle(QStringLiteral("指定レコードへのジャンプ"));
    auto* number = new QSpinBox(&ask);
    // With no records the range is 1 to 1.
    number->setRange(1, std::max(db_.recordCount(), 1));
    number->setValue(std::clamp(choices_.jumpNumber, 1, std::max(db_.recordCount(), 1)));
    auto* layout = new QVBoxLayout(&ask);
    layout->addWidget(number);
    layout->addWidget(new QLabel(QStringLiteral("1～%1の範囲で指定できます。").arg(db_.recordCount()), &ask));
    layout->addWidget(makeDialogButtons(ask));
    if (ask.exec() != QDialog::Accepted) return;
    choices_.jumpNumber = number->value();
    // The entered number counts from 1, and positions count from 0.
    setCurrent(number->value() - 1);
}

void TfrmInsertionController::askFind() {
    // The column is taken before the dialog opens, from whichever display is showing.
    const int column = currentColumn();
    QDialog ask(this);
    ask.setWindowTitle(QStringLiteral("検索レコードへのジャンプ"));
    auto* text = new QLineEdit(choices_.findText, &ask);
    auto* inColumn = new QRadioButton(QStringLiteral("[%1]から").arg(fieldName(db_, column)), &ask);
    auto* inAll = new QRadioButton(QStringLiteral("すべての項目から"), &ask);
    (choices_.findAllFields ? inAll : inColumn)->setChecked(true);
    auto* towardsFirst = new QRadioButton(QStringLiteral("先頭方向"), &ask);
    auto* towardsLast = new QRadioButton(QStringLiteral("末尾方向"), &ask);
    auto* directions = new QButtonGroup(&ask);
    directions->addButton(towardsFirst);
    directions->addButton(towardsLast);
    (choices_.findForward ? towardsLast : towardsFirst)->setChecked(true);
    auto* layout = new QVBoxLayout(&ask);
    layout->addWidget(text);
    for (QWidget* choice : {static_cast<QWidget*>(inColumn), static_cast<QWidget*>(inAll),
                            static_cast<QWidget*>(towardsFirst), static_cast<QWidget*>(towardsLast)})
        layout->addWidget(choice);
    QDialogButtonBox* buttons = makeDialogButtons(ask);
    layout->addWidget(buttons);
    // No match keeps the dialog open.
    disconnect(buttons, &QDialogButtonBox::accepted, &ask, nullptr);
    connect(buttons, &QDialogButtonBox::accepted, &ask, [&] {
        // The entries are remembered even when nothing matches.
        choices_.findText = text->text();
        choices_.findAllFields = inAll->isChecked();
        choices_.findForward = towardsLast->isChecked();
        if (find(text->text(), inAll->isChecked() ? -1 : column, towardsLast->isChecked()))
            ask.accept();
        else
            userInterface().showMessage(QStringLiteral("一致するデータはありません"));
    });
    ask.exec();
}

void TfrmInsertionController::askSort() {
    QDialog ask(this);
    ask.setWindowTitle(QStringLiteral("データの並べかえ"));
    auto* fields = new QListWidget(&ask);
    for (int i = 0; i < std::max(db_.fieldCount(), 1); ++i) fields->addItem(fieldName(db_, i));
    // Starts on the field of the current cell, kept within the listed fields.
    fields->setCurrentRow(std::min(currentColumn(), fields->count() - 1));
    auto* ascending = new QRadioButton(QStringLiteral("昇順"), &ask);
    auto* descending = new QRadioButton(QStringLiteral("降順"), &ask);
    ascending->setChecked(true);
    auto* layout = new QVBoxLayout(&ask);
    layout->addWidget(fields);
    layout->addWidget(ascending);
    layout->addWidget(descending);
    layout->addWidget(makeDialogButtons(ask));
    if (ask.exec() == QDialog::Accepted) sortBy(fields->currentRow(), descending->isChecked());
}

void TfrmInsertionController::reject() {
    // The view and header mode as they were when the dialog opened.
    db_.setHeaderMode(openedHeaderMode_);
    db_.setViewRows(openedView_);
    QDialog::reject();
}

void TfrmInsertionController::done(int result) {
    // accept and reject both end here, so the position is stored whether or not the dialog is
    // accepted.
    choices_.position = current_;
    if (result == QDialog::Accepted) {
        choices_.printed = printedRecords();
        // The file name is stored with the range, so the range stays tied to the file it was
        // chosen for.
        choices_.printedFile = db_.fileName();
    }
    QDialog::done(result);
}

}  // namespace poremi
