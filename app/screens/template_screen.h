#pragma once
// The template step: the templates of the collection that fit the current label, by genre, as
// thumbnails; a click lays the chosen template onto the label (shown beside them) and counts
// its input items. Leaving the step writes the label shown into the document.

#include "app/screens/label_step_screen.h"
#include "templates/template_group.h"
#include "templates/template_list.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace poremi {

class TfrmTemplateBrowser;

// Where the collection's index is looked for, relative to the program's data.
inline const QString kTemplateIndexPath = QStringLiteral("Data\\Template\\Template.dat");

// The warning shown when the collection is missing: the folder that should hold it and what
// provides it.
QString missingTemplateCollectionText();

class TfrmQelTemplate final : public LabelStepScreen {
    Q_OBJECT
public:
    static constexpr int kThumbnailSize = 128;

    explicit TfrmQelTemplate(EditorContext& editor, QWidget* parent = nullptr);
    ~TfrmQelTemplate() override;

    ScreenKind kind() const override { return ScreenKind::Template; }
    QComboBox* genres() const { return genres_; }
    TfrmTemplateBrowser* thumbnails() const { return thumbnails_; }
    QLabel* fieldCount() const { return fieldCount_; }
    QWidget* warning() const { return warning_; }
    QLabel* noTemplates() const { return noTemplates_; }
    QPushButton* nextButton() const { return next_; }
    const TTemplateList& templates() const { return templates_; }

    // Reopens the index and scans the remembered genre again ("再読み込み").
    void reload();
    // Lays template i onto the label shown.
    void chooseTemplate(int index);

protected:
    // The genres of the label's face type, the remembered one scanned.
    void loaded() override;

private:
    QWidget* makeChooser();
    void chooseGenre(int index);
    void fillThumbnails();

    TTemplateGroup group_;
    TTemplateList templates_;
    QString section_;
    QComboBox* genres_ = nullptr;
    TfrmTemplateBrowser* thumbnails_ = nullptr;
    QLabel* fieldCount_ = nullptr;
    QWidget* warning_ = nullptr;
    QLabel* noTemplates_ = nullptr;
    QPushButton* next_ = nullptr;
    bool loading_ = false;
};

}  // namespace poremi
