/*
 * Main window that owns the open label document, hosts one editing screen at a time and runs the
 * file, paper, merge, print and help commands. Commands are built as named actions in
 * createCommands, and createMenus then finds them by name, so the two must run in that order.
 * Before saving, printing, exporting or changing paper, storeScreen copies the screen's unstored
 * edits into document_. After a new document, an open or a new paper, justSwitched_ stops the old
 * screen's edits from reaching the replacement, and showAfterSwitch reloads the screen. The window
 * also filters every application event so that tooltips can be switched off.
 */
#include "app/screens/main_window.h"

#include "app/frame/elided_label.h"
#include "app/frame/form_position.h"
#include "app/frame/history_menu.h"
#include "app/module/class_registration.h"
#include "app/module/image_cache_settings.h"
#include "app/screens/about_box.h"
#include "app/screens/document_label_backgrounds.h"
#include "app/screens/environment_dialog.h"
#include "app/screens/free_screen.h"
#include "app/screens/image_screen.h"
#include "app/screens/input_screen.h"
#include "app/screens/menu_screen.h"
#include "app/screens/model/default_paper.h"
#include "app/screens/model/label_export.h"
#include "app/screens/model/working_copy.h"
#include "app/screens/print_from_window.h"
#include "app/screens/template_screen.h"
#include "app/screens/new_document_wizard.h"
#include "app/screens/template_recall_dialog.h"
#include "core/network_settings.h"
#include "paper/dialogs/paper_update_dialog.h"
#include "paper/update/paper_update_download.h"
#include "base/datetime.h"
#include "base/error.h"
#include "base/format.h"
#include "base/native_path.h"
#include "core/app_frame.h"
#include "core/settings.h"
#include "document/model/label_data.h"
#include "merge/csv_db.h"
#include "merge/dialogs/insertion_controller.h"
#include "merge/dialogs/merge_editors.h"
#include "merge/merge_binding.h"
#include "merge/merge_run.h"
#include "paper/database/paper_database_startup.h"
#include "paper/dialogs/paper_select_dialog.h"
#include "paper/paper_info.h"
#include "print/printer_forms.h"
#include "poremi_version.h"
#include "templates/wizard_texts.h"
#include "templates/template_list.h"
#include "templates/template_placement.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>

