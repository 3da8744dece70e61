#pragma once
// "テンプレートの選択": a template for the current label, from the collection's genres for the
// label's face ("テンプレート集") or from the documents of a folder ("保存したファイルから"),
// which offers every label of the face's type whatever its proportions. The folders chosen go
// into the recent folders.

#include "templates/template_group.h"
#include "templates/template_list.h"

#include <QtWidgets/QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace poremi {

class TfrmTemplateBrowser;
class THistoryManager;

// "50x50" … "200x200"; 50 for any other text.
int templateThumbnailSize(const QString& item);

class TfrmTemplate2 final : public QDialog {
    Q_OBJECT
public:
    // face: the current label's; folders: the recent folders, kept by the caller.
    TfrmTemplate2(const TemplateFace& face, THistoryManager& folders, QWidget* parent = nullptr);
    ~TfrmTemplate2() override;

    // The template of the page shown, once the dialog was accepted with one.
    std::optional<TTemplateInfo> selected() const;

    QTabWidget* pages() const { return pages_; }
    QComboBox* genres() const { return genres_; }
    TfrmTemplateBrowser* collection() const { return collection_; }
    TfrmTemplateBrowser* documents() const { return documents_; }
    QLineEdit* folderBox() const { return folderBox_; }
    QComboBox* sizes() const { return sizes_; }
    QPushButton* okButton() const { return ok_; }
    const QString& folder() const { return folder_; }

    // Scans the folder's documents unless it is the one shown; it joins the recent folders.
    void chooseFolder(const QString& folder);
    // Asks for any file of the wanted folder ("参照").
    void browseFolder();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeCollectionPage();
    QWidget* makeDocumentPage();
    void chooseGenre(int index);
    void scanFolder();
    TfrmTemplateBrowser* shownBrowser() const;
    void updateOk();

    TemplateFace face_;
    THistoryManager& folders_;
    std::function<void(const QString&)> previousMenuClick_;
    TTemplateGroup group_;
    TTemplateList collectionList_;
    TTemplateList documentList_;
    QString folder_;
    bool folderScanned_ = false;
    QTabWidget* pages_ = nullptr;
    QComboBox* genres_ = nullptr;
    TfrmTemplateBrowser* collection_ = nullptr;
    TfrmTemplateBrowser* documents_ = nullptr;
    QLineEdit* folderBox_ = nullptr;
    QToolButton* history_ = nullptr;
    QComboBox* sizes_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace poremi
