#pragma once
// The main window: owns the one open document, hosts one screen at a time, and carries the
// document's lifecycle (new, open, save, save as, export, the close prompt) and the commands
// of its menus.

#include "app/screens/screen.h"
#include "core/history_manager.h"
#include "document/model/editor_context.h"

#include <QtWidgets/QMainWindow>
#include <functional>
#include <optional>
#include <memory>

class QLabel;
class QUrl;

namespace poremi {

class DocumentLabelBackgrounds;
class TImageCacheStorage;

class TAppFrame;
class TCsvDB;
struct InsertionListChoices;
class HistoryMenu;
class TExPaperInfo;
class TImagePaperInfo;
class TLabelData;
class TPaperInfo;
class TPapersV2;
class TProductDB;
class WindowPrinting;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Makes the screens of the kinds that exist, editing within the window's context; none
    // for the others.
    using ScreenFactory = std::function<std::unique_ptr<Screen>(ScreenKind kind, EditorContext& editor)>;

    static constexpr int kMinimumWidth = 690;
    static constexpr int kMinimumHeight = 570;

    // The paper database and the product store stay the caller's and must outlive the window.
    TfrmMain(TAppFrame& frame, TPapersV2& papers, const TProductDB& products, QWidget* parent = nullptr);
    ~TfrmMain() override;

    TLabelData& document() { return *document_; }
    // The window's editing context: one history and the designers of every object type,
    // shared by the screens it hosts.
    EditorContext& editor() { return editor_; }
    Screen* hostedScreen() const { return screen_; }
    bool justSwitched() const { return justSwitched_; }
    // The document's file name; empty for a new document.
    const QString& fileName() const { return fileName_; }
    THistoryManager& recentFiles() { return recentFiles_; }
    THistoryManager& recentFolders() { return recentFolders_; }
    // The command of the given name ("actSave", …).
    QAction* action(const QString& name) const;

    void setScreenFactory(ScreenFactory factory) { screenFactory_ = std::move(factory); }

    // The document lifecycle; each is false when the user cancelled or it failed.
    bool newDocument();
    // Without a name the open dialog asks for one.
    bool openDocument(const QString& fileName = QString());
    bool canClose();
    void updateTitle();
    void storeScreen();
    void loadScreen();
    // Shows a screen of the kind; false when it is already shown or none exists.
    bool showScreen(ScreenKind kind);
    // The paper with its extra information and designs (none: empty), the per-face design flag;
    // the current label becomes the first and the menu screen shows the new sheet.
    void applyPaper(const TPaperInfo& paper, const TExPaperInfo* extra, const TImagePaperInfo* images,
                    bool separatelyDesign);
    // "用紙選択(&L)...": the paper selection on the document; the choice is applied on OK.
    void selectPaper();
    // "用紙選択機能の拡張": the maintenance tools, and editing system papers, in the paper
    // selection (until the program ends).
    bool advancedPaperMode() const { return advancedPaperMode_; }
    void setAdvancedPaperMode(bool on);

    // The first idle moment after start: the command-line file, or a new document when that
    // is not given, missing or does not open.
    void startWith(const QString& commandLineFile);
    // Files dropped onto the window: the first local one is opened, the rest ignored.
    void openDroppedFiles(const QList<QUrl>& urls);

    // "新規作成ウイザード": a new document in three steps (paper, template on the first label,
    // text input), ending on the free-design screen; cancelled at any step, the open document
    // stays as it was. Its own question about saving comes at the end.
    bool newDocumentWizard();
    // "ラベルテンプレートの呼び出し": after the question when the current label has a design,
    // the chosen template replaces it, fitted to the label.
    bool recallTemplate();

    bool save();
    bool saveAs();
    void exportLabel();
    // Prints the document through the print dialog; true when a job was delivered.
    bool print();
    void printerSetup();
    // "CSVデータの一覧", binding a merge file first when none is bound.
    void showMergeRecords();
    // The printing of this window, its dialog choices and where its queues come from.
    WindowPrinting& printing() { return *printing_; }
    void importUserPapers();
    // "用紙情報の自動更新" over the settings' proxy; the database keeps what it merged.
    void updatePapers();
    void exportUserPapers();
    void showEnvironment(int page);
    void showAbout();
    // The application's thumbnail cache, which the settings dialog clears and sizes; the caller
    // keeps it. Without one the dialog offers no clearing.
    void setImageCache(TImageCacheStorage* cache) { imageCache_ = cache; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addCommand(const QString& name, const QString& caption, const QKeySequence& shortcut = {});
    void createCommands();
    void createMenus();
    void applyShowHint();
    void showAfterSwitch(ScreenKind kind);
    bool saveTo(const QString& fileName);
    std::optional<QString> askFile(bool save, const QString& title, const QString& filter, int filterIndex,
                                   const QString& extension, const QString& proposed, int* chosenIndex = nullptr);
    QString documentFilter() const;
    // The document's file name without folder, or the name of a new document.
    QString documentName() const;
    // Says in the status bar whether no printer is set up.
    void showPrinterStatus(bool noPrinter);
    // A message with one OK button, shown as it is.
    void tell(const QString& text);
    void openHelp();
    // Writes the paper database to its file when it changed, so that new user papers survive
    // a crash; a failure is told.
    void commitPapers();
    void openHomepage();

    TAppFrame& frame_;
    EditorContext editor_;
    TPapersV2& papers_;
    const TProductDB& products_;
    TImageCacheStorage* imageCache_ = nullptr;
    std::unique_ptr<TLabelData> document_;
    // Where the album screens put cover art: this window's labels.
    std::unique_ptr<DocumentLabelBackgrounds> backgrounds_;
    Screen* screen_ = nullptr;
    bool justSwitched_ = false;
    bool showHints_ = true;
    bool advancedPaperMode_ = false;
    QString fileName_;
    THistoryManager recentFiles_;
    THistoryManager recentFolders_;
    HistoryMenu* recentMenu_ = nullptr;
    QLabel* printerStatus_ = nullptr;
    std::unique_ptr<WindowPrinting> printing_;
    // The merge data the document may be bound to.
    std::unique_ptr<TCsvDB> mergeData_;
    std::unique_ptr<InsertionListChoices> mergeListChoices_;
    ScreenFactory screenFactory_;
};

}  // namespace poremi
