/*
 * Builds a two-tab template chooser. The first tab lists the collection folder of the chosen
 * genre. The second lists a folder's documents and scans them only when that tab is first shown or
 * the folder changes. Each tab's browser adds rows in the order of its own list, so selected()
 * reads the chosen row of the shown tab back from the matching list. The OK button follows whether
 * the shown browser has a row chosen, and is rechecked on tab change, selection, scan and show.
 * While the dialog lives it takes over the recent-folder history's click handler and restores the
 * previous one when destroyed.
 */
#include "app/screens/template_recall_dialog.h"

#include "app/frame/history_menu.h"
#include "app/screens/template_browser.h"
#include "app/screens/template_screen.h"
#include "base/native_path.h"
#include "base/user_interface.h"
#include "core/app_frame.h"
#include "core/history_manager.h"
#include "widgets/dialog_buttons.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// Remembered until the application exits, apart from the template step's.
int lastRecallGenre = 0;

}  // namespace

int templateThumbnailSize(const QString& item) {
    // Example: "150x150" matches size 150; text such as "75x75" matches none and falls through to
    // 50.
    for (const int size : {50, 100, 150, 200})
        if (item == QStringLiteral("%1x%1").arg(size)) return size;
    return 50;
}

TfrmTemplate2::TfrmTemplate2(const TemplateFace& face, THistoryManager& folders, QWidget* parent)
    : QDialog(parent), face_(face), folders_(folders) {
    setObjectName(QStringLiteral("frmTemplate2"));
    setWindowTitle(QStringLiteral("テンプレートの選択"));
    resize(640, 520);
    pages_ = new QTabWidget;
    pages_->addTab(makeCollectionPage(), QStringLiteral("テンプレート集"));
    pages_->addTab(makeDocumentPage(), QStringLiteral("保存したファイルから"));
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        // The folder page scans lazily, once, on its first visit; later scans come from
        // chooseFolder.
        if (page == 1 && !folderScanned_) scanFolder();
        updateOk();
    });

    sizes_ = new QComboBox;
    sizes_->setObjectName(QStringLiteral("SizeBox"));
    sizes_->addItems({QStringLiteral("50x50"), QStringLiteral("100x100"), QStringLiteral("150x150"), QStringLiteral("200x200")});
    sizes_->setCurrentIndex(1);
    connect(sizes_, &QComboBox::currentTextChanged, this, [this](const QString& item) {
        // Both browsers take the new size; each rebuilds its icons only when it already shows a
        // list.
        for (TfrmTemplateBrowser* browser : {collection_, documents_}) browser->setThumbnailSize(templateThumbnailSize(item));
    });

    QDialogButtonBox* buttons = makeDialogButtons(*this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    auto* bottom = new QHBoxLayout;
    auto* sizeLabel = new QLabel(QStringLiteral("サイズ"));
    sizeLabel->setBuddy(sizes_);
    bottom->addWidget(sizeLabel);
    bottom->addWidget(sizes_);
    bottom->addStretch(1);
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(bottom);

    // This runs after both pages were built above, so collection_ and documents_ are set. The
    // combo's "100x100" gives 100, equal to their built size, so setThumbnailSize returns at once.
    for (TfrmTemplateBrowser* browser : {collection_, documents_}) {
        browser->setThumbnailSize(templateThumbnailSize(sizes_->currentText()));
        connect(browser, &QListWidget::itemSelectionChanged, this, [this] { updateOk(); });
        connect(browser, &QListWidget::itemDoubleClicked, this, [this] {
            // A double-click accepts only when OK is enabled, that is when the shown browser has a
            // row chosen.
            if (ok_->isEnabled()) accept();
        });
    }

    TAppFrame* frame = TAppFrame::instance();
    const QString index = frame ? frame->locateDataFolder(kTemplateIndexPath, QString()) : QString();
    // An empty index, from a missing frame or from nothing found, is passed on as an empty path.
    group_.open(index.isEmpty() ? QString() : toNativePath(index));
    const QStringList names = group_.genres(face_.typeName);
    genres_->addItems(names);
    genres_->setVisible(names.size() >= 2);
    genres_->setEnabled(!names.isEmpty());
    if (!names.isEmpty()) {
        // A remembered genre out of range falls back to the first one. Example: 5 remembered with
        // 3 genres gives 0.
        const int genre = lastRecallGenre >= 0 && lastRecallGenre < names.size() ? lastRecallGenre : 0;
        genres_->setCurrentIndex(genre);
        // The genre is scanned here directly, and the index signal is connected only afterwards,
        // so setting the index above does not scan a second time.
        chooseGenre(genre);
    }
    connect(genres_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) chooseGenre(index);
    });

    const QStringList recent = folders_.items();
    // The first recent folder, else the user's documents folder; it is shown in the box but not
    // scanned yet.
    folder_ = !recent.isEmpty() ? recent.first() : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    folderBox_->setText(folder_);
    pages_->setCurrentIndex(0);
    updateOk();
}