namespace poremi {
namespace {

const QString kModifiedQuestion = QStringLiteral("データが修正されています\r\n保存しますか？");
const QString kSaveFailed = QStringLiteral("データの保存に失敗しました");
const QString kRecallQuestion = QStringLiteral("このラベルのデータをすべて削除してからテンプレートを呼出します。\r\nよろしいですか？");
// Both %s placeholders are filled by format in openDocument: first the expanded application name,
// then the file path.
const QString kOpenFailed = QStringLiteral("指定されたファイルは「%s」のデータではありません\r\n%s");
const QString kNewDocumentName = QStringLiteral("新規作成");
const QString kNoPrinter = QStringLiteral("通常使うプリンタがセットされていません");
// Used both as the default extension in the file dialogs and twice inside the open/save filter
// built by documentFilter.
const QString kDocumentExtension = QStringLiteral("lbx");
// The order of the three entries matters: exportLabel maps the chosen filter index 1, 2 or 3 to
// BMP, JPEG or PNG, so picking the second entry gives index 2 and a JPEG file.
const QString kPictureFilter = QStringLiteral(
    "ビットマップ (*.bmp)|*.bmp|JPEG イメージファイル (*.jpg)|*.jpg|PNG イメージファイル (*.png)|*.png");

// The commands whose subsystems are not built yet: shown, but disabled.

class WaitCursor {
public:
    // Sets the busy cursor while in scope and restores it on destruction, including during stack
    // unwinding. In openDocument and saveTo it lives inside the try block, so the cursor is back
    // before the catch handler shows its message.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Not copyable, so each override is restored exactly once.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Default screen factory: builds a new screen for each listed kind and returns nullptr for any
// other kind, which showScreen treats as a screen that cannot be shown.
std::unique_ptr<Screen> builtScreens(ScreenKind kind, EditorContext& editor) {
    if (kind == ScreenKind::Menu) return std::make_unique<TfrmQelMenu>(editor);
    if (kind == ScreenKind::FreeDesign) return std::make_unique<TfrmQelFree>(editor);
    if (kind == ScreenKind::Image) return std::make_unique<TfrmQelImage>(editor);
    if (kind == ScreenKind::Template) return std::make_unique<TfrmQelTemplate>(editor);
    if (kind == ScreenKind::TextInput) return std::make_unique<TfrmQelInput>(editor);
    return nullptr;
}

}  // namespace

// The order of the steps matters: the designers are registered with backgrounds_ before document_
// exists, so the background lambdas must not be called until document_ has been assigned below.
TfrmMain::TfrmMain(TAppFrame& frame, TPapersV2& papers, const TProductDB& products, QWidget* parent)
    : QMainWindow(parent),
      frame_(frame),
      papers_(papers),
      products_(products),
      printing_(std::make_unique<WindowPrinting>(frame, this)),
      mergeData_(std::make_unique<TCsvDB>()),
      mergeListChoices_(std::make_unique<InsertionListChoices>()),
      screenFactory_(builtScreens) {
    setObjectName(QStringLiteral("frmMain"));
    // Both lambdas read document_ and screen_ at each call, so they follow later document
    // replacements and screen switches instead of capturing the current objects.
    backgrounds_ = std::make_unique<DocumentLabelBackgrounds>([this]() -> TLabelData& { return *document_; },
                                                              [this] { return screen_ ? screen_->labelSite() : nullptr; });
    registerAllDesigners(editor_.designers(), frame_, backgrounds_.get());
    registerMergeDesigners(editor_.designers(), *mergeData_);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    applyShowHint();
    // Installed on the application rather than on this window, so that ToolTip events for every
    // widget pass through eventFilter. The destructor removes it.
    qApp->installEventFilter(this);
    setAcceptDrops(true);
    setWindowTitle(frame_.expandMacros(QStringLiteral("$(AppName)")));
    // From here on document_ is never null; the methods below dereference it without checking.
    document_ = std::make_unique<TLabelData>(nullptr, &products_);

    recentFiles_.setRegistryKey(QStringLiteral("$(OpenFileHistory)"));
    recentFiles_.setUseAccelerator(true);
    recentFiles_.setClearHistoryCaption(QStringLiteral("履歴の消去"));
    // A click in the history goes through openDocument, so unsaved changes are still asked about
    // first.
    recentFiles_.OnMenuClick = [this](const QString& file) { openDocument(file); };
    recentFolders_.setRegistryKey(QStringLiteral("$(LabelDataHistory)"));

    // Must come before createMenus, which looks up each command by its object name.
    createCommands();
    createMenus();
    // The first call creates the status bar, so it exists before showPrinterStatus adds its
    // permanent label.
    statusBar();
    if (frame_.defaultPrinterMissing()) showPrinterStatus(true);
    // 800×600 is the size used when no stored window position applies.
    restoreFormPosition(frame_, *this, 800, 600);
}

TfrmMain::~TfrmMain() {
    qApp->removeEventFilter(this);
    // The hosted screen edits within the window's context, so it goes before the context.
    delete takeCentralWidget();
    // Cleared because the backgrounds_ lambda still checks screen_ and must not see the deleted
    // screen.
    screen_ = nullptr;
}

// Commands are direct children of the window (created with this as parent), so a direct-children
// lookup finds them. It returns nullptr for an unknown name.
QAction* TfrmMain::action(const QString& name) const { return findChild<QAction*>(name, Qt::FindDirectChildrenOnly); }

// The caption is macro-expanded, so a caption such as "$(AppName)の終了(&X)" shows the application
// name. Adding the action to the window keeps its shortcut active even when no menu shows it.
QAction* TfrmMain::addCommand(const QString& name, const QString& caption, const QKeySequence& shortcut) {
    auto* command = new QAction(frame_.expandMacros(caption), this);
    command->setObjectName(name);
    command->setShortcut(shortcut);
    addAction(command);
    return command;
}

void TfrmMain::createCommands() {
    // Connects with this as the context, so the handlers are disconnected when the window is
    // destroyed.
    const auto on = [this](QAction* command, auto handler) { connect(command, &QAction::triggered, this, handler); };
    on(addCommand(QStringLiteral("actNew"), QStringLiteral("新規作成(&N)..."), QKeySequence(Qt::CTRL | Qt::Key_N)),
       [this] { newDocument(); });
    on(addCommand(QStringLiteral("actNewWizard"), QStringLiteral("新規作成ウイザード(&W)...")), [this] { newDocumentWizard(); });
    on(addCommand(QStringLiteral("actOpen"), QStringLiteral("開く(&O)..."), QKeySequence(Qt::CTRL | Qt::Key_O)),
       [this] { openDocument(); });
    on(addCommand(QStringLiteral("actSave"), QStringLiteral("保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S)),
       [this] { save(); });
    on(addCommand(QStringLiteral("actSaveAs"), QStringLiteral("名前を付けて保存(&A)...")), [this] { saveAs(); });
    on(addCommand(QStringLiteral("actTemplate"), QStringLiteral("ラベルテンプレートの呼び出し(&T)...")), [this] { recallTemplate(); });
    on(addCommand(QStringLiteral("actSelectPaper"), QStringLiteral("用紙選択(&L)...")), [this] { selectPaper(); });
    on(addCommand(QStringLiteral("actEnvironment"), QStringLiteral("環境設定(&E)...")),
       [this] { showEnvironment(TfrmEnvironment::EnvPage); });
    on(addCommand(QStringLiteral("actPrinterSetup"), QStringLiteral("プリンタ設定(&R)...")), [this] { printerSetup(); });
    on(addCommand(QStringLiteral("actPrint"), QStringLiteral("印刷(&P)..."), QKeySequence(Qt::CTRL | Qt::Key_P)),
       [this] { print(); });
    on(addCommand(QStringLiteral("actExit"), QStringLiteral("$(AppName)の終了(&X)")), [this] { close(); });
    on(addCommand(QStringLiteral("actHelp"), QStringLiteral("$(AppName)の使い方(&C)")), [this] { openHelp(); });
    on(addCommand(QStringLiteral("actHomepage"), QStringLiteral("ハルヴィクのホームページ(&H)")),
       [this] { openHomepage(); });
    // Hidden when the homepage URL compiled into the program is empty.
    action(QStringLiteral("actHomepage"))->setVisible(!QStringLiteral(POREMI_HOMEPAGE_URL).isEmpty());
    on(addCommand(QStringLiteral("actAbout"), QStringLiteral("バージョン情報(&A)...")), [this] { showAbout(); });
    on(addCommand(QStringLiteral("actExport"), QStringLiteral("他形式保存(&H)...")), [this] { exportLabel(); });
    on(addCommand(QStringLiteral("actCSVSelect"), QStringLiteral("CSVファイルの選択(&F)...")),
       [this] { selectMergeFile(*document_, *mergeData_); });
    on(addCommand(QStringLiteral("actCSVView"), QStringLiteral("CSVデータの一覧(&V)...")), [this] { showMergeRecords(); });
    on(addCommand(QStringLiteral("actQelMenu"), QStringLiteral("メニュー(&M)")), [this] { showScreen(ScreenKind::Menu); });
    on(addCommand(QStringLiteral("actQelEditFree"), QStringLiteral("自由に編集(&F)")),
       [this] { showScreen(ScreenKind::FreeDesign); });
    on(addCommand(QStringLiteral("actQelEditTemplate"), QStringLiteral("テンプレートから(&T)")),
       [this] { showScreen(ScreenKind::Template); });
    on(addCommand(QStringLiteral("actQelEditImage"), QStringLiteral("イメージから(&I)")),
       [this] { showScreen(ScreenKind::Image); });
    on(addCommand(QStringLiteral("actQelEditInput"), QStringLiteral("文字入力(&T)")), [this] { showScreen(ScreenKind::TextInput); });
    // Read only once, at construction: the two advanced commands stay in the Tools menu but are
    // invisible unless this setting is on.
    const bool special = setting::read(setting::EnableSpecialMenu);
    QAction* advanced = addCommand(QStringLiteral("actAdvancedPaper"), QStringLiteral("用紙選択機能の拡張"));
    advanced->setVisible(special);
    advanced->setCheckable(true);
    // The check state is the only source of advancedPaperMode_. setAdvancedPaperMode goes through
    // setChecked, so the flag and the check mark stay in step.
    connect(advanced, &QAction::toggled, this, [this](bool on) { advancedPaperMode_ = on; });
    QAction* updaterUrl = addCommand(QStringLiteral("actAdvancedURL"), QStringLiteral("アップデートURLの変更"));
    updaterUrl->setVisible(special);
    // The setting is written only when the dialog returns a value; an empty optional leaves the
    // stored URL unchanged.
    on(updaterUrl, [this] {
        if (const auto url = askPaperUpdaterUrl(setting::read(setting::PPRUpdaterURL), this))
            setting::write(setting::PPRUpdaterURL, *url);
    });
    on(addCommand(QStringLiteral("actUpdatePaper"), QStringLiteral("用紙情報の自動更新(&U)...")), [this] { updatePapers(); });
    on(addCommand(QStringLiteral("actImportPaper"), QStringLiteral("ユーザー用紙情報の取り込み(&I)...")),
       [this] { importUserPapers(); });
    on(addCommand(QStringLiteral("actExportPaper"), QStringLiteral("ユーザー用紙情報の保存(&Y)...")),
       [this] { exportUserPapers(); });
    on(addCommand(QStringLiteral("actEnvProxy"), QStringLiteral("環境設定")),
       [this] { showEnvironment(TfrmEnvironment::InternetPage); });
}

// Places the commands from createCommands into the File, Mode, Tools and Help menus by object
// name.
void TfrmMain::createMenus() {
    const auto add = [this](QMenu* menu, const char* name) { menu->addAction(action(QString::fromLatin1(name))); };
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("FileMenu"));
    for (const char* name : {"actNew", "actNewWizard", "actOpen"}) add(file, name);
    file->addSeparator();
    for (const char* name : {"actSave", "actSaveAs", "actExport"}) add(file, name);
    file->addSeparator();
    for (const char* name : {"actTemplate", "actSelectPaper"}) add(file, name);
    QMenu* csv = file->addMenu(QStringLiteral("差込みCSVデータ（&C)"));
    for (const char* name : {"actCSVSelect", "actCSVView"}) add(csv, name);
    file->addSeparator();
    for (const char* name : {"actPrinterSetup", "actPrint"}) add(file, name);
    file->addSeparator();
    QMenu* recent = file->addMenu(QStringLiteral("最近使ったファイル(&D)"));
    recent->setObjectName(QStringLiteral("RecentFilesMenu"));
    QAction* anchor = recent->addAction(QString());
    recentMenu_ = new HistoryMenu(recentFiles_, recent, anchor, this);
    // The recent-files submenu is enabled only while the history holds items. It is applied once
    // now for the current history and again on each change.
    const auto enableRecent = [recent](const QStringList& items) { recent->menuAction()->setEnabled(!items.isEmpty()); };
    connect(&recentFiles_, &THistoryManager::changed, recent, enableRecent);
    enableRecent(recentFiles_.items());
    file->addSeparator();
    add(file, "actExit");

    QMenu* modes = menuBar()->addMenu(QStringLiteral("モード(&M)"));
    add(modes, "actQelMenu");
    modes->addSeparator();
    for (const char* name : {"actQelEditFree", "actQelEditTemplate", "actQelEditImage", "actQelEditInput"}) add(modes, name);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("ツール(&T)"));
    add(tools, "actEnvironment");
    tools->addSeparator();
    for (const char* name : {"actUpdatePaper", "actImportPaper", "actExportPaper"}) add(tools, name);
    tools->addSeparator();
    for (const char* name : {"actAdvancedPaper", "actAdvancedURL"}) add(tools, name);

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    for (const char* name : {"actHelp", "actHomepage"}) add(help, name);
    help->addSeparator();
    add(help, "actAbout");
}

// Read at construction and again after the environment dialog is accepted.
void TfrmMain::applyShowHint() { showHints_ = setting::read(setting::DefaultShowHint); }

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the ToolTip event, so while hints are off no widget in the
    // application shows a tooltip.
    if (!showHints_ && event->type() == QEvent::ToolTip) return true;
    return QMainWindow::eventFilter(watched, event);
}

// ---- document lifecycle ----------------------------------------------------------------

bool TfrmMain::newDocument() {
    if (!canClose()) return false;
    // Replaces the whole document; the previous TLabelData is destroyed here, which canClose has
    // just allowed.
    document_ = newDocumentOn(defaultPaper(papers_), papers_, &products_);
    fileName_.clear();
    updateTitle();
    justSwitched_ = true;
    // With justSwitched_ set, the screen's edits are dropped instead of stored into the new
    // document.
    showAfterSwitch(ScreenKind::Menu);
    return true;
}

bool TfrmMain::openDocument(const QString& fileName) {
    if (!canClose()) return false;
    QString file = fileName;
    if (file.isEmpty()) {
        // Cancelling the dialog or returning an empty name ends the command with nothing changed.
        const auto chosen = askFile(false, QStringLiteral("開く"), documentFilter(), 1, kDocumentExtension, QString());
        if (!chosen) return false;
        file = *chosen;
    }
    try {
        WaitCursor wait;
        // A document that does not read leaves the open one as it was.
        document_->loadFromFile(file);
    } catch (const std::exception&) {
        // Removed from the recent list so that the history menu stops offering a file that failed
        // to open.
        recentFiles_.remove(file);
        tell(format(kOpenFailed, {frame_.expandMacros(QStringLiteral("$(AppName)")), file}));
        return false;
    }
    fileName_ = file;
    updateTitle();
    justSwitched_ = true;
    // A free-design screen stays in place and is reloaded through showAfterSwitch; any other
    // screen goes back to the menu.
    showAfterSwitch(screen_ && screen_->kind() == ScreenKind::FreeDesign ? ScreenKind::FreeDesign : ScreenKind::Menu);
    recentFiles_.add(file);
    recentFolders_.add(QFileInfo(file).absolutePath());
    return true;
}

bool TfrmMain::canClose() {
    // Unsaved work can sit in two places: edits still on the screen, or changes already stored in
    // the document.
    const bool modified = (screen_ && screen_->isModified()) || document_->modified();
    if (!modified) return true;
    switch (frame_.messageBox(kModifiedQuestion, {MessageButton::Yes, MessageButton::No, MessageButton::Cancel}, 0, 2)) {
    case mrYes:
        // save may fail or be cancelled in the save-as dialog, so the modified state is checked
        // again. Closing proceeds only if both the screen and the document are now clean.
        save();
        return !((screen_ && screen_->isModified()) || document_->modified());
    case mrNo: return true;
    // Cancel, or any answer other than yes or no, keeps the current document.
    default: return false;
    }
}

// Shows a plain message with the application name as its title and a single OK button.
void TfrmMain::tell(const QString& text) {
    // Not through the macro expansion: file names may hold "$(".
    userInterface().messageBox(frame_.expandMacros(QStringLiteral("$(AppName)")), text, {MessageButton::Ok}, 0, 0);
}

QString TfrmMain::documentName() const {
    // An unnamed document shows the fixed new-document caption; otherwise only the file part is
    // shown, so "/data/a.lbx" gives "a.lbx".
    return fileName_.isEmpty() ? kNewDocumentName : QFileInfo(fileName_).fileName();
}

void TfrmMain::updateTitle() {
    // The title comes from the TitleBarFormat macro with the document name substituted.
    setWindowTitle(format(frame_.expandMacros(QStringLiteral("$(TitleBarFormat)")), {documentName()}));
}

// Does nothing without a screen or without screen edits. If store fails, the screen stays
// modified, so canClose will still ask about those edits.
void TfrmMain::storeScreen() {
    if (!screen_ || !screen_->isModified()) return;
    // The edits are the document's now: a second store must not write them again.
    if (screen_->store(*document_)) screen_->markSaved();
}

void TfrmMain::loadScreen() {
    // The screen now shows the current document, so later switches may store its edits again.
    justSwitched_ = false;
    if (screen_) screen_->load(*document_);
}

bool TfrmMain::showScreen(ScreenKind kind) {
    // Showing the screen again would throw away its unsaved edits.
    if (screen_ && screen_->kind() == kind) return false;
    // Fails without changing anything when there is no factory or the factory has no screen for
    // this kind.
    std::unique_ptr<Screen> next = screenFactory_ ? screenFactory_(kind, editor_) : nullptr;
    if (!next) return false;
    // The edit history is cleared on every switch that goes ahead.
    editor_.history().clear();
    // Right after a new document, an open or a new paper the old screen's edits belong to
    // what was replaced.
    if (screen_ && !justSwitched_) storeScreen();
    justSwitched_ = false;
    // The free-design screen learns which screen it came from; it gets nullopt when no screen was
    // shown before.
    if (auto* free = qobject_cast<TfrmQelFree*>(next.get()))
        free->setEnteredFrom(screen_ ? std::optional(screen_->kind()) : std::nullopt);
    if (auto* input = qobject_cast<TfrmQelInput*>(next.get())) input->setLabelBackgrounds(backgrounds_.get());
    // The merge callback binds the document's merge data at each call, so it uses whichever
    // document and CSV file are current when a record is applied.
    if (auto* menu = qobject_cast<TfrmQelMenu*>(next.get()))
        menu->setLabelMerge([this](TDOList& objects, int face) {
            MergeRun(boundMergeData(*document_, *mergeData_)).applyRecord(objects, face);
        });
    // Ownership passes from the unique_ptr to Qt through setCentralWidget. The new screen is
    // loaded only after it is installed.
    screen_ = next.release();
    setCentralWidget(screen_);  // frees the old screen
    screen_->load(*document_);
    return true;
}

void TfrmMain::showAfterSwitch(ScreenKind kind) {
    // When showScreen declines (same kind already shown, or no screen for the kind), the current
    // screen is reloaded from the new document instead, which also clears justSwitched_.
    if (!showScreen(kind)) loadScreen();
}

void TfrmMain::setAdvancedPaperMode(bool on) { action(QStringLiteral("actAdvancedPaper"))->setChecked(on); }

void TfrmMain::selectPaper() {
    // The questions about lost designs must see the edits of the label on the screen.
    storeScreen();
    PaperDialogSetup setup;
    // Forms of the first listed printer; value(0) yields a default-constructed entry when no
    // printer is listed.
    setup.forms = TPrinterForm::ofPrinter(printing_->printers().value(0));
    setup.advanced = advancedPaperMode_;
    TfrmPaperSelect dialog(papers_, std::move(setup), this);
    dialog.changePaperOf(*document_);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // Runs before the cancel check, so the paper database is committed whether the dialog was
    // accepted or not.
    commitPapers();
    if (!chosen || !dialog.selectedPaper()) return;
    const auto extra = dialog.extraInfo();
    const auto images = dialog.imageInfo();
    // The extra and image info holders live until the end of this method, which covers the
    // applyPaper call.
    applyPaper(*dialog.selectedPaper(), extra.get(), images.get(), dialog.separatelyDesign());
}

// Errors are reported to the user and not propagated. The program's own Exception type supplies
// its message; any other std::exception falls back to what().
void TfrmMain::commitPapers() {
    try {
        papers_.close();
    } catch (const std::exception& error) {
        const auto* own = dynamic_cast<const Exception*>(&error);
        tell(own ? own->message() : QString::fromUtf8(error.what()));
    }
}

void TfrmMain::applyPaper(const TPaperInfo& paper, const TExPaperInfo* extra, const TImagePaperInfo* images,
                          bool separatelyDesign) {
    document_->changePaper(paper);
    document_->setExtraPaperInfo(extra);
    document_->setImagePaperInfo(images);
    document_->setSeparatelyDesign(separatelyDesign);
    // Resets to the first label so the current label number is valid on the new paper.
    document_->setCurrentLabelNo(0);
    // The hosted screen still holds the old face's objects; they must not reach the new paper.
    justSwitched_ = true;
    showAfterSwitch(ScreenKind::Menu);
}

bool TfrmMain::newDocumentWizard() {
    // Until the last step the open document is not touched; the steps work on the new one.
    const DefaultPaper start = defaultPaper(papers_);
    PaperDialogSetup setup;
    setup.forms = TPrinterForm::ofPrinter(printing_->printers().value(0));
    setup.advanced = advancedPaperMode_;
    TfrmPaperSelect paperStep(papers_, std::move(setup), this);
    // Preselects the default paper when there is one; otherwise the dialog starts with no choice.
    if (start.paper) paperStep.chooseForNewDocument(*start.paper, start.separatelyDesign);
    const bool chosen = paperStep.exec() == QDialog::Accepted;
    commitPapers();
    if (!chosen || !paperStep.selectedPaper()) return false;
    // Starts from an empty DefaultPaper, and the chosen paper is then applied exactly as
    // applyPaper would apply it.
    std::unique_ptr<TLabelData> made = newDocumentOn(DefaultPaper{}, papers_, &products_);
    made->changePaper(*paperStep.selectedPaper());
    made->setExtraPaperInfo(paperStep.extraInfo().get());
    made->setImagePaperInfo(paperStep.imageInfo().get());
    made->setSeparatelyDesign(paperStep.separatelyDesign());
    made->setCurrentLabelNo(0);
    NewDocumentWizard steps(*made, editor_, this);
    DocumentLabelBackgrounds wizardBackgrounds([&made]() -> TLabelData& { return *made; },
                                               [&steps] { return steps.step() == 1 ? &steps.inputStep().site() : nullptr; });
    steps.inputStep().setLabelBackgrounds(&wizardBackgrounds);
    const bool done = steps.exec() == QDialog::Accepted;
    // Cleared because the wizard steps edited through the same editor context.
    editor_.history().clear();
    // Unsaved changes in the open document are asked about only after the wizard finishes;
    // refusing discards the new document.
    if (!done || !canClose()) return false;
    document_ = std::move(made);
    // Marked modified so that closing or replacing it asks to save the new, unnamed label.
    document_->setModified(true);
    fileName_.clear();
    updateTitle();
    justSwitched_ = true;
    showAfterSwitch(ScreenKind::FreeDesign);
    // Overrides the origin that showScreen set. This also applies when a free-design screen was
    // already shown and was only reloaded.
    if (auto* free = qobject_cast<TfrmQelFree*>(screen_)) free->setEnteredFrom(ScreenKind::TextInput);
    return true;
}

bool TfrmMain::recallTemplate() {
    // The label's edits on the screen decide whether there is anything to lose.
    storeScreen();
    if (!document_->paper()) return false;
    // The current label number, clamped to the labels the paper has.
    const int face = clampedLabelNo(*document_);
    // The question is asked only when the face already holds data; any answer but yes cancels.
    if (document_->hasLabelData(face) &&
        frame_.messageBox(kRecallQuestion, {MessageButton::Yes, MessageButton::No}, 1, 1) != mrYes)
        return false;
    TfrmTemplate2 chooser(templateFaceOf(*document_->paper(), face), recentFolders_, this);
    if (chooser.exec() != QDialog::Accepted) return false;
    const std::optional<TTemplateInfo> chosen = chooser.selected();
    try {
        // No selection, or a placement that reports failure, returns without marking the document
        // modified. Only the program's Exception type is caught here.
        if (!chosen || !placeTemplateOnFace(*document_, face, *chosen)) return false;
    } catch (const Exception& error) {
        tell(error.message());
        return false;
    }
    document_->setModified(true);
    // Reloads the screen so that it shows the placed template.
    loadScreen();
    return true;
}

void TfrmMain::startWith(const QString& commandLineFile) {
    // Falls back to a new document when no file is given, the path is not a regular file (a
    // folder, for example) or opening fails.
    if (!commandLineFile.isEmpty() && QFileInfo(commandLineFile).isFile() && openDocument(commandLineFile)) return;
    newDocument();
}

void TfrmMain::openDroppedFiles(const QList<QUrl>& urls) {
    // Only the first local file among the dropped URLs is opened; non-local URLs are skipped.
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) {
            openDocument(url.toLocalFile());
            return;
        }
    }
}

