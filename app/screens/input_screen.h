#pragma once
// The text-input step: the current label shown beside the input panel of its wizard texts,
// which the user types into or fills from the disc's CD-TEXT (a drive, a cue sheet or a TOC
// file), a folder of audio files, the album database or the CD database.

#include "app/screens/label_step_screen.h"

class QPushButton;

namespace poremi {

class LabelBackgrounds;
class TfrmQelWizardTextInput;
class TMusicInfo;

class TfrmQelInput final : public LabelStepScreen {
    Q_OBJECT
public:
    explicit TfrmQelInput(EditorContext& editor, QWidget* parent = nullptr);
    ~TfrmQelInput() override;

    ScreenKind kind() const override { return ScreenKind::TextInput; }
    TfrmQelWizardTextInput& panel() const { return *panel_; }

    // The imports; each fills the panel from what it read and is false when nothing was read.
    bool importCdText();
    bool importDiscFile();
    // Holding Shift when it starts reads the file names as they are.
    bool importFolder();
    // An album chosen on the album screen, and an album the CD database knows.
    bool importAlbum();
    bool importCddb();
    // Where the album screen offers cover art; none: it offers none.
    void setLabelBackgrounds(LabelBackgrounds* backgrounds) { backgrounds_ = backgrounds; }

protected:
    // The panel is built anew from the label's objects.
    void loaded() override;
    // Every field is written into its object first.
    void storing() override;

private:
    QWidget* makeImportButtons();
    void fill(const TMusicInfo& music);
    void showError(const QString& message);

    TfrmQelWizardTextInput* panel_ = nullptr;
    QString musicFolder_;
    LabelBackgrounds* backgrounds_ = nullptr;
};

}  // namespace poremi
