#pragma once
// The text-input step: the current label shown beside the input panel of its wizard texts,
// which the user types into or fills from the disc's CD-TEXT (a drive, a cue sheet or a TOC
// file) or a folder of audio files.

#include "app/screens/model/working_copy.h"
#include "app/screens/screen.h"

class QPushButton;

namespace poremi {

class EditorContext;
class LabelView;
class TDrawSite;
class TfrmQelWizardTextInput;
class TMusicInfo;

class TfrmQelInput final : public Screen {
    Q_OBJECT
public:
    explicit TfrmQelInput(EditorContext& editor, QWidget* parent = nullptr);
    ~TfrmQelInput() override;

    ScreenKind kind() const override { return ScreenKind::TextInput; }
    void load(TLabelData& document) override;
    // Writes every field into its object first.
    bool store(TLabelData& document) override;
    bool isModified() const override;
    void markSaved() override;

    TDrawSite& site() const;
    TfrmQelWizardTextInput& panel() const { return *panel_; }

    // The imports; each fills the panel from what it read and is false when nothing was read.
    bool importCdText();
    bool importDiscFile();
    // Holding Shift when it starts reads the file names as they are.
    bool importFolder();

private:
    QWidget* makeImportButtons();
    void fill(const TMusicInfo& music);
    void showError(const QString& message);

    EditorContext& editor_;
    WorkingCopy copy_;
    LabelView* view_ = nullptr;
    TfrmQelWizardTextInput* panel_ = nullptr;
    QString musicFolder_;
};

}  // namespace poremi
