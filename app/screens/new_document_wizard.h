#pragma once
// The steps of the new-document wizard after the paper: the template step on the new
// document's first label, then the text-input step. The steps work on the new document only;
// the screens' step commands move between them, "メニュー" cancels and "アレンジ" finishes.

#include <QtWidgets/QDialog>

class QStackedWidget;

namespace poremi {

class EditorContext;
class TLabelData;
class TfrmQelInput;
class TfrmQelTemplate;

class NewDocumentWizard final : public QDialog {
    Q_OBJECT
public:
    NewDocumentWizard(TLabelData& document, EditorContext& editor, QWidget* parent = nullptr);
    ~NewDocumentWizard() override;

    TfrmQelTemplate& templateStep() const { return *template_; }
    TfrmQelInput& inputStep() const { return *input_; }
    // The step shown: 0 the template, 1 the text input.
    int step() const;

    void showTemplateStep();
    void showInputStep();
    // Writes the text-input step into the document and closes with OK.
    void finish();

private:
    TLabelData& document_;
    QStackedWidget* steps_;
    TfrmQelTemplate* template_;
    TfrmQelInput* input_;
};

}  // namespace poremi
