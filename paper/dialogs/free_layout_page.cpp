/*
 * Builds and runs the free page. paper_ is a working copy of the draft's free paper, and the site
 * shows one TLOFace per face item, in the same order, made by the face maker. Drags on the site
 * change the face objects, and takeFacesFromSite copies them back into paper_ before anything
 * reads or rebuilds; field edits go through applyFields into both the current face object and its
 * face item. current_ is the index shared by the fields, the selection and paper_.faces(). finish
 * writes the copy back to the draft only when the layout check is accepted.
 */
#include "paper/dialogs/free_layout_page.h"

#include "base/format.h"
#include "edit/paper_site.h"
#include "edit/rect_ghost_designer.h"
#include "objects/picture_face.h"
#include "paper/database/papers.h"
#include "paper/dialogs/face_shape_fields.h"
#include "paper/dialogs/paper_designs.h"
#include "paper/dialogs/paper_draft.h"
#include "paper/dialogs/paper_length_box.h"
#include "paper/selection/user_paper.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// One length row: object name, caption and lowest value. The order of kFaceLengths matches the
// values array in showCurrent.
struct FaceLengthField {
    const char* name;
    const char16_t* caption;
    int minimum;
};

const FaceLengthField kFaceLengths[] = {
    {"edtLeft", u"用紙の左端から(&L)", 0},  {"edtTop", u"用紙の上端から(&S)", 0}, {"edtWidth", u"ラベルの幅(&I)", 30},
    {"edtHeight", u"ラベルの高さ(&E)", 30}, {"edtMargin", u"塗足し(&Y)", 0},
};

}  // namespace

TfrmEditPaper40::TfrmEditPaper40(PaperDraft& draft, QWidget* parent) : QWidget(parent), draft_(draft) {
    setObjectName(QStringLiteral("frmEditPaper40"));
    registerSiteDesigners(editor_.designers());

    auto* left = new QVBoxLayout;
    name_ = new QLabel(this);
    sheet_ = new QLabel(this);
    left->addWidget(name_);
    left->addWidget(sheet_);
    auto* area = new QFrame(this);
    area->setObjectName(QStringLiteral("SiteArea"));
    area->setFrameShape(QFrame::StyledPanel);
    area->setBackgroundRole(QPalette::Mid);
    area->setAutoFillBackground(true);
    area->setMinimumSize(240, 300);
    site_ = new TPaperSite(editor_, area);
    site_->setObjectName(QStringLiteral("FreeLayoutSite"));
    // Each face object is made from the paper's face info at that index, and it is movable unless
    // the lock is checked.
    site_->setFaceMaker([this](const TPaperInfo& paper, int index, const TPaperSite&) {
        auto face = std::make_unique<TLOFace>(nullptr, paper.getFaceInfo(index), index);
        face->setMovable(!lock_->isChecked());
        return face;
    });
    connect(site_, &TDrawSite::selectionChanged, this, [this] { selectionChanged(); });
    left->addWidget(area, 1);
    lock_ = new QCheckBox(QStringLiteral("マウス移動禁止"), this);
    lock_->setObjectName(QStringLiteral("chkLock"));
    // The lock applies at once to the existing face objects; faces made later read it in the face
    // maker.
    connect(lock_, &QCheckBox::toggled, this, [this](bool locked) {
        for (TDrawObject* face : site_->faceObjects())
            if (face) face->setMovable(!locked);
    });
    left->addWidget(lock_);
    if (draft_.setup.advanced) addDesignButtons(*left, draft_.images, this, [] {});

    auto* fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (const FaceLengthField& field : kFaceLengths) {
        PaperLengthBox* box = addLengthRow(*fields, field.name, QString::fromUtf16(field.caption), field.minimum, this);
        // Any length edit writes all the fields into the current face.
        connect(box, &QSpinBox::valueChanged, this, [this] { applyFields(); });
    }
    shape_ = new FaceShapeFields(draft_.papers.purposeList(), this);
    shape_->addRowsTo(*fields);
    connect(shape_, &FaceShapeFields::changed, this, [this] { applyFields(); });
    auto* add = new QPushButton(QStringLiteral("ラベル追加(&A)"), this);
    add->setObjectName(QStringLiteral("btnAddFace"));
    delete_ = new QPushButton(QStringLiteral("ラベル削除(&D)"), this);
    delete_->setObjectName(QStringLiteral("btnDeleteFace"));
    for (QPushButton* button : {add, delete_}) button->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, [this] { addFace(); });
    connect(delete_, &QPushButton::clicked, this, [this] { deleteFace(); });
    auto* faceButtons = new QHBoxLayout;
    faceButtons->addWidget(add);
    faceButtons->addWidget(delete_);
    fields->addRow(faceButtons);

    auto* page = new QHBoxLayout(this);
    page->addLayout(left, 1);
    page->addLayout(fields);
}

TfrmEditPaper40::~TfrmEditPaper40() {
    // Detached from paper_ first, then deleted here, because Qt's deletion of children would run
    // only after editor_ and paper_ are destroyed.
    site_->setPaper(nullptr);
    // The site works within the page's context, so it goes first.
    delete site_;
}

PaperLengthBox& TfrmEditPaper40::lengthBox(const QString& objectName) const {
    // The boxes are kept in no member; they are found by the names in kFaceLengths.
    return *findChild<PaperLengthBox*>(objectName);
}

TLOFace* TfrmEditPaper40::faceObject(int index) const {
    const auto& faces = site_->faceObjects();
    // An out-of-range index gives null, and so does the -1 of an empty site.
    return index >= 0 && index < int(faces.size()) ? static_cast<TLOFace*>(faces[std::size_t(index)]) : nullptr;
}

