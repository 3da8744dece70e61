#pragma once
// The paper selection "用紙の選択": the user browses the paper database by genre, maker and
// group, searches paper names, picks a recently used paper, sees the sheet with its faces and
// designs, chooses the orientation, and defines, edits and deletes user papers. Opened to change
// the paper of a document (with the questions about designs that would be lost) or for a new
// document. Every change to the database happens at once and stays when the dialog is
// cancelled.

#include "core/history_manager.h"
#include "paper/dialogs/paper_dialog_setup.h"
#include "paper/selection/old_paper_names.h"
#include "paper/selection/paper_search.h"
#include "paper/selection/papers_ui.h"

#include <QtWidgets/QDialog>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace poremi {

class PaperPreview;
class TExPaperInfo;
class TImagePaperInfo;
class TLabelData;
class TPaperInfo;
class TPapersV2;
struct PaperEditorResult;

class TfrmPaperSelect : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRecentLimit = 20;
    static inline const QString kLosesLabels =
        QStringLiteral("選択された用紙に入りきらないラベルデータは削除されます\r\nよろしいですか？");
    static inline const QString kMovesLabels =
        QStringLiteral("選択されたラベルに入りきらないデータは位置関係が変わります\r\nよろしいですか？");

    // The database must outlive the dialog.
    TfrmPaperSelect(TPapersV2& papers, PaperDialogSetup setup, QWidget* parent = nullptr);
    ~TfrmPaperSelect() override;

    // The two uses: changing the document's paper (asked about lost designs on OK), or
    // confirming the paper of a new document. Either pre-selects the paper.
    void changePaperOf(TLabelData& document);
    void chooseForNewDocument(const TPaperInfo& paper, bool separatelyDesign);

    // After OK: the database's paper with the chosen orientation (the caller copies it), copies
    // of its extra records (none when it has none), and the per-face design flag.
    const TPaperInfo* selectedPaper() const;
    std::unique_ptr<TExPaperInfo> extraInfo() const;
    std::unique_ptr<TImagePaperInfo> imageInfo() const;
    bool separatelyDesign() const { return separatelyDesign_; }

    // What the user does, also for tests.
    void selectGenre(int genre);
    int genre() const;
    void selectMaker(const QString& maker);
    void selectGroup(const QString& group);
    void search(const QString& text);
    void selectPaper(const QString& name);
    void setLandscape(bool landscape);
    void sortByColumn(int column);
    // The listed papers, in the order shown, and the texts of a listed row.
    QStringList listedNames() const;
    QStringList rowTexts(int row) const;
    void deleteSelectedPaper();
    // Saves what the paper editor made and shows it.
    void saveEditedPaper(const PaperEditorResult& result);

    QListWidget& genreList() const { return *genres_; }
    QComboBox& makerCombo() const { return *makers_; }
    QComboBox& groupCombo() const { return *groups_; }
    QComboBox& searchCombo() const { return *searchText_; }
    QTreeWidget& paperList() const { return *list_; }
    PaperPreview& preview() const { return *preview_; }
    QCheckBox& defaultPaperBox() const { return *makeDefault_; }
    QPushButton* button(const QString& objectName) const;

public slots:
    void accept() override;

private:
    void buildControls();
    void fillGenres();
    void genreChanged();
    void rebuildMakersAndGroups();
    void refill();
    void selectFirstRow();
    void rowChanged();
    void updateButtons();
    void fitColumns();
    void showPaper(const TPaperInfo& paper);
    void preselect(const TPaperInfo& given, const TExPaperInfo* extra, const TImagePaperInfo* images);
    void rebuildRows();
    int selectedRow() const;  // an index of rows(), −1 when none
    TPaperInfo* selectedDatabasePaper() const;
    bool askAboutLostDesigns();
    bool ask(const QString& text, bool okCancel);
    void openEditor(bool newPaper);
    void showMaintenanceMenu();
    void searchFocusChanged(QWidget* now);

    TPapersV2& papers_;
    PaperDialogSetup setup_;
    TPapersUI rows_;
    PaperSearch search_;
    OldPaperNames oldNames_;
    THistoryManager recent_;
    THistoryManager searchHistory_;
    TLabelData* document_ = nullptr;
    bool separatelyDesign_ = false;
    // The rows listed, in the order shown (indexes of rows_.rows()).
    std::vector<int> listed_;
    int sortColumn_ = -1;
    QMetaObject::Connection focusWatch_;

    QListWidget* genres_ = nullptr;
    QComboBox* makers_ = nullptr;
    QComboBox* groups_ = nullptr;
    QWidget* searchBox_ = nullptr;
    QComboBox* searchText_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QTreeWidget* list_ = nullptr;
    PaperPreview* preview_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    QCheckBox* makeDefault_ = nullptr;
    QPushButton* ok_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace poremi