TfrmTemplate2::~TfrmTemplate2() { folders_.OnMenuClick = previousMenuClick_; }

QWidget* TfrmTemplate2::makeCollectionPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    genres_ = new QComboBox;
    genres_->setObjectName(QStringLiteral("GenreBox"));
    layout->addWidget(genres_);
    collection_ = new TfrmTemplateBrowser(100);
    collection_->setObjectName(QStringLiteral("CollectionThumbnails"));
    layout->addWidget(collection_, 1);
    return page;
}

QWidget* TfrmTemplate2::makeDocumentPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("フォルダ"));
    folderBox_ = new QLineEdit;
    folderBox_->setObjectName(QStringLiteral("FolderBox"));
    label->setBuddy(folderBox_);
    connect(folderBox_, &QLineEdit::returnPressed, this, [this] { chooseFolder(folderBox_->text()); });
    history_ = new QToolButton;
    history_->setObjectName(QStringLiteral("FolderHistoryButton"));
    history_->setText(QStringLiteral("▼"));
    history_->setPopupMode(QToolButton::InstantPopup);
    // The button's own text is the arrow.
    history_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    auto* menu = new QMenu(history_);
    QAction* anchor = menu->addAction(QString());
    new HistoryMenu(folders_, menu, anchor, this);
    history_->setMenu(menu);
    const auto enableHistory = [this](const QStringList& items) { history_->setEnabled(!items.isEmpty()); };
    // The history button is enabled only while the recent folders are not empty, kept in step with
    // their changes.
    connect(&folders_, &THistoryManager::changed, history_, enableHistory);
    enableHistory(folders_.items());
    // The window's own use of the history comes back when the dialog goes.
    previousMenuClick_ = folders_.OnMenuClick;
    // Picking a folder from the history now rescans this dialog's folder page; the destructor puts
    // the saved handler back.
    folders_.OnMenuClick = [this](const QString& folder) { chooseFolder(folder); };
    auto* browse = new QPushButton(QStringLiteral("参照"));
    browse->setObjectName(QStringLiteral("BrowseButton"));
    connect(browse, &QPushButton::clicked, this, [this] { browseFolder(); });
    row->addWidget(label);
    row->addWidget(folderBox_, 1);
    row->addWidget(history_);
    row->addWidget(browse);
    layout->addLayout(row);
    documents_ = new TfrmTemplateBrowser(100);
    documents_->setObjectName(QStringLiteral("DocumentThumbnails"));
    layout->addWidget(documents_, 1);
    return page;
}

void TfrmTemplate2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // OK is re-evaluated each time the dialog is shown.
    updateOk();
}

void TfrmTemplate2::chooseGenre(int index) {
    lastRecallGenre = index;
    collectionList_.scan(group_.folder(face_.typeName, index), face_);
    collection_->showTemplates(collectionList_);
    updateOk();
}

void TfrmTemplate2::scanFolder() {
    folderScanned_ = true;
    // Every label of the face's type, whatever its proportions.
    documentList_.scan(folder_, TemplateFace{face_.typeName, {}});
    documents_->showTemplates(documentList_);
    updateOk();
}

void TfrmTemplate2::chooseFolder(const QString& folder) {
    folderBox_->setText(folder);
    // An empty folder is only shown in the box. The same directory is rescanned only if no scan
    // has happened yet, and QDir comparison treats two spellings of one directory as equal.
    if (folder.isEmpty() || (folderScanned_ && QDir(folder) == QDir(folder_))) return;
    folder_ = folder;
    // Each folder that gets scanned joins the recent folders.
    folders_.add(folder);
    scanFolder();
}

void TfrmTemplate2::browseFolder() {
    FileQuestion question;
    question.kind = FileQuestion::Kind::Open;
    question.title = QStringLiteral("フォルダの選択");
    question.filter = QStringLiteral("ラベルデータ(*.lbx;*.lbz;*.wqv)|*.lbx;*.lbz;*.wqv|すべてのファイル(*.*)|*.*");
    question.folder = folder_;
    const std::optional<FileAnswer> answer = userInterface().askFileName(question);
    // Any file picked stands for its folder; a cancelled or empty answer changes nothing.
    if (answer && !answer->fileName.isEmpty()) chooseFolder(QFileInfo(answer->fileName).absolutePath());
}

TfrmTemplateBrowser* TfrmTemplate2::shownBrowser() const { return pages_->currentIndex() == 0 ? collection_ : documents_; }

void TfrmTemplate2::updateOk() { ok_->setEnabled(shownBrowser()->chosen() >= 0); }

std::optional<TTemplateInfo> TfrmTemplate2::selected() const {
    const int row = shownBrowser()->chosen();
    // Nothing is returned unless the dialog was accepted with a row chosen in the shown page.
    if (result() != QDialog::Accepted || row < 0) return std::nullopt;
    // The row indexes the list of the same page, because each browser adds its items in list
    // order.
    return (pages_->currentIndex() == 0 ? collectionList_ : documentList_).items(row);
}

}  // namespace poremi
