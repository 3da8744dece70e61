/*
 * Hosts the template step and the text-input step in a stacked widget over one document. The step
 * screens run commands found as named actions on their window, so the dialog creates QActions with
 * those names as direct children. These route the commands to reject, the two steps or finish.
 * Leaving a step stores it into the document before the other step loads from it, so each step
 * sees the other's edits.
 */
#include "app/screens/new_document_wizard.h"

#include "app/screens/input_screen.h"
#include "app/screens/template_screen.h"

#include <QtGui/QAction>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

NewDocumentWizard::NewDocumentWizard(TLabelData& document, EditorContext& editor, QWidget* parent)
    : QDialog(parent), document_(document) {
    setObjectName(QStringLiteral("NewDocumentWizard"));
    setWindowTitle(QStringLiteral("新規作成ウイザード"));
    resize(900, 620);
    steps_ = new QStackedWidget;
    template_ = new TfrmQelTemplate(editor);
    input_ = new TfrmQelInput(editor);
    steps_->addWidget(template_);
    steps_->addWidget(input_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(steps_);

    // The commands the steps run on the main window, answered here.
    const auto command = [this](const char* name, auto run) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, run);
    };
    command("actQelMenu", [this] { reject(); });
    command("actQelEditTemplate", [this] { showTemplateStep(); });
    command("actQelEditInput", [this] { showInputStep(); });
    command("actQelEditFree", [this] { finish(); });

    template_->load(document_);
    steps_->setCurrentWidget(template_);
}

NewDocumentWizard::~NewDocumentWizard() = default;

int NewDocumentWizard::step() const { return steps_->currentIndex(); }

void NewDocumentWizard::showTemplateStep() {
    // markSaved runs only when store wrote something, so an unchanged step keeps its state.
    if (input_->store(document_)) input_->markSaved();
    template_->load(document_);
    steps_->setCurrentWidget(template_);
}

void NewDocumentWizard::showInputStep() {
    if (template_->store(document_)) template_->markSaved();
    input_->load(document_);
    steps_->setCurrentWidget(input_);
}

void NewDocumentWizard::finish() {
    // From the template step the template is first stored and the input step loaded, so the input
    // stored next works on the template's result.
    if (step() == 0) showInputStep();
    if (input_->store(document_)) input_->markSaved();
    accept();
}

}  // namespace poremi