// ---- saving ----------------------------------------------------------------------------

bool TfrmMain::save() {
    // An unnamed document goes through the save-as dialog.
    if (fileName_.isEmpty()) return saveAs();
    return saveTo(fileName_);
}

bool TfrmMain::saveAs() {
    const QString proposed = fileName_.isEmpty() ? QString() : fileName_;
    const auto chosen = askFile(true, QStringLiteral("名前を付けて保存"), documentFilter(), 1, kDocumentExtension, proposed);
    return chosen && saveTo(*chosen);
}

bool TfrmMain::saveTo(const QString& fileName) {
    try {
        WaitCursor wait;
        storeScreen();
        // The wizard texts are converted before writing unless the special menu setting is on.
        if (!setting::read(setting::EnableSpecialMenu)) convertWizardTexts(*document_);
        // Stamped before writing, so the saved file carries the time of this save.
        document_->setLastSave(toDateTimeValue(QDateTime::currentDateTime()));
        // The file is replaced only once the new one is complete.
        document_->saveToFile(fileName);
    } catch (const std::exception&) {
        tell(kSaveFailed);
        return false;
    }
    // The name, clean state, title and histories change only after the write succeeded; a failure
    // leaves them as they were.
    fileName_ = fileName;
    // The screen's edits were stored above, so both the screen and the document are now clean.
    if (screen_) screen_->markSaved();
    document_->setModified(false);
    updateTitle();
    recentFiles_.add(fileName);
    recentFolders_.add(QFileInfo(fileName).absolutePath());
    return true;
}

