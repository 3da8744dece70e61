/*
 * Builds the numbering dialog: header and footer edits, three spin boxes bounded by TLONumbering's
 * limits, a comma check box and a read-only sample. Every edit, spin box and the check box is
 * connected to updateSample. updateSample stores the controls into a scratch TLONumbering and
 * lists its texts for places 0 to 9. load copies an object's settings into the controls and store
 * writes them back, so the sample always reflects what store would produce.
 */
#include "merge/dialogs/numbering_dialog.h"

#include "objects/numbering_object.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

QSpinBox* spinBox(QWidget* parent, const char* name, int min, int max) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(min, max);
    // setValue clamps to the range just set, so a range that excludes 1 starts at its nearest
    // limit.
    box->setValue(1);
    return box;
}

}  // namespace

TfrmNumbering::TfrmNumbering(bool adding, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNumbering"));
    setWindowTitle(adding ? QStringLiteral("ナンバリングの追加") : QStringLiteral("ナンバリングの設定"));
    header_ = new QLineEdit(this);
    header_->setObjectName(QStringLiteral("HeaderText"));
    footer_ = new QLineEdit(this);
    footer_->setObjectName(QStringLiteral("FooterText"));
    start_ = spinBox(this, "StartNumber", TLONumbering::kMinStart, TLONumbering::kMaxStart);
    step_ = spinBox(this, "StepCount", TLONumbering::kMinStep, TLONumbering::kMaxStep);
    lock_ = spinBox(this, "LockCount", TLONumbering::kMinLock, TLONumbering::kMaxLock);
    comma_ = new QCheckBox(QStringLiteral("3桁ごとにカンマを付ける"), this);
    comma_->setObjectName(QStringLiteral("CommaEnable"));
    sample_ = new QPlainTextEdit(this);
    sample_->setObjectName(QStringLiteral("Sample"));
    sample_->setReadOnly(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("先頭文字"), header_);
    form->addRow(QStringLiteral("末尾文字"), footer_);
    form->addRow(QStringLiteral("開始番号"), start_);
    form->addRow(QStringLiteral("増分"), step_);
    form->addRow(QStringLiteral("桁数"), lock_);
    form->addRow(QString(), comma_);
    auto* columns = new QHBoxLayout;
    columns->addLayout(form, 1);
    columns->addWidget(sample_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(makeDialogButtons(*this));
    // These connections go in only after every control exists, because updateSample reads all of
    // them through store.
    for (QLineEdit* edit : {header_, footer_}) connect(edit, &QLineEdit::textChanged, this, &TfrmNumbering::updateSample);
    for (QSpinBox* box : {start_, step_, lock_}) connect(box, &QSpinBox::valueChanged, this, &TfrmNumbering::updateSample);
    connect(comma_, &QCheckBox::toggled, this, &TfrmNumbering::updateSample);
    // The connections fire only on later changes, so the sample for the starting values is built
    // here.
    updateSample();
}

// Each setter emits its change signal, so the sample follows the loaded settings; the spin boxes
// clamp any value outside their limits.
void TfrmNumbering::load(const TLONumbering& numbering) {
    header_->setText(numbering.headerText());
    footer_->setText(numbering.footerText());
    start_->setValue(numbering.startNumber());
    step_->setValue(numbering.stepCount());
    lock_->setValue(numbering.lockCount());
    comma_->setChecked(numbering.commaEnable());
}

// The controls' values go out as they stand; the spin boxes already keep them within
// TLONumbering's limits.
void TfrmNumbering::store(TLONumbering& numbering) const {
    numbering.setHeaderText(header_->text());
    numbering.setFooterText(footer_->text());
    numbering.setStartNumber(start_->value());
    numbering.setStepCount(step_->value());
    numbering.setLockCount(lock_->value());
    numbering.setCommaEnable(comma_->isChecked());
}

// Splitting the text again gives back the ten lines updateSample joined, including empty ones.
QStringList TfrmNumbering::sample() const { return sample_->toPlainText().split(QLatin1Char('\n')); }

void TfrmNumbering::updateSample() {
    // A fresh object receives every setting store writes, so the sample never depends on a real
    // object's state.
    TLONumbering numbering;
    store(numbering);
    QStringList lines;
    // Ten lines, one per place from 0 to 9.
    for (int place = 0; place < 10; ++place) lines.append(numbering.numberText(place));
    sample_->setPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace poremi
