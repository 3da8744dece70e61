/*
 * Builds and runs the first page of the paper editor over a shared PaperDraft. load copies the
 * draft's current paper and maker record into the fields; apply writes the fields back into both
 * working papers and the extra and image records, then returns the name check's message. The width
 * and height boxes and the sheet combo keep each other in step: choosing a printer form sets both
 * lengths, and a committed length reselects the matching form or the trailing "other" entry. The
 * read-only box and usage combo exist only in the advanced setup, and only there does the preview
 * show designs.
 */
#include "paper/dialogs/paper_name_page.h"

#include "base/format.h"
#include "paper/database/papers.h"
#include "paper/dialogs/paper_draft.h"
#include "paper/dialogs/paper_length_box.h"
#include "paper/dialogs/paper_preview.h"
#include "paper/selection/user_paper.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// The smallest sheet side in 0.1 mm units, that is 50 mm.
constexpr int kMinSheet = 500;

// Editable with NoInsert, so typed text stays in the edit line and is read back through
// currentText instead of being added to the list.
QComboBox* editableCombo(const QString& name, const QStringList& items, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    return combo;
}

}  // namespace

TfrmEditPaper10::TfrmEditPaper10(PaperDraft& draft, const QString& startName, QWidget* parent)
    : QWidget(parent), draft_(draft) {
    setObjectName(QStringLiteral("frmEditPaper10"));
    QStringList groups;
    draft_.papers.getGroupNames(groups);
    QStringList makers, usages;
    draft_.papers.collectMakersAndPurposes(makers, usages);

    auto* fields = new QFormLayout;
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("edtName"));
    // Only a new paper's name can be typed; an edited paper keeps its name.
    name_->setReadOnly(!draft_.newPaper);
    fields->addRow(QStringLiteral("用紙名(&N)"), name_);
    group_ = editableCombo(QStringLiteral("cmbGroup"), groups, this);
    fields->addRow(QStringLiteral("用途(&U)"), group_);

    width_ = new PaperLengthBox(kMinSheet, kMaxPaperLength, this);
    width_->setObjectName(QStringLiteral("edtWidth"));
    height_ = new PaperLengthBox(kMinSheet, kMaxPaperLength, this);
    height_->setObjectName(QStringLiteral("edtHeight"));
    auto* size = new QHBoxLayout;
    size->addWidget(width_);
    auto* heightCaption = new QLabel(QStringLiteral("縦(&H)"), this);
    heightCaption->setBuddy(height_);
    size->addWidget(heightCaption);
    size->addWidget(height_);
    size->addWidget(new QLabel(QStringLiteral("mm"), this));
    size->addStretch(1);
    auto* widthCaption = new QLabel(QStringLiteral("横(&W)"), this);
    widthCaption->setBuddy(width_);
    fields->addRow(widthCaption, size);
    sheet_ = new QComboBox(this);
    sheet_->setObjectName(QStringLiteral("cmbSheet"));
    // The forms come first, in their own order, so a combo index equals a form index; kOtherSheet
    // is appended last and stands for any size that no form matches.
    for (int i = 0; i < draft_.setup.forms.getFormCount(); ++i) sheet_->addItem(draft_.setup.forms.getForm(i).name);
    sheet_->addItem(kOtherSheet);
    fields->addRow(QStringLiteral("台紙(&P)"), sheet_);
    maker_ = editableCombo(QStringLiteral("cmbMaker"), makers, this);
    fields->addRow(QStringLiteral("メーカー名(&M)"), maker_);
    // readOnly_ and usage_ stay null outside the advanced setup, which is why load and apply test
    // them.
    if (draft_.setup.advanced) {
        readOnly_ = new QCheckBox(QStringLiteral("ReadOnly"), this);
        readOnly_->setObjectName(QStringLiteral("chkReadOnly"));
        fields->addRow(QString(), readOnly_);
        usage_ = editableCombo(QStringLiteral("cmbUsage"), usages, this);
        fields->addRow(QStringLiteral("用途(&U)"), usage_);
    }
    import_ = new QPushButton(QStringLiteral("gLabelsの用紙定義から取り込む…"), this);
    import_->setObjectName(QStringLiteral("btnImportGLabels"));
    import_->setAutoDefault(false);
    // Import is offered only when a new paper is being registered.
    import_->setEnabled(draft_.newPaper);
    connect(import_, &QPushButton::clicked, this, &TfrmEditPaper10::importRequested);
    fields->addRow(QString(), import_);

    auto* right = new QVBoxLayout;
    auto* startKind = new QLabel(format(QStringLiteral("%s用紙"), {draft_.newPaper ? QStringLiteral("元にする") : QStringLiteral("編集する")}), this);
    auto* startPaper = new QLabel(format(QStringLiteral("[%s]"), {startName}), this);
    startPaper->setObjectName(QStringLiteral("lblStartPaper"));
    startPaper->setWordWrap(true);
    right->addWidget(startKind);
    right->addWidget(startPaper);
    preview_ = new PaperPreview(this);
    right->addWidget(preview_, 1);

    auto* page = new QHBoxLayout(this);
    page->addLayout(fields, 1);
    page->addLayout(right);

    connect(sheet_, &QComboBox::activated, this, [this] { sheetChosen(); });
    // Every committed width or height change reselects the sheet entry.
    for (PaperLengthBox* box : {width_, height_}) connect(box, &QSpinBox::valueChanged, this, [this] { sizeEdited(); });
}