// The OpenDataFilter macro gets three values: the application name and the document extension
// twice.
QString TfrmMain::documentFilter() const {
    // Only the program's own type: a document written under another product's extension would
    // mislead that product.
    return format(frame_.expandMacros(QStringLiteral("$(OpenDataFilter)")),
                  {frame_.expandMacros(QStringLiteral("$(AppName)")), kDocumentExtension, kDocumentExtension});
}

// Returns nullopt on cancel or an empty name. chosenIndex is written only on success, so callers
// must give it a starting value. The dialog opens in the most recently used folder.
std::optional<QString> TfrmMain::askFile(bool save, const QString& title, const QString& filter, int filterIndex,
                                         const QString& extension, const QString& proposed, int* chosenIndex) {
    FileQuestion question;
    question.kind = save ? FileQuestion::Kind::Save : FileQuestion::Kind::Open;
    question.title = title;
    question.filter = filter;
    question.filterIndex = filterIndex;
    question.defaultExtension = extension;
    question.fileName = proposed;
    question.folder = recentFolders_.items().value(0);
    question.overwritePrompt = save;
    const auto answer = userInterface().askFileName(question);
    if (!answer || answer->fileName.isEmpty()) return std::nullopt;
    if (chosenIndex) *chosenIndex = answer->filterIndex;
    return answer->fileName;
}

