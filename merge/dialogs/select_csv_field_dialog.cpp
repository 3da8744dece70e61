/*
 * Lists the merge data's fields as "[name]value" lines for a reference record, chosen with a
 * horizontal scroll bar, and shows that record's position in a label. fill rebuilds the list
 * whenever the bar moves and keeps the chosen row. field, value and record read the choice back,
 * and a double click on a line accepts.
 */
#include "merge/dialogs/select_csv_field_dialog.h"

#include "merge/csv_db.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

TfrmSelectCsvField::TfrmSelectCsvField(TCsvDB& db, bool adding, QWidget* parent) : QDialog(parent), db_(db) {
    setObjectName(QStringLiteral("frmSelectCsvField"));
    setWindowTitle(adding ? QStringLiteral("差込み文字の追加") : QStringLiteral("差込み文字の設定"));
    fields_ = new QListWidget(this);
    fields_->setObjectName(QStringLiteral("FieldList"));
    records_ = new QScrollBar(Qt::Horizontal, this);
    records_->setObjectName(QStringLiteral("RecordBar"));
    // With n records the bar runs from 0 to n−1, for example 0 to 4 for five; without records it
    // is 0 to 0.
    records_->setRange(0, std::max(db_.recordCount() - 1, 0));
    // With a single record there is nothing to scroll to.
    records_->setEnabled(db_.recordCount() > 1);
    position_ = new QLabel(this);
    auto* browse = new QHBoxLayout;
    browse->addWidget(records_, 1);
    browse->addWidget(position_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields_, 1);
    layout->addLayout(browse);
    layout->addWidget(makeDialogButtons(*this));
    connect(records_, &QScrollBar::valueChanged, this, [this] { fill(); });
    connect(fields_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(360, 300);
    fill();
    setField(0);
}

void TfrmSelectCsvField::fill() {
    // Read before clear resets the current row, so the chosen field survives a change of record.
    const int chosen = field();
    const int count = db_.recordCount();
    values_ = count > 0 ? db_.recordAt(records_->value()) : QStringList();
    // Shows the position from 1 over the count, for example "3/10件", or "0/0件" without records.
    position_->setText(QStringLiteral("%1/%2件").arg(count > 0 ? records_->value() + 1 : 0).arg(count));
    const QStringList names = db_.fieldNames();
    // At least one line, and as many as the larger of the field count and the number of names, so
    // fields without names still get 項目n lines.
    const int fieldCount = std::max({db_.fieldCount(), int(names.size()), 1});
    fields_->clear();
    for (int i = 0; i < fieldCount; ++i) {
        const QString name = names.value(i).isEmpty() ? QStringLiteral("項目%1").arg(i + 1) : names.value(i);
        // A value's line breaks would hide the lines below it.
        const QString shown = values_.value(i).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        fields_->addItem(QStringLiteral("[%1]%2").arg(name, shown));
    }
    setField(chosen);
}

// No current row (−1) reads as field 0.
int TfrmSelectCsvField::field() const { return std::max(fields_->currentRow(), 0); }

void TfrmSelectCsvField::setField(int field) {
    // Clamped into the list, for example 7 with three lines chooses row 2.
    fields_->setCurrentRow(std::clamp(field, 0, std::max(fields_->count() - 1, 0)));
}

// Empty when the reference record has no value at that index.
QString TfrmSelectCsvField::value() const { return values_.value(field()); }

int TfrmSelectCsvField::record() const { return records_->value(); }

// setValue clamps into the bar's range, and a real change refills the list through valueChanged.
void TfrmSelectCsvField::setRecord(int position) { records_->setValue(position); }

}  // namespace poremi