void TfrmEditPaper10::load() {
    const TPaperInfo& paper = draft_.current();
    name_->setText(paper.paperName());
    group_->setCurrentText(paper.groupName());
    {
        // Signals are held while both lengths are set, so sizeEdited runs once after both, instead
        // of matching a form against a new width and the old height.
        const QSignalBlocker quietWidth(width_);
        const QSignalBlocker quietHeight(height_);
        width_->setValue(paper.width());
        height_->setValue(paper.height());
    }
    sizeEdited();
    // An empty company is shown as kNoMaker.
    maker_->setCurrentText(draft_.extra.company().isEmpty() ? TPapersV2::kNoMaker : draft_.extra.company());
    if (readOnly_) readOnly_->setChecked(paper.readOnly());
    if (usage_) usage_->setCurrentText(draft_.extra.purpose());
    // The preview gets the draft's template designs only in the advanced setup.
    preview_->setPaper(&paper, draft_.setup.advanced ? &draft_.images : nullptr);
}

void TfrmEditPaper10::sheetChosen() {
    const int form = sheet_->currentIndex();
    // Choosing kOtherSheet, the last entry, gives an index equal to the form count and leaves the
    // typed lengths as they are.
    if (form < 0 || form >= draft_.setup.forms.getFormCount()) return;
    // Blocked so the new lengths do not call sizeEdited, which would move the sheet entry again.
    const QSignalBlocker quietWidth(width_);
    const QSignalBlocker quietHeight(height_);
    width_->setValue(draft_.setup.forms.getForm(form).width);
    height_->setValue(draft_.setup.forms.getForm(form).height);
}

void TfrmEditPaper10::sizeEdited() {
    const int form = draft_.setup.forms.findForm(width_->value(), height_->value());
    // findForm gives -1 when no form has these lengths, and the last entry, kOtherSheet, is then
    // chosen. With two forms, for example, count is 3 and index 2 is chosen.
    sheet_->setCurrentIndex(form >= 0 ? form : sheet_->count() - 1);
}

QString TfrmEditPaper10::apply() {
    TPaperInfo& current = draft_.current();
    const QString name = name_->text().trimmed();
    current.setPaperName(name);
    current.setGroupName(group_->currentText().trimmed());
    current.setWidth(width_->value());
    current.setHeight(height_->value());
    if (readOnly_) current.setReadOnly(readOnly_->isChecked());
    // The maker and image records are keyed by paper name, so they follow the typed name.
    draft_.extra.setPaperName(name);
    draft_.extra.setCompany(maker_->currentText().trimmed());
    // The usage text is the maintenance mode's; a user's paper keeps none.
    draft_.extra.setPurpose(usage_ ? usage_->currentText().trimmed() : QString());
    draft_.images.setPaperName(name);
    // The other working paper receives the same name, group, size, read-only flag and orientation
    // as the current one.
    TPaperInfo& other = draft_.other();
    other.setReadOnly(current.readOnly());
    other.setLandscape(current.landscape());
    other.setPaperName(current.paperName());
    other.setGroupName(current.groupName());
    other.setWidth(current.width());
    other.setHeight(current.height());
    // Checked after writing, so the draft holds the typed values even when the returned message is
    // not empty.
    return userPaperNameError(name, draft_.extra.company(), current.groupName(), draft_.newPaper, draft_.papers);
}

}  // namespace poremi
