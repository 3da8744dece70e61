/*
 * Edits a working copy of the draft's matrix paper and writes it back only when finish succeeds.
 * load copies the draft into paper_ and fills the fields. Every field change copies all the fields
 * back into paper_ and redraws the preview. The seven length fields come from one table of getter
 * and setter member pointers, so showing and applying walk the same list, and their boxes are
 * found again by object name. showValues blocks the boxes' signals while it fills them.
 */
#include "paper/dialogs/matrix_layout_page.h"

#include "base/format.h"
#include "base/user_interface.h"
#include "paper/database/papers.h"
#include "paper/dialogs/face_shape_fields.h"
#include "paper/dialogs/paper_designs.h"
#include "paper/dialogs/paper_draft.h"
#include "paper/dialogs/paper_length_box.h"
#include "paper/dialogs/paper_preview.h"
#include "paper/selection/user_paper.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// One row of the length table: the object name of its box, its caption, its lowest value, and the
// TMatrixPaperInfo accessors it reads and writes.
struct MatrixLengthField {
    const char* name;
    const char16_t* caption;
    int minimum;
    int (TMatrixPaperInfo::*get)() const;
    void (TMatrixPaperInfo::*set)(int);
};

// The order here is the order of the rows in the form. The names must stay distinct because
// lengthBox looks the boxes up by them.
const MatrixLengthField kMatrixLengths[] = {
    {"edtFaceWidth", u"幅(&D)", 30, &TMatrixPaperInfo::faceWidth, &TMatrixPaperInfo::setFaceWidth},
    {"edtFaceHeight", u"高さ", 30, &TMatrixPaperInfo::faceHeight, &TMatrixPaperInfo::setFaceHeight},
    {"edtMargin", u"塗足し(&Y)", 0, &TMatrixPaperInfo::faceMargin, &TMatrixPaperInfo::setFaceMargin},
    {"edtLeft", u"用紙の左端から(&L)", 0, &TMatrixPaperInfo::leftOffset, &TMatrixPaperInfo::setLeftOffset},
    {"edtTop", u"用紙の上端から(&S)", 0, &TMatrixPaperInfo::topOffset, &TMatrixPaperInfo::setTopOffset},
    {"edtGapX", u"ラベルの左右間隔(&R)", 0, &TMatrixPaperInfo::rightMargin, &TMatrixPaperInfo::setRightMargin},
    {"edtGapY", u"ラベルの上下間隔(&M)", 0, &TMatrixPaperInfo::bottomMargin, &TMatrixPaperInfo::setBottomMargin},
};

}  // namespace

TfrmEditPaper30::TfrmEditPaper30(PaperDraft& draft, QWidget* parent) : QWidget(parent), draft_(draft) {
    setObjectName(QStringLiteral("frmEditPaper30"));
    auto* fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    columns_ = new QSpinBox(this);
    columns_->setObjectName(QStringLiteral("edtColumns"));
    rows_ = new QSpinBox(this);
    rows_->setObjectName(QStringLiteral("edtRows"));
    auto* counts = new QHBoxLayout;
    for (QSpinBox* box : {columns_, rows_}) {
        // Both counts run from 1 to 99. With keyboard tracking off, a typed value is applied when
        // editing ends, not on each keystroke.
        box->setRange(1, 99);
        box->setKeyboardTracking(false);
        counts->addWidget(box);
        connect(box, &QSpinBox::valueChanged, this, [this] { applyValues(); });
    }
    // Inserted at index 1, so "×" sits between the columns box and the rows box.
    counts->insertWidget(1, new QLabel(QStringLiteral("×"), this));
    counts->addStretch(1);
    auto* countCaption = new QLabel(QStringLiteral("横(&Z)"), this);
    countCaption->setBuddy(columns_);
    fields->addRow(countCaption, counts);
    for (const MatrixLengthField& field : kMatrixLengths) {
        // showValues and applyValues later find this box again through the table's name.
        PaperLengthBox* box = addLengthRow(*fields, field.name, QString::fromUtf16(field.caption), field.minimum, this);
        connect(box, &QSpinBox::valueChanged, this, [this] { applyValues(); });
    }
    shape_ = new FaceShapeFields(draft_.papers.purposeList(), this);
    shape_->addRowsTo(*fields);
    connect(shape_, &FaceShapeFields::changed, this, [this] { applyValues(); });

    auto* right = new QVBoxLayout;
    name_ = new QLabel(this);
    sheet_ = new QLabel(this);
    usage_ = new QLabel(this);
    usage_->setVisible(draft_.setup.advanced);
    for (QLabel* caption : {name_, sheet_, usage_}) right->addWidget(caption);
    preview_ = new PaperPreview(this);
    right->addWidget(preview_, 1);
    // The design buttons exist only in the extended mode; after designs are added or removed,
    // showValues redraws the preview with them.
    if (draft_.setup.advanced) addDesignButtons(*right, draft_.images, this, [this] { showValues(); });

    auto* page = new QHBoxLayout(this);
    page->addLayout(fields);
    page->addLayout(right, 1);
}

