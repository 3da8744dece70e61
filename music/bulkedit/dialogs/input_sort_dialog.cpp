/*
 * Shows the values sorted with exchangeSorted in the direction picked by two radio buttons.
 * setValues fills the list and then sorts it, and each change of direction sorts the list as shown
 * again. The direction lives in a file-level static, read at construction and written in done on
 * either OK or Cancel.
 */
#include "music/bulkedit/dialogs/input_sort_dialog.h"

#include "music/bulkedit/dialogs/value_list.h"
#include "music/bulkedit/number_parts.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// Remembered until the application exits.
bool sortAscending = true;

}  // namespace

TfrmInputSort::TfrmInputSort(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInputSort"));
    setWindowTitle(QStringLiteral("入力項目の並べかえ"));
    list_ = makeValueList();
    auto* direction = new QGroupBox(QStringLiteral("並べかえの順序"));
    ascending_ = new QRadioButton(QStringLiteral("昇順(&A)"));
    ascending_->setObjectName(QStringLiteral("rbAscending"));
    descending_ = new QRadioButton(QStringLiteral("降順(&D)"));
    descending_->setObjectName(QStringLiteral("rbDescending"));
    (sortAscending ? ascending_ : descending_)->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(ascending_);
    directionLayout->addWidget(descending_);
    directionLayout->addStretch(1);
    // Only ascending_ is connected: the two buttons are exclusive, so checking either one toggles
    // ascending_, and one sort runs for each change of direction.
    connect(ascending_, &QRadioButton::toggled, this, [this] { sortShown(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(direction);
    layout->addWidget(list_, 1);
    layout->addWidget(makeDialogButtons(*this));
    resize(440, 540);
}

void TfrmInputSort::setValues(const QStringList& values) {
    showValues(*list_, values);
    sortShown();
}

QStringList TfrmInputSort::values() const { return shownValues(*list_); }

// Reads the list back and writes it sorted, so the sort starts from the order currently shown.
void TfrmInputSort::sortShown() { showValues(*list_, exchangeSorted(values(), ascending_->isChecked())); }

void TfrmInputSort::done(int result) {
    sortAscending = ascending_->isChecked();
    QDialog::done(result);
}

}  // namespace poremi