// ---- other commands --------------------------------------------------------------------

void TfrmMain::exportLabel() {
    // Starts at 1 (BMP), matching the filter index the dialog is given.
    int chosen = 1;
    const auto file = askFile(true, QStringLiteral("他形式保存"), kPictureFilter, 1, QStringLiteral("bmp"), QString(), &chosen);
    if (!file) return;
    // Edits are stored only after a file was chosen, so cancelling leaves the screen untouched.
    storeScreen();
    const QImage picture = renderCurrentLabel(*document_);
    // A null picture writes nothing and reports nothing.
    if (picture.isNull()) return;
    // Index 2 gives JPEG and 3 gives PNG; 1 or any other index gives BMP.
    const PictureFormat kind = chosen == 2 ? PictureFormat::Jpeg : chosen == 3 ? PictureFormat::Png : PictureFormat::Bmp;
    savePicture(picture, kind, *file);
}

void TfrmMain::updatePapers() {
    const std::unique_ptr<NetworkAccess> network = makeNetworkAccess();
    const QString url = setting::read(setting::PPRUpdaterURL);
    // An empty setting uses the built-in URL. fromUserInput also accepts a stored address without
    // a scheme.
    TfrmPaperUpdate dialog(papers_, network.get(), url.isEmpty() ? kBuiltInPaperUpdaterUrl : QUrl::fromUserInput(url), this);
    // The paper database is committed only when the update dialog was accepted.
    if (dialog.exec() == QDialog::Accepted) commitPapers();
}

