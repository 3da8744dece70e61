/*
 * Runs the paper editor as a stack of four pages over one PaperDraft that all the pages share. The
 * constructor fills the draft from the start paper and from the database's maker and design
 * records. next and back move through the name page, the layout page, then the matrix or the free
 * page. finish runs the open layout page's check and then the name page's check before accepting.
 * The draft holds both a matrix and a free paper, and matrixKind picks the one current() returns,
 * so editedPaper clones the kind chosen last.
 */
#include "paper/dialogs/paper_editor.h"

#include "base/error.h"
#include "base/user_interface.h"
#include "paper/database/papers.h"
#include "paper/dialogs/free_layout_page.h"
#include "paper/dialogs/glabels_choice_dialog.h"
#include "paper/dialogs/matrix_layout_page.h"
#include "paper/dialogs/paper_draft.h"
#include "paper/dialogs/paper_layout_page.h"
#include "paper/dialogs/paper_name_page.h"
#include "paper/glabels/glabels_template.h"
#include "paper/selection/user_paper.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// Pairs of caption and pattern, all separated by "|".
const QString kTemplateFilter = QStringLiteral("gLabelsの用紙定義(*.xml)|*.xml|すべてのファイル(*.*)|*.*");
const QString kTemplateTitle = QStringLiteral("gLabelsの用紙定義の選択");

}  // namespace

