/*
 * Shows the values renumbered in the style picked from a row of radio buttons, one button for each
 * entry of kNumberingStyles. setValues takes off any numbering the values already carry and keeps
 * the rest in bareValues_, then checks the detected style's button. Each toggle to checked redraws
 * the list from bareValues_ through showNumbered. So values() returns numbered text while
 * bareValues_ stays unnumbered.
 */
#include "music/bulkedit/dialogs/input_numbering_dialog.h"

#include "music/bulkedit/dialogs/value_list.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

TfrmInputNumbering::TfrmInputNumbering(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInputNumbering"));
    setWindowTitle(QStringLiteral("入力項目の連番付加"));
    list_ = makeValueList();
    auto* group = new QGroupBox(QStringLiteral("連番の形式"));
    auto* groupLayout = new QHBoxLayout(group);
    // Buttons are appended in kNumberingStyles order, and styleButton indexes styles_ by the
    // enum's value, so the array must list the styles in enum order (Plain first, None last).
    for (NumberingStyle style : kNumberingStyles) {
        auto* button = new QRadioButton(numberingCaption(style));
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) showNumbered();
        });
        styles_.append(button);
        groupLayout->addWidget(button);
    }
    groupLayout->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(list_, 1);
    layout->addWidget(makeDialogButtons(*this));
    resize(440, 540);
}

QRadioButton* TfrmInputNumbering::styleButton(NumberingStyle style) const { return styles_.at(qsizetype(style)); }

NumberingStyle TfrmInputNumbering::style() const {
    for (NumberingStyle style : kNumberingStyles)
        if (styleButton(style)->isChecked()) return style;
    // Reached only while no button is checked, as before the first setValues.
    return NumberingStyle::None;
}

void TfrmInputNumbering::setValues(const QStringList& values) {
    const DetectedNumbering detected = detectNumbering(values);
    bareValues_ = detected.bareValues;
    // Checking a button that is already checked emits no toggled signal, so that case redraws the
    // list directly; otherwise a second setValues detecting the same style would leave the old
    // values shown.
    if (styleButton(detected.style)->isChecked())
        showNumbered();
    else
        styleButton(detected.style)->setChecked(true);
}

QStringList TfrmInputNumbering::values() const { return shownValues(*list_); }

void TfrmInputNumbering::showNumbered() { showValues(*list_, numberedValues(bareValues_, style())); }

}  // namespace poremi