void TfrmMain::importUserPapers() {
    const auto file = askFile(false, kImportUserPapersTitle, kUserPaperBackupFilter, 1, kUserPaperBackupExtension, QString());
    if (!file) return;
    {
        WaitCursor wait;
        poremi::importUserPapers(papers_, *file);
    }
    commitPapers();
    tell(kUserPapersImported);
}

void TfrmMain::exportUserPapers() {
    const auto file = askFile(true, kExportUserPapersTitle, kUserPaperBackupFilter, 1, kUserPaperBackupExtension, QString());
    if (!file) return;
    {
        WaitCursor wait;
        poremi::exportUserPapers(papers_, *file);
    }
    tell(kUserPapersExported);
}

void TfrmMain::showMergeRecords() {
    // Without bound merge data the user is first asked to pick a CSV file; when that also fails
    // the list is not shown.
    if (!boundMergeData(*document_, *mergeData_) && !selectMergeFile(*document_, *mergeData_)) return;
    TfrmInsertionController list(*mergeData_, *mergeListChoices_, this);
    // The list's window position is restored before exec and saved after it, whatever the result.
    restoreFormPosition(frame_, list, list.width(), list.height());
    const int result = list.exec();
    saveFormPosition(frame_, list);
    // The labels show the records as chosen.
    if (result == QDialog::Accepted) loadScreen();
}

