#pragma once
// The picture files of a folder as thumbnails: the folder typed in "フォルダ", chosen with
// "参照" or taken from the history under "▼" (with "履歴の消去"). A folder other than the
// current one goes to the top of the history. The folder is listed when the page first shows.

#include "imagelib/choosers/gallery_page.h"

class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace poremi {

// The extensions the file browser lists.
inline const QString pictureFileBrowserExtensions = QStringLiteral(".bmp;.jpg;.jpeg;.pcd;.gif;.png;.wmf;.emf");

// Where the file browser starts: the newest folder of the history; else the user's picture
// folder; else "My Pictures" in the documents folder when it exists; else the documents
// folder; else the program's folder.
QString pictureStartFolder(const QStringList& history);

class TfrmImageFileBrowser : public GalleryPage {
    Q_OBJECT
public:
    explicit TfrmImageFileBrowser(const PictureSources& sources, QWidget* parent = nullptr);

    QString folder() const { return folder_; }
    // Lists folder; a folder other than the current one (ignoring case) joins the history.
    void openFolder(const QString& folder);
    // "参照": asks for a folder through the user-interface service.
    void browseFolder();

    QLineEdit* folderField() const { return folderField_; }
    QPushButton* browseButton() const { return browse_; }
    QToolButton* historyButton() const { return historyButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillHistoryMenu();

    QString folder_;
    bool listed_ = false;
    QLineEdit* folderField_;
    QPushButton* browse_;
    QToolButton* historyButton_;
    QMenu* historyMenu_;
};

}  // namespace poremi
