/*
 * Lists the picture files of one folder as thumbnails, and lets the user change the folder by
 * typing it, by asking the folder question, or by picking it from the history menu. The
 * constructor only picks the start folder and fills the field. The first showEvent lists that
 * folder, so a page that is never shown never reads the disk. Every change of folder goes through
 * openFolder, the only place that updates folder_, the history and the listing. The history menu
 * is rebuilt just before each opening, so it shows entries added since.
 */
#include "imagelib/choosers/image_file_browser.h"

#include "base/user_interface.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

QString pictureStartFolder(const QStringList& history) {
    if (!history.isEmpty()) return history.first();
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The "My Pictures" path is used only when documents is non-empty, so an empty documents
    // location can never yield the bare relative "My Pictures".
    const QString myPictures = QDir(documents).filePath(QStringLiteral("My Pictures"));
    if (!documents.isEmpty() && QFileInfo(myPictures).isDir()) return myPictures;
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QCoreApplication::applicationDirPath();
}

TfrmImageFileBrowser::TfrmImageFileBrowser(const PictureSources& sources, QWidget* parent) : GalleryPage(sources, parent) {
    setObjectName(QStringLiteral("ImageFileBrowser"));
    folderField_ = new QLineEdit(this);
    folderField_->setObjectName(QStringLiteral("FolderField"));
    auto* label = new QLabel(QStringLiteral("フォルダ"), this);
    label->setBuddy(folderField_);
    browse_ = new QPushButton(QStringLiteral("参照"), this);
    browse_->setObjectName(QStringLiteral("BrowseButton"));
    historyButton_ = new QToolButton(this);
    historyButton_->setObjectName(QStringLiteral("HistoryButton"));
    historyButton_->setText(QStringLiteral("▼"));
    historyButton_->setPopupMode(QToolButton::InstantPopup);
    // The caption is the arrow already.
    historyButton_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    historyMenu_ = new QMenu(historyButton_);
    historyMenu_->setObjectName(QStringLiteral("FolderHistoryMenu"));
    historyButton_->setMenu(historyMenu_);
    // Without a history the button is hidden, but its menu still exists; fillHistoryMenu returns
    // on a null history.
    historyButton_->setVisible(sources.folderHistory != nullptr);
    connect(historyMenu_, &QMenu::aboutToShow, this, &TfrmImageFileBrowser::fillHistoryMenu);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(folderField_, 1);
    row->addWidget(historyButton_);
    row->addWidget(browse_);
    controls()->addLayout(row);

    connect(browse_, &QPushButton::clicked, this, &TfrmImageFileBrowser::browseFolder);
    connect(folderField_, &QLineEdit::returnPressed, this, [this] {
        const QString typed = folderField_->text().trimmed();
        // Enter on an existing folder opens it directly; anything else (a file, a missing path,
        // empty text) falls back to the folder question instead of listing nothing.
        if (QFileInfo(typed).isDir())
            openFolder(typed);
        else
            browseFolder();
    });
    // This only reads the history; the start folder is not added to it here.
    folder_ = pictureStartFolder(sources.folderHistory ? sources.folderHistory->items() : QStringList());
    folderField_->setText(QDir::toNativeSeparators(folder_));
}

void TfrmImageFileBrowser::showEvent(QShowEvent* event) {
    GalleryPage::showEvent(event);
    // showEvent runs on every show, such as coming back to this tab, but it lists only once; if
    // openFolder already ran, listed_ is set and this returns.
    if (listed_) return;
    listed_ = true;
    QStringList files = filesOfFolder(folder_);
    filterByExtensions(files, pictureFileBrowserExtensions);
    showFiles(files);
}

void TfrmImageFileBrowser::openFolder(const QString& folder) {
    // cleanPath makes spellings agree before the comparison, e.g. "C:/Pics/./a/.." becomes
    // "C:/Pics"; the field shows the cleaned name even when nothing else changes.
    const QString chosen = QDir::cleanPath(folder);
    folderField_->setText(QDir::toNativeSeparators(chosen));
    // Reopening the current folder after it is listed does nothing; before the first listing it
    // still lists it.
    if (listed_ && QString::compare(chosen, folder_, Qt::CaseInsensitive) == 0) return;
    // The comparison ignores case, so "c:/pics" after "C:/Pics" neither joins the history nor
    // reorders it.
    if (QString::compare(chosen, folder_, Qt::CaseInsensitive) != 0 && sources().folderHistory)
        sources().folderHistory->add(chosen);
    folder_ = chosen;
    listed_ = true;
    QStringList files = filesOfFolder(folder_);
    filterByExtensions(files, pictureFileBrowserExtensions);
    showFiles(files);
}

void TfrmImageFileBrowser::browseFolder() {
    FileQuestion question;
    question.kind = FileQuestion::Kind::Folder;
    question.title = QStringLiteral("フォルダの選択");
    const QString typed = folderField_->text().trimmed();
    // The question starts at the typed folder when it exists, else at the current one.
    question.folder = QFileInfo(typed).isDir() ? typed : folder_;
    const std::optional<FileAnswer> answer = userInterface().askFileName(question);
    // A cancelled question or an empty answer leaves the folder and listing as they were.
    if (answer && !answer->fileName.isEmpty()) openFolder(answer->fileName);
}

void TfrmImageFileBrowser::fillHistoryMenu() {
    historyMenu_->clear();
    FolderHistory* history = sources().folderHistory.get();
    if (!history) return;
    const QStringList folders = history->items();
    for (const QString& folder : folders) {
        QAction* item = historyMenu_->addAction(QDir::toNativeSeparators(folder));
        // Each entry captures its folder by value and goes through openFolder, so picking an older
        // folder moves it to the top of the history.
        connect(item, &QAction::triggered, this, [this, folder] { openFolder(folder); });
    }
    if (!folders.isEmpty()) historyMenu_->addSeparator();
    QAction* clear = historyMenu_->addAction(QStringLiteral("履歴の消去"));
    // "履歴の消去" is always present but disabled when the history is empty; using it empties the
    // history and leaves the current folder and listing unchanged.
    clear->setEnabled(!folders.isEmpty());
    connect(clear, &QAction::triggered, this, [history] { history->clear(); });
}

}  // namespace poremi