PaperEditor::PaperEditor(const TPapersV2& papers, const TPaperInfo& start, bool newPaper, const PaperDialogSetup& setup,
                         QWidget* parent)
    : QDialog(parent), draft_(std::make_unique<PaperDraft>(papers, setup, newPaper)) {
    setObjectName(QStringLiteral("PaperEditor"));
    PaperDraft& draft = *draft_;
    // A start paper of type TMatrixPaperInfo, or a type derived from it, selects the matrix paper;
    // any other type selects the free one.
    draft.matrixKind = dynamic_cast<const TMatrixPaperInfo*>(&start) != nullptr;
    draft.current().assign(start);
    draft.current().setReadOnly(setup.advanced);
    draft.current().setLandscape(false);
    // A new paper gets a fresh user name, but the maker and design records below are still looked
    // up by start's name, so it begins with start's records.
    if (newPaper) draft.current().setPaperName(newUserPaperName(papers));
    if (const auto record = papers.getExtraInfo(TExInfoBase::kName, start.paperName()))
        draft.extra.assign(*record);
    if (const auto record = papers.getExtraInfo(TImageInfoBase::kName, start.paperName()))
        draft.images.assign(*record);
    // Both records carry start's name whether or not a record was found.
    draft.extra.setPaperName(start.paperName());
    draft.images.setPaperName(start.paperName());

    pages_ = new QStackedWidget(this);
    namePage_ = new TfrmEditPaper10(draft, start.paperName(), pages_);
    layoutPage_ = new TfrmEditPaper20(pages_);
    matrixPage_ = new TfrmEditPaper30(draft, pages_);
    freePage_ = new TfrmEditPaper40(draft, pages_);
    // The pages must be added in the order of Position, because showPosition uses a position both
    // as the stack index and as the caption index.
    for (QWidget* page : {static_cast<QWidget*>(namePage_), static_cast<QWidget*>(layoutPage_),
                          static_cast<QWidget*>(matrixPage_), static_cast<QWidget*>(freePage_)})
        pages_->addWidget(page);
    connect(namePage_, &TfrmEditPaper10::importRequested, this, [this] { importTemplate(); });
    // A double click on the layout page acts like "次へ >".
    connect(layoutPage_, &TfrmEditPaper20::chosenTwice, this, [this] { next(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto addButton = [&](const QString& caption, const QString& name, auto handler) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
        return button;
    };
    addButton(QStringLiteral("< 戻る(&B)"), QStringLiteral("btnBack"), [this] { back(); });
    // Only "次へ >" is the default button, so Enter moves forward; the others have autoDefault off.
    addButton(QStringLiteral("次へ >"), QStringLiteral("btnNext"), [this] { next(); })->setDefault(true);
    addButton(QStringLiteral("完了(&F)"), QStringLiteral("btnFinish"), [this] { finish(); });
    addButton(QStringLiteral("キャンセル"), QStringLiteral("btnCancel"), [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    resize(760, 520);
    namePage_->load();
    showPosition(NamePage);
}

PaperEditor::~PaperEditor() = default;

QPushButton& PaperEditor::navigationButton(const QString& objectName) const {
    // Only direct children are searched, so buttons inside the pages are never found by these
    // names.
    return *findChild<QPushButton*>(objectName, Qt::FindDirectChildrenOnly);
}

void PaperEditor::tell(const QString& text) {
    userInterface().messageBox(userInterface().applicationName(), text, {MessageButton::Ok}, 0, 0);
}

void PaperEditor::showPosition(int position) {
    position_ = position;
    pages_->setCurrentIndex(position);
    static const QString captions[] = {TfrmEditPaper10::kCaption, TfrmEditPaper20::kCaption, TfrmEditPaper30::kCaption,
                                       TfrmEditPaper40::kCaption};
    setWindowTitle(captions[position]);
    navigationButton(QStringLiteral("btnBack")).setEnabled(position != NamePage);
    // Next is enabled only on the name and layout pages (positions 0 and 1).
    navigationButton(QStringLiteral("btnNext")).setEnabled(position < MatrixPage);
}

bool PaperEditor::applyNamePage() {
    const QString error = namePage_->apply();
    if (error.isEmpty()) return true;
    // An error found from a later page jumps back to the name page so the user sees the field at
    // fault.
    if (position_ != NamePage) showPosition(NamePage);
    tell(error);
    return false;
}

void PaperEditor::next() {
    switch (position_) {
    case NamePage:
        if (!applyNamePage()) return;
        layoutPage_->choose(draft_->matrixKind);
        showPosition(LayoutPage);
        return;
    case LayoutPage:
        // The kind is settled here. The chosen page reloads from the draft on each pass, so edits
        // left unfinished on that page before going back are dropped.
        draft_->matrixKind = layoutPage_->matrixChosen();
        if (draft_->matrixKind)
            matrixPage_->load(namePage_->sheetCombo().currentText());
        else
            freePage_->load(namePage_->sheetCombo().currentText());
        showPosition(draft_->matrixKind ? MatrixPage : FreePage);
        return;
    // Next does nothing on the matrix and free pages.
    default:
        return;
    }
}

void PaperEditor::back() {
    if (position_ == MatrixPage || position_ == FreePage) {
        showPosition(LayoutPage);
    } else if (position_ == LayoutPage) {
        namePage_->load();
        showPosition(NamePage);
    }
}

void PaperEditor::finish() {
    // Finishing from a layout page first runs that page's check, which may refuse; from the name
    // or layout page no layout check runs.
    if (position_ == MatrixPage && !matrixPage_->finish()) return;
    if (position_ == FreePage && !freePage_->finish()) return;
    if (!applyNamePage()) return;
    accept();
}

PaperEditorResult PaperEditor::editedPaper() const {
    PaperEditorResult result;
    // Only the current kind is cloned; the other working paper is left out of the result.
    result.paper = draft_->current().clone();
    result.extra = std::make_unique<TExPaperInfo>();
    result.extra->assign(draft_->extra);
    result.images = std::make_unique<TImagePaperInfo>();
    result.images->assign(draft_->images);
    return result;
}

void PaperEditor::importTemplate() {
    FileQuestion question;
    question.title = kTemplateTitle;
    question.filter = kTemplateFilter;
    question.defaultExtension = QStringLiteral("xml");
    const auto answer = userInterface().askFileName(question);
    if (!answer || answer->fileName.isEmpty()) return;
    try {
        const GLabelsTemplateFile file = GLabelsTemplateFile::read(answer->fileName);
        // A file with a single template is taken without asking; a cancelled choice gives -1.
        const int chosen = file.count() == 1 ? 0 : GLabelsChoiceDialog::choose(file, this);
        if (chosen < 0) return;
        const GLabelsPaper made = file.paper(chosen);
        // Anything but Yes to the overlap question abandons the import before the draft changes.
        if (made.overlapping && userInterface().messageBox(userInterface().applicationName(), kFacesOverlap,
                                                           {MessageButton::Yes, MessageButton::No}, 0, 1) != mrYes)
            return;
        PaperDraft& draft = *draft_;
        draft.matrixKind = dynamic_cast<const TMatrixPaperInfo*>(made.paper.get()) != nullptr;
        draft.current().assign(*made.paper);
        draft.current().setReadOnly(draft.setup.advanced);
        // The other kind is assigned from the template too, so switching the layout kind also
        // starts from the imported paper.
        draft.other().assign(*made.paper);
        draft.extra.assign(*made.maker);
        // The imported paper starts with no designs, under its own name.
        draft.images.assign(TImagePaperInfo());
        draft.images.setPaperName(made.paper->paperName());
    } catch (const Exception& error) {
        // An error while reading or making the template is shown, and the name page is not
        // reloaded.
        tell(error.message());
        return;
    }
    // Reached only after a successful import, so the name page shows the imported values.
    namePage_->load();
}

}  // namespace poremi
