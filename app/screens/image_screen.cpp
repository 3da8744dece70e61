/*
 * Lets the user pick one picture from a file, the folder history, a scanner, the gallery chooser
 * or the clipboard, and makes it the background of the current label shown in the base class's
 * read-only view. Each source ends in takePicture, which stores the picture in picture_, applies
 * it to the site and repaints both the view and the PicturePreview, which paints picture_ through
 * a reference. Button states are recomputed by refreshCommands through the coalescing refresh_,
 * which is requested after every picture change, on clipboard changes and when the site's modified
 * flag changes. The Back/Next buttons and the ribbon run main-window actions by object name.
 */
#include "app/screens/image_screen.h"

#include "app/frame/history_menu.h"
#include "app/screens/coalesced_refresh.h"
#include "app/screens/face_site.h"
#include "app/screens/image_background.h"
#include "app/screens/label_view.h"
#include "base/error.h"
#include "base/user_interface.h"
#include "app/module/picture_choice_setup.h"
#include "core/app_frame.h"
#include "imagelib/choosers/image_file_browser.h"
#include "document/model/editor_context.h"
#include "document/model/label_data.h"
#include "render/raster/mime_picture.h"
#include "edit/draw_site.h"
#include "objects/picture_back_image.h"
#include "render/raster/picture_codecs.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QStandardPaths>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

// Fields separated by '|' alternate between a caption and its ';'-separated patterns; the string
// goes unchanged into FileQuestion::filter in chooseFile.
const QString TfrmQelImage::kPictureFilter = QStringLiteral(
    "すべてのイメージファイル (*.jpg;*.jpeg;*.bmp;*.emf;*.wmf;*.gif;*.png)|*.jpg;*.jpeg;*.bmp;*.emf;*.wmf;*.pcd;*.gif;*.png|"
    "JPEG Image (*.jpg)|*.jpg|JPEG Image (*.jpeg)|*.jpeg|ビットマップ (*.bmp)|*.bmp|エンハンス メタファイル (*.emf)|*.emf|"
    "メタファイル (*.wmf)|*.wmf|PhotoCD(*.pcd)|*.pcd|GIF Image (*.gif)|*.gif|PNG Image (*.png)|*.png|すべてのファイル(*.*)|*.*");