TfrmEditPaper30::~TfrmEditPaper30() = default;

PaperLengthBox& TfrmEditPaper30::lengthBox(const QString& objectName) const {
    // Searches all descendants by object name, which for the length boxes comes from
    // kMatrixLengths.
    return *findChild<PaperLengthBox*>(objectName);
}

void TfrmEditPaper30::load(const QString& sheetText) {
    // Works on a copy, so going back or cancelling leaves the draft's matrix paper untouched until
    // finish.
    paper_.assign(draft_.matrix);
    paper_.setLandscape(false);
    // A paper without faces gets the default matrix layout, so the fields have values to show.
    if (paper_.getFaceCount() == 0) setDefaultMatrixLayout(paper_);
    name_->setText(format(QStringLiteral("用紙名：%s"), {paper_.paperName()}));
    sheet_->setText(format(QStringLiteral("台紙：%s"), {sheetText}));
    usage_->setText(format(QStringLiteral("用途：%s"), {draft_.extra.purpose()}));
    showValues();
}

void TfrmEditPaper30::showValues() {
    {
        // Without these blockers, setting the columns box would run applyValues while the other
        // boxes still hold the previous paper's values, and those stale lengths would be written
        // into paper_.
        const QSignalBlocker quietColumns(columns_);
        const QSignalBlocker quietRows(rows_);
        columns_->setValue(paper_.faceCountX());
        rows_->setValue(paper_.faceCountY());
        for (const MatrixLengthField& field : kMatrixLengths) {
            PaperLengthBox& box = lengthBox(QString::fromLatin1(field.name));
            const QSignalBlocker quiet(&box);
            box.setValue((paper_.*field.get)());
        }
    }
    shape_->show(paper_.facePurpose(), paper_.faceShape(), paper_.cutCenterWidth(), paper_.roundSize());
    // Designs are drawn only in the extended mode.
    preview_->setPaper(&paper_, draft_.setup.advanced ? &draft_.images : nullptr);
}

void TfrmEditPaper30::applyValues() {
    paper_.setFaceCountX(columns_->value());
    paper_.setFaceCountY(rows_->value());
    // Every length is written back on each change, not just the one that changed.
    for (const MatrixLengthField& field : kMatrixLengths) (paper_.*field.set)(lengthBox(QString::fromLatin1(field.name)).value());
    paper_.setFacePurpose(shape_->purpose());
    paper_.setFaceShape(shape_->shape());
    // A hole of two sizes keeps them until the hole field itself is changed.
    if (shape_->hole() != paper_.cutCenterWidth()) {
        // The one hole field sets both sizes. With a width of 10 and a height of 6, the field
        // shows 10. Other edits compare 10 with 10 and keep both sizes. Typing 12 sets both sizes
        // to 12.
        paper_.setCutCenterWidth(shape_->hole());
        paper_.setCutCenterHeight(shape_->hole());
    }
    paper_.setRoundSize(shape_->corner());
    preview_->setPaper(&paper_, draft_.setup.advanced ? &draft_.images : nullptr);
}

bool TfrmEditPaper30::finish() {
    // A refused layout, or a declined overlap, returns false and leaves draft_.matrix as it was.
    if (!confirmLayoutCheck(checkPaperLayout(paper_))) return false;
    draft_.matrix.assign(paper_);
    return true;
}

}  // namespace poremi