void TfrmEditPaper40::load(const QString& sheetText) {
    paper_.assign(draft_.free);
    // The page always works upright, whatever the draft's orientation.
    paper_.setLandscape(false);
    // A paper without labels gets one default face sized from the sheet, so there is always a
    // current label.
    if (paper_.faces().count() == 0)
        TPaperInfo::setFaceItemFromInfo(paper_.faces().add(), defaultFreeFace(paper_.width(), paper_.height()));
    name_->setText(format(QStringLiteral("用紙名：%s"), {paper_.paperName()}));
    sheet_->setText(format(QStringLiteral("台紙：%s"), {sheetText}));
    current_ = 0;
    rebuildSite();
}

void TfrmEditPaper40::rebuildSite() {
    site_->setPaper(&paper_);
    // Keeps the current index, pulled back to the last face when fewer remain: after face 3 of 4
    // is deleted, current_ 3 becomes 2.
    setCurrentFace(std::min(current_, int(site_->faceObjects().size()) - 1));
}

void TfrmEditPaper40::setCurrentFace(int index) {
    current_ = index;
    site_->deselectAll();
    if (TLOFace* face = faceObject(index)) {
        face->setSelected(true);
        site_->refreshHandles();
    }
    showCurrent();
}

void TfrmEditPaper40::takeFacesFromSite() {
    // Copies each face object's info into the face item at the same index. This must run before
    // faces are added or removed or the site is rebuilt, or any drag since the last copy is lost.
    for (int i = 0; i < int(site_->faceObjects().size()); ++i)
        if (TLOFace* face = faceObject(i)) TPaperInfo::setFaceItemFromInfo(paper_.faces()[i], face->faceInfo());
}

void TfrmEditPaper40::selectionChanged() {
    takeFacesFromSite();
    const std::vector<TDrawObject*> selected = site_->selection();
    // The first selected object becomes current when it is a face; a selection of anything else
    // leaves current_ unchanged.
    if (!selected.empty()) {
        const auto& faces = site_->faceObjects();
        const auto found = std::find(faces.begin(), faces.end(), selected.front());
        if (found != faces.end()) current_ = int(found - faces.begin());
    }
    showCurrent();
}

void TfrmEditPaper40::showCurrent() {
    // Deleting is enabled only while at least two labels remain, so the paper never ends up
    // without one.
    delete_->setEnabled(paper_.faces().count() >= 2);
    const TLOFace* face = faceObject(current_);
    if (!face) return;
    const TFaceInfo& info = face->faceInfo();
    // In kFaceLengths order: left, top, width, height, margin.
    const int values[] = {info.faceRect.left, info.faceRect.top, rectWidth(info.faceRect), rectHeight(info.faceRect),
                          info.faceMargin};
    for (std::size_t i = 0; i < std::size(kFaceLengths); ++i) {
        PaperLengthBox& box = lengthBox(QString::fromLatin1(kFaceLengths[i].name));
        // Blocked so that showing the values does not run applyFields.
        const QSignalBlocker quiet(&box);
        box.setValue(values[i]);
    }
    shape_->show(info.facePurpose, info.faceShape, info.cutCenterWidth, info.roundSize);
}

void TfrmEditPaper40::applyFields() {
    TLOFace* face = faceObject(current_);
    if (!face) return;
    // Starts from the object's own info, so fields the page does not show are kept.
    TFaceInfo info = face->faceInfo();
    const int left = lengthBox(QStringLiteral("edtLeft")).value();
    const int top = lengthBox(QStringLiteral("edtTop")).value();
    // Width and height become the right and bottom edges: left 10 with width 50 gives a right edge
    // of 60.
    info.faceRect = TRect{left, top, left + lengthBox(QStringLiteral("edtWidth")).value(),
                          top + lengthBox(QStringLiteral("edtHeight")).value()};
    info.faceMargin = lengthBox(QStringLiteral("edtMargin")).value();
    info.faceShape = shape_->shape();
    info.facePurpose = shape_->purpose();
    // A hole of two sizes keeps them until the hole field itself is changed.
    if (shape_->hole() != info.cutCenterWidth) info.setCutCenterSize(shape_->hole());
    info.roundSize = shape_->corner();
    face->setFaceInfo(info);
    TPaperInfo::setFaceItemFromInfo(paper_.faces()[current_], info);
    site_->refreshHandles();
    site_->invalidateObjects();
}

void TfrmEditPaper40::addFace() {
    // Drags are taken in first, because rebuildSite remakes every face object from paper_.
    takeFacesFromSite();
    site_->deselectAll();
    TPaperInfo::setFaceItemFromInfo(paper_.faces().add(), defaultFreeFace(paper_.width(), paper_.height()));
    // The new face becomes current.
    current_ = int(paper_.faces().count()) - 1;
    rebuildSite();
}

void TfrmEditPaper40::deleteFace() {
    // The last label cannot be deleted, the same case in which the button is disabled.
    if (paper_.faces().count() < 2) return;
    takeFacesFromSite();
    // current_ stays as it is; rebuildSite pulls it back when it was the last index.
    paper_.faces().remove(current_);
    rebuildSite();
}

bool TfrmEditPaper40::finish() {
    takeFacesFromSite();
    const PaperLayoutCheck check = checkPaperLayout(paper_);
    // A face flagged by the check is made current before the question, so the user sees which
    // label is meant; -1 singles out none.
    if (check.face >= 0) setCurrentFace(check.face);
    if (!confirmLayoutCheck(check)) return false;
    // Only an accepted check copies paper_ into the draft; a refusal leaves the draft untouched.
    draft_.free.assign(paper_);
    return true;
}

}  // namespace poremi