namespace {

// The chosen picture as the background shows it (clipped and filtered), fitted into the
// widget with its shape kept.
class PicturePreview final : public QFrame {
public:
    // Keeps a reference to the screen's picture_, so every repaint shows its current value;
    // whoever changes picture_ must call update() on the preview.
    PicturePreview(const TImageData& picture, QWidget* parent) : QFrame(parent), picture_(picture) {
        setObjectName(QStringLiteral("Preview"));
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(QFrame::Sunken);
        setMinimumSize(160, 120);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter painter(this);
        // The picture is fitted inside a 6-pixel margin on every side of the frame's contents.
        const QRect room = contentsRect().adjusted(6, 6, -6, -6);
        painter.fillRect(contentsRect(), palette().base());
        // processedPicture is asked for only when there is image data; a null or zero-sized result
        // paints the placeholder text instead.
        const TGraphic* shown = picture_.isEmpty() ? nullptr : picture_.processedPicture();
        if (!shown || shown->size().isEmpty()) {
            painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
            painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("画像が選択されていません"));
            return;
        }
        // Keeps the shape. For example, a 188x138 room and a 400x200 picture give 188x94, centred
        // with 22 pixels free above and below.
        QSize fitted = shown->size().scaled(room.size(), Qt::KeepAspectRatio);
        const QRect target(room.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
        picture_.draw(painter, target);
        painter.setPen(palette().color(QPalette::Mid));
        // Shrunk by one pixel because drawRect with a cosmetic pen covers one extra column and row
        // on the right and bottom.
        painter.drawRect(target.adjusted(0, 0, -1, -1));
    }

private:
    const TImageData& picture_;
};

// The document's design of the current label, put into the copy for the view to show.
QPushButton* pushButton(const QString& name, const QString& caption, const QString& hint) {
    // Creates a parentless button; the layout it is added to reparents it.
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

}  // namespace

// Widgets are built before the first refresh request, because refreshCommands touches next_,
// ribbonArrange_ and clipboard_; the request is deferred, so the lambdas set earlier can safely
// point at them.
TfrmQelImage::TfrmQelImage(EditorContext& editor, QWidget* parent) : LabelStepScreen(editor, parent) {
    setObjectName(QStringLiteral("frmQelImage"));
    editor.history().setRepeatMode(false);

    folders_.setRegistryKey(QStringLiteral("$(UserImageHistory)"));
    folders_.setUseAccelerator(true);
    folders_.setClearHistoryCaption(QStringLiteral("履歴の消去"));
    // Choosing a folder in the history menu opens the file dialog in that folder.
    folders_.OnMenuClick = [this](const QString& folder) { chooseFile(folder); };
    startFolder_ = pictureStartFolder(folders_.items());
    // Without an application frame pictures_ stays null: the scan and gallery buttons are disabled
    // and chooseFile falls back to a default PictureLoader.
    if (TAppFrame* frame = TAppFrame::instance()) pictures_ = makePictureChoice(*frame);

    // Many requests within one pass of the event loop collapse into a single refreshCommands call.
    refresh_ = new CoalescedRefresh([this] { refreshCommands(); }, this);

    // The screen never edits objects directly: the picture buttons change the label.
    site().onModifyChanged = [this] { refresh_->request(); };

    QWidget* side = makePictureButtons();
    side->setFixedWidth(240);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(8);
    // The base class owns the view; adding it here reparents it into this layout with all spare
    // width.
    middle->addWidget(&view(), 1);
    middle->addWidget(side);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(makeRibbon());
    layout->addLayout(middle, 1);
    layout->addWidget(makeNavigation());

    createEditMenu();
    // The clipboard button follows whether the clipboard holds a picture.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, refresh_, &CoalescedRefresh::request);
    // Sets the initial button states once the event loop runs, or at once through refreshNow.
    refresh_->request();
}

TfrmQelImage::~TfrmQelImage() = default;


// Builds the step bar "menu → image → arrange"; the outer steps run the same window actions as the
// Back and Next buttons.
QWidget* TfrmQelImage::makeRibbon() {
    auto* ribbon = new QFrame;
    ribbon->setObjectName(QStringLiteral("Ribbon"));
    ribbon->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(ribbon);
    layout->setContentsMargins(6, 4, 6, 4);
    // Captures layout by reference, so each button is appended in call order.
    const auto step = [&](const QString& name, const QString& caption) {
        auto* button = new QToolButton;
        button->setObjectName(name);
        button->setText(caption);
        button->setAutoRaise(true);
        button->setMinimumWidth(96);
        layout->addWidget(button);
        return button;
    };
    const auto arrow = [&] {
        auto* label = new QLabel(QStringLiteral("→"));
        label->setEnabled(false);
        layout->addWidget(label);
    };
    QToolButton* menu = step(QStringLiteral("RibbonMenu"), QStringLiteral("メニュー"));
    arrow();
    QToolButton* image = step(QStringLiteral("RibbonImage"), QStringLiteral("イメージ"));
    image->setCheckable(true);
    image->setChecked(true);
    // The step the user is on: shown, not a command.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->setFocusPolicy(Qt::NoFocus);
    arrow();
    ribbonArrange_ = step(QStringLiteral("RibbonArrange"), QStringLiteral("アレンジ"));
    layout->addStretch(1);
    connect(menu, &QToolButton::clicked, this, [this] { runWindowCommand(QStringLiteral("actQelMenu")); });
    connect(ribbonArrange_, &QToolButton::clicked, this, [this] { runWindowCommand(QStringLiteral("actQelEditFree")); });
    return ribbon;
}

// Lays the sources out in a 2x2 grid, with the preview taking the spare height and a retouch
// button below.
QWidget* TfrmQelImage::makePictureButtons() {
    auto* group = new QGroupBox(QStringLiteral("背景にする画像"));
    group->setObjectName(QStringLiteral("PicturePanel"));
    auto* layout = new QVBoxLayout(group);

    QPushButton* twain = pushButton(QStringLiteral("TwainButton"), QStringLiteral("SANE"), QStringLiteral("スキャナなどから画像を取り込みます"));
    QPushButton* gallery = pushButton(QStringLiteral("GalleryButton"), QStringLiteral("一覧選択"), QStringLiteral("イラスト集から画像を選びます"));
    // Scanning needs both the picture chooser and a scan source; the gallery needs only the
    // chooser.
    twain->setEnabled(pictures_ && pictures_->sources().acquireScan);
    connect(twain, &QPushButton::clicked, this, [this] { scanPicture(); });
    gallery->setEnabled(pictures_ != nullptr);
    connect(gallery, &QPushButton::clicked, this, [this] { chooseFromList(); });

    QPushButton* file = pushButton(QStringLiteral("FileButton"), QStringLiteral("ファイル選択"), QStringLiteral("画像ファイルを選びます"));
    connect(file, &QPushButton::clicked, this, [this] { chooseFile(startFolder_); });
    folderButton_ = new QToolButton;
    folderButton_->setObjectName(QStringLiteral("FolderHistoryButton"));
    folderButton_->setArrowType(Qt::DownArrow);
    folderButton_->setToolTip(QStringLiteral("最近使ったフォルダから画像ファイルを選びます"));
    folderButton_->setPopupMode(QToolButton::InstantPopup);
    folderButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* folders = new QMenu(folderButton_);
    folders->setObjectName(QStringLiteral("ImageFolderMenu"));
    // The empty action marks where HistoryMenu places the folder entries inside this menu.
    QAction* anchor = folders->addAction(QString());
    new HistoryMenu(folders_, folders, anchor, this);
    folderButton_->setMenu(folders);
    // The arrow button is usable only while the folder history has entries; this runs on every
    // history change and once now.
    const auto enableFolders = [this](const QStringList& items) { folderButton_->setEnabled(!items.isEmpty()); };
    connect(&folders_, &THistoryManager::changed, folderButton_, enableFolders);
    enableFolders(folders_.items());
    auto* fileRow = new QHBoxLayout;
    // Zero spacing keeps the file button and its history arrow next to each other as one control.
    fileRow->setSpacing(0);
    fileRow->addWidget(file, 1);
    fileRow->addWidget(folderButton_);

    clipboard_ = pushButton(QStringLiteral("ClipboardButton"), QStringLiteral("クリップボード"),
                            QStringLiteral("クリップボードの画像を使います"));
    connect(clipboard_, &QPushButton::clicked, this, [this] { takeClipboardPicture(); });

    auto* sources = new QGridLayout;
    sources->addWidget(twain, 0, 0);
    sources->addWidget(gallery, 0, 1);
    sources->addLayout(fileRow, 1, 0);
    sources->addWidget(clipboard_, 1, 1);
    layout->addLayout(sources);

    // The preview paints picture_ directly, so it must be created after picture_ exists, as a
    // member constructed before the constructor body.
    preview_ = new PicturePreview(picture_, group);
    layout->addWidget(preview_, 1);

    QPushButton* retouch = pushButton(QStringLiteral("RetouchButton"), QStringLiteral("画像レタッチ..."),
                          QStringLiteral("背景の画像の明るさやぼかしを調整します"));
    // The picture editor is not part of the program yet.
    retouch->setEnabled(false);
    layout->addWidget(retouch);
    return group;
}

QWidget* TfrmQelImage::makeNavigation() {
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* hint = new QLabel(QStringLiteral("画像を選ぶと、ラベル全体の背景になります。"));
    hint->setObjectName(QStringLiteral("Hint"));
    layout->addWidget(hint, 1);
    QPushButton* back = pushButton(QStringLiteral("BackButton"), QStringLiteral("戻る"), QStringLiteral("メニューに戻ります"));
    // next_ stays enabled only while the label shows a background; refreshCommands sets it.
    next_ = pushButton(QStringLiteral("NextButton"), QStringLiteral("次へ"), QStringLiteral("アレンジに進みます"));
    for (QPushButton* button : {back, next_}) {
        button->setMinimumWidth(96);
        layout->addWidget(button);
    }
    connect(back, &QPushButton::clicked, this, [this] { runWindowCommand(QStringLiteral("actQelMenu")); });
    connect(next_, &QPushButton::clicked, this, [this] { runWindowCommand(QStringLiteral("actQelEditFree")); });
    return bar;
}

// Valid only after the constructor has run makePictureButtons, which creates folderButton_.
QMenu* TfrmQelImage::folderMenu() const { return folderButton_->menu(); }

// The actions are created with shortcuts and left disabled, so those keys do nothing on this
// screen.
void TfrmQelImage::createEditMenu() {
    editMenu_ = new QMenu(QStringLiteral("編集(&E)"), this);
    editMenu_->setObjectName(QStringLiteral("EditMenu"));
    const std::pair<QString, QKeySequence> items[] = {
        {QStringLiteral("切り取り(&T)"), QKeySequence(Qt::CTRL | Qt::Key_X)},
        {QStringLiteral("コピー(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C)},
        {QStringLiteral("貼り付け(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V)},
        {QStringLiteral("クリア(&D)"), QKeySequence(Qt::Key_Delete)},
    };
    // Nothing on this screen is picked, so there is never anything to cut, copy, paste or clear.
    for (const auto& [caption, shortcut] : items) {
        QAction* item = editMenu_->addAction(caption);
        item->setShortcut(shortcut);
        item->setEnabled(false);
    }
}

// Only a QMainWindow parent gets the menu; the contains check keeps repeated parent changes from
// adding it twice.
void TfrmQelImage::showEditMenu() {
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    if (!window) return;
    QMenuBar* bar = window->menuBar();
    if (bar->actions().contains(editMenu_->menuAction())) return;
    // Right after the file menu; the menu leaves the bar when the screen is destroyed.
    const QList<QAction*> menus = bar->actions();
    // Inserts before the second menu, so after the first one; for example [file, view, help]
    // becomes [file, edit, view, help]. With one menu or none the null anchor appends it.
    bar->insertMenu(menus.size() > 1 ? menus[1] : nullptr, editMenu_);
}

bool TfrmQelImage::event(QEvent* event) {
    // The menu is placed whenever the screen is reparented, before the base class handles the
    // event.
    if (event->type() == QEvent::ParentChange) showEditMenu();
    return LabelStepScreen::event(event);
}

// Only a background filled with a bitmap gives the screen its picture; any other fill, or no
// background, clears it.
void TfrmQelImage::loaded() {
    const TLOBackImage* background = findBackground(site());
    if (background && background->fillColor().kind() == TColorSpecKind::cskBitmap)
        picture_.assign(background->fillColor().imageData());
    else
        // A picture of another label must not stand for this one's.
        picture_.assign(TImageData());
    // Repaints the preview and refreshes the commands for the newly loaded label.
    preview_->update();
    refresh_->request();
}

// The folder history is updated only after the file has loaded, so a cancelled or failing load
// never adds a folder.
bool TfrmQelImage::chooseFile(const QString& folder) {
    FileQuestion question;
    question.kind = FileQuestion::Kind::Open;
    question.title = QStringLiteral("ファイル選択");
    question.filter = kPictureFilter;
    question.folder = folder;
    const std::optional<FileAnswer> answer = userInterface().askFileName(question);
    // A cancelled dialog and an empty file name are both treated as no choice.
    if (!answer || answer->fileName.isEmpty()) return false;
    TPictureEx loaded;
    try {
        (pictures_ ? pictures_->sources().loader : PictureLoader()).load(answer->fileName, loaded);
    } catch (const PictureChoiceCancelled&) {
        // A cancel inside the loader returns silently; only a decode error is shown.
        return false;
    } catch (const PictureDecodeError& error) {
        showLoaderError(error.message());
        return false;
    }
    const QString chosenFolder = QFileInfo(answer->fileName).absolutePath();
    // Compared without case, so the same folder spelled with other letter case is neither stored
    // nor added again.
    if (QString::compare(chosenFolder, startFolder_, Qt::CaseInsensitive) != 0) {
        startFolder_ = chosenFolder;
        folders_.add(chosenFolder);
    }
    takePicture(loaded);
    return true;
}

bool TfrmQelImage::chooseFromList() {
    TPictureEx chosen;
    // False without a chooser or when the chooser returns false; nothing changes then.
    if (!pictures_ || !pictures_->choosePictureFile(chosen, this)) return false;
    takePicture(chosen);
    return true;
}

bool TfrmQelImage::scanPicture() {
    if (!pictures_ || !pictures_->sources().acquireScan) return false;
    const std::optional<QImage> scanned = pictures_->sources().acquireScan(this);
    // Both no result and a null image count as a cancelled scan.
    if (!scanned || scanned->isNull()) return false;
    TPictureEx taken;
    // A scanned image has no file name, so an empty one is passed.
    pictures_->sources().loader.take(*scanned, QString(), taken);
    takePicture(taken);
    return true;
}

bool TfrmQelImage::takeClipboardPicture() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // With no clipboard data the call returns false without any message.
    if (!mime) return false;
    std::unique_ptr<TGraphic> graphic;
    try {
        // Decoding errors are reported to the user; clipboard data that yields no graphic, or an
        // empty one, returns false without a message.
        graphic = pictureFrom(*mime);
    } catch (const Exception& error) {
        showLoaderError(error.message());
        return false;
    }
    if (!graphic || graphic->isEmpty()) return false;
    // The graphic's ownership moves into the picture.
    TPicture taken;
    taken.setGraphic(std::move(graphic));
    takePicture(taken);
    return true;
}

// Order matters: picture_ is set first because applyBackground reads it, then the site, the
// preview and the commands are brought up to date.
void TfrmQelImage::takePicture(const TPicture& picture) {
    setFacePicture(picture_, picture, view().face());
    applyBackground(site(), picture_, view().face());
    site().invalidateObjects();
    preview_->update();
    refresh_->request();
}

// Uses the frame's message box when there is a frame, otherwise the user interface's box with a
// single OK button.
void TfrmQelImage::showLoaderError(const QString& message) {
    if (TAppFrame* frame = TAppFrame::instance())
        frame->showMessageBox(message);
    else
        userInterface().messageBox(QString(), message, {MessageButton::Ok}, 0, 0);
}

// Runs a pending refresh at once instead of on the next idle pass.
void TfrmQelImage::refreshNow() { refresh_->flush(); }

void TfrmQelImage::refreshCommands() {
    // Moving on to arranging is allowed only once the label shows a background.
    const bool shown = hasShownBackground(site());
    next_->setEnabled(shown);
    ribbonArrange_->setEnabled(shown);
    clipboard_->setEnabled(holdsPicture(QGuiApplication::clipboard()->mimeData()));
}

// Only direct children of the top-level window are searched; a missing or disabled action is
// silently ignored.
void TfrmQelImage::runWindowCommand(const QString& name) {
    QWidget* host = window();
    QAction* command = host ? host->findChild<QAction*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    if (command && command->isEnabled()) command->trigger();
}

}  // namespace poremi
