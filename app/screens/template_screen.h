#pragma once
// The template step: the templates of the collection that fit the current label, by genre, as
// thumbnails; a click lays the chosen template onto the label (shown beside them) and counts
// its input items. Leaving the step writes the label shown into the document.

#include "app/screens/model/working_copy.h"
#include "app/screens/screen.h"
#include "templates/template_group.h"
#include "templates/template_list.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace poremi {

class EditorContext;
class LabelView;
class TDrawSite;
class TfrmTemplateBrowser;

// Where the collection's index is looked for, relative to the program's data.
inline const QString kTemplateIndexPath = QStringLiteral("Data\\Template\\Template.dat");

// The warning shown when the collection is missing: the folder that should hold it and what
// provides it.
QString missingTemplateCollectionText();

class TfrmQelTemplate final : public Screen {
    Q_OBJECT
public:
    static constexpr int kThumbnailSize = 128;

    explicit TfrmQelTemplate(EditorContext& editor, QWidget* parent = nullptr);
    ~TfrmQelTemplate() override;

    ScreenKind kind() const override { return ScreenKind::Template; }
    void load(TLabelData& document) override;
    bool store(TLabelData& document) override;
    bool isModified() const override;
    void markSaved() override;

    TDrawSite& site() const;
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

private:
    QWidget* makeChooser();
    void chooseGenre(int index);
    void fillThumbnails();

    EditorContext& editor_;
    WorkingCopy copy_;
    TTemplateGroup group_;
    TTemplateList templates_;
    QString section_;
    LabelView* view_ = nullptr;
    QComboBox* genres_ = nullptr;
    TfrmTemplateBrowser* thumbnails_ = nullptr;
    QLabel* fieldCount_ = nullptr;
    QWidget* warning_ = nullptr;
    QLabel* noTemplates_ = nullptr;
    QPushButton* next_ = nullptr;
    bool loading_ = false;
};

}  // namespace poremi