bool TfrmMain::print() {
    storeScreen();
    // The no-printer notice is refreshed from the current printer list before printing.
    showPrinterStatus(printing_->printers().isEmpty());
    TCsvDB* mergeData = boundMergeData(*document_, *mergeData_);
    // A record selection is passed only when a merge file is bound; otherwise an empty selection
    // is used.
    return printing_->print(*document_, documentName(), mergeData,
                            mergeData ? mergeListChoices_->printedOf(mergeData->fileName()) : MergeSelection{});
}

void TfrmMain::printerSetup() {
    printing_->showPrinterSetup(QString());
    // The printer setup may have changed the printer list, so the notice is refreshed.
    showPrinterStatus(printing_->printers().isEmpty());
}

void TfrmMain::showPrinterStatus(bool noPrinter) {
    // The label is created the first time a missing printer is reported; after that it is only
    // shown or hidden.
    if (!printerStatus_ && noPrinter) {
        printerStatus_ = new ElidedLabel(kNoPrinter, this);
        printerStatus_->setObjectName(QStringLiteral("PrinterStatus"));
        statusBar()->addPermanentWidget(printerStatus_);
    }
    if (printerStatus_) printerStatus_->setVisible(noPrinter);
}

void TfrmMain::showEnvironment(int page) {
    // imageCache_ is given to the dialog as is, and the cache settings are applied afterwards only
    // when it is set.
    TfrmEnvironment dialog(TfrmEnvironment::Page(page), this, imageCache_);
    if (dialog.exec() != QDialog::Accepted) return;
    // After the dialog is accepted, the hint setting is read again, so tooltips switch on or off
    // at once.
    applyShowHint();
    if (imageCache_) applyCacheSettings(*imageCache_);
}

void TfrmMain::showAbout() {
    AboutBox box(frame_, this);
    box.exec();
}

void TfrmMain::openHelp() {
    // The help page is resolved under the program's folder and converted to native separators
    // before it becomes a file URL.
    const QString guide = toNativePath(frame_.expandMacros(QStringLiteral("$(ExeDir)Data\\Help\\index.html")));
    QDesktopServices::openUrl(QUrl::fromLocalFile(guide));
}

void TfrmMain::openHomepage() { QDesktopServices::openUrl(QUrl(QStringLiteral(POREMI_HOMEPAGE_URL))); }

// ---- window events ---------------------------------------------------------------------

void TfrmMain::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open when the user cancels or the save fails.
    if (!canClose()) {
        event->ignore();
        return;
    }
    // The window position is stored only when the window really closes.
    saveFormPosition(frame_, *this);
    event->accept();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
    // Any URL is accepted here; openDroppedFiles later picks the first local file.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event) {
    // The URLs are copied out of the event, because the queued call runs after the event is gone.
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    // Opened after the drop has ended: opening may ask questions.
    QMetaObject::invokeMethod(this, [this, urls] { openDroppedFiles(urls); }, Qt::QueuedConnection);
}

}  // namespace poremi
