/*
 * Shows the whole sheet and edits its labels on a WorkingCopy of the document, never on the
 * document itself. load copies the sheet and each face's design into the copy. rebuildSheet draws
 * each face's template and design on the MenuSheetSite. Each label operation goes through
 * recordLabelEdit, which turns it into one history step. store writes the faces back only when the
 * copy was modified. The panel buttons run the main window's commands by name, and once the screen
 * sits in that window they follow those commands' enabled state.
 */
#include "app/screens/menu_screen.h"

#include "app/screens/face_site.h"
#include "app/screens/main_window.h"
#include "app/screens/menu_label_step.h"
#include "app/screens/menu_sheet_site.h"
#include "app/screens/screen_zoom.h"
#include "base/format.h"
#include "base/user_interface.h"
#include "core/app_frame.h"
#include "document/model/editor_context.h"
#include "document/model/draw_interfaces.h"
#include "document/model/draw_object.h"
#include "document/model/label_data.h"
#include "document/model/label_transfer.h"
#include "document/model/owned_object_list.h"
#include "paper/database/extra_paper_info.h"
#include "paper/paper_info.h"

#include <QtCore/QEvent>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QVBoxLayout>


namespace poremi {
namespace {

// Room left around the fitted sheet, in pixels.
constexpr int kSheetMargin = 8;
// Fixed width of the left button panel, in pixels.
constexpr int kPanelWidth = 176;

// The application name, expanded from the frame's "$(AppName)" macro; empty when no frame instance
// exists.
QString applicationTitle() {
    TAppFrame* frame = TAppFrame::instance();
    return frame ? frame->expandMacros(QStringLiteral("$(AppName)")) : QString();
}

}  // namespace

TfrmQelMenu::TfrmQelMenu(EditorContext& editor, QWidget* parent)
    : Screen(parent), editor_(editor), zoom_(new ScreenZoom(ScreenKind::Menu, this)) {
    setObjectName(QStringLiteral("frmQelMenu"));
    // The history is shared through the editing context, so a new screen starts it empty and
    // without repeat mode, carrying no steps from other screens.
    editor_.history().clear();
    editor_.history().setRepeatMode(false);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("SheetScrollBox"));
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setFrameShape(QFrame::StyledPanel);
    scroll_->setBackgroundRole(QPalette::Dark);
    site_ = new MenuSheetSite(editor_);
    site_->setObjectName(QStringLiteral("MenuSheetSite"));
    scroll_->setWidget(site_);
    // The filter lets viewport resizes refit the sheet while the zoom is automatic.
    scroll_->viewport()->installEventFilter(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeButtonPanel());
    layout->addWidget(scroll_, 1);

    makeMenus();
    connect(site_, &MenuSheetSite::faceChosen, this, &TfrmQelMenu::chooseLabel);
    connect(site_, &MenuSheetSite::labelDropped, this, &TfrmQelMenu::dropLabel);
    connect(site_, &MenuSheetSite::faceDoubleClicked, this, [this] { runCommand("actQelEditFree"); });
    connect(site_, &MenuSheetSite::faceMenuRequested, this, &TfrmQelMenu::showFaceMenu);
    connect(zoom_, &ScreenZoom::chosen, this, [this] { applyZoom(); });
    // Clipboard changes can make paste possible or impossible, so the commands are re-enabled.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TfrmQelMenu::updateCommands);
    updateCommands();
}

// The sheet's final scale is handed to the zoom to remember.
TfrmQelMenu::~TfrmQelMenu() { zoom_->remember(site_->scaler().scale()); }

QWidget* TfrmQelMenu::makeButtonPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("MenuButtonPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedWidth(kPanelWidth);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(10, 12, 10, 12);
    column->setSpacing(8);

    auto* heading = new QLabel(QStringLiteral("ラベルの作り方"), panel);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    // Each button is recorded with its command name in buttons_, so that event can later tie the
    // button's enabled state to the window's command of that name; a click runs the command only
    // if it is enabled.
    const auto addButton = [&](const QString& caption, const char* command, const QString& objectName) {
        auto* button = new QPushButton(caption, panel);
        button->setObjectName(objectName);
        button->setMinimumHeight(36);
        connect(button, &QPushButton::clicked, this, [this, command] { runCommand(command); });
        column->addWidget(button);
        buttons_.emplace_back(button, command);
        return button;
    };
    addButton(QStringLiteral("テンプレート"), "actQelEditTemplate", QStringLiteral("btnTemplate"));
    addButton(QStringLiteral("イメージから"), "actQelEditImage", QStringLiteral("btnImage"));
    addButton(QStringLiteral("自由に作る"), "actQelEditFree", QStringLiteral("btnFree"));
    column->addSpacing(12);
    addButton(QStringLiteral("印刷"), "actPrint", QStringLiteral("btnPrint"));
    addButton(QStringLiteral("用紙を変更"), "actSelectPaper", QStringLiteral("btnPaper"));
    column->addStretch(1);

    auto* paperBox = new QFrame(panel);
    paperBox->setFrameShape(QFrame::StyledPanel);
    auto* paperLines = new QVBoxLayout(paperBox);
    paperLines->setContentsMargins(6, 6, 6, 6);
    maker_ = new QLabel(paperBox);
    maker_->setObjectName(QStringLiteral("lblMaker"));
    model_ = new QLabel(paperBox);
    model_->setObjectName(QStringLiteral("lblModel"));
    for (QLabel* line : {maker_, model_}) {
        line->setWordWrap(true);
        paperLines->addWidget(line);
    }
    column->addWidget(paperBox);
    column->addSpacing(8);
    // The exit button is kept to give it a tooltip naming the application.
    QPushButton* exit = addButton(QStringLiteral("終了"), "actExit", QStringLiteral("btnExit"));
    exit->setToolTip(format(QStringLiteral("%sを終了します"), {applicationTitle()}));
    return panel;
}

void TfrmQelMenu::makeMenus() {
    // The actions are added to the screen so that their shortcuts work while it is shown; each
    // handler is connected with the screen as context.
    const auto command = [this](const QString& caption, const QKeySequence& shortcut, auto handler) {
        auto* action = new QAction(caption, this);
        action->setShortcut(shortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    actUndo = command(QStringLiteral("取り消し(&U)"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] {
        editor_.history().undo();
        updateCommands();
    });
    // Redo has no shortcut of its own.
    actRedo = command(QStringLiteral("やり直し(&R)"), QKeySequence(), [this] {
        editor_.history().redo();
        updateCommands();
    });
    actCut = command(QStringLiteral("切り取り(&T)"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { cutLabel(); });
    actCopy = command(QStringLiteral("コピー(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copyLabel(); });
    actPaste = command(QStringLiteral("貼り付け(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] { pasteLabel(); });
    actClear = command(QStringLiteral("クリア(&D)"), QKeySequence(Qt::Key_Delete), [this] { clearLabel(); });

    editMenu_ = new QMenu(QStringLiteral("編集(&E)"), this);
    editMenu_->setObjectName(QStringLiteral("MenuScreenEditMenu"));
    editMenu_->addActions({actUndo, actRedo});
    editMenu_->addSeparator();
    editMenu_->addActions({actCut, actCopy, actPaste, actClear});
    // A label drag in progress is cancelled before the menu opens, and the commands are refreshed
    // so the menu shows what applies now.
    connect(editMenu_, &QMenu::aboutToShow, this, [this] {
        site_->cancelLabelDrag();
        updateCommands();
    });

    viewMenu_ = new QMenu(QStringLiteral("表示(&V)"), this);
    viewMenu_->setObjectName(QStringLiteral("MenuScreenViewMenu"));
    viewMenu_->addActions(zoom_->actions());
}

// When the screen gets a parent, its edit and view menus are handed to hostedMenus_. Inside a
// TfrmMain, each panel button follows its window command: it updates on every QAction::changed and
// is set once at once. A name the window does not know leaves its button as it is.
bool TfrmQelMenu::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        hostedMenus_.insert(*this, {editMenu_, viewMenu_});
        if (auto* main = qobject_cast<TfrmMain*>(window())) {
            if (QAction* exit = main->action(QStringLiteral("actExit")))
                exit->setStatusTip(applicationTitle() + QStringLiteral("を終了します"));
            for (const auto& [button, name] : buttons_) {
                QAction* command = main->action(QString::fromLatin1(name));
                if (!command) continue;
                const auto follow = [button = button, command] { button->setEnabled(command->isEnabled()); };
                connect(command, &QAction::changed, button, follow);
                follow();
            }
        }
    }
    return Screen::event(event);
}

void TfrmQelMenu::hideEvent(QHideEvent* event) {
    // Hidden on purpose (replaced by another screen), not with its window.
    if (parentWidget() && !isVisibleTo(parentWidget())) hostedMenus_.remove();
    Screen::hideEvent(event);
}

bool TfrmQelMenu::eventFilter(QObject* watched, QEvent* event) {
    // Only the automatic zoom refits on resize; a chosen percentage keeps its scale and uses
    // scroll bars.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && zoom_->automatic()) fitSheet();
    return Screen::eventFilter(watched, event);
}

// Does nothing outside a TfrmMain, for an unknown name, or when the command is disabled.
void TfrmQelMenu::runCommand(const char* name) {
    auto* main = qobject_cast<TfrmMain*>(window());
    QAction* command = main ? main->action(QString::fromLatin1(name)) : nullptr;
    if (command && command->isEnabled()) command->trigger();
}

// ---- the screen protocol ----------------------------------------------------------------

void TfrmQelMenu::load(TLabelData& document) {
    // The history is emptied because its steps restore designs of the previous copy.
    editor_.history().clear();
    document_ = &document;
    copy_.takeSheetFrom(document);
    TLabelData& copy = copy_.data();
    const TPaperInfo* paper = copy.paper();
    // Faces can be picked and edited only when each face has its own design; otherwise the sheet
    // is only shown, and updateCommands disables every label command.
    site_->setEnabled(copy.separatelyDesign());
    const int faces = paper ? paper->getFaceCount() : 0;
    unreadable_.clear();
    // Every face of the copy is emptied first, so a face without a design in the document shows
    // none, whatever the sheet copy held.
    for (int face = 0; face < faces; ++face) {
        copy.deleteLabel(face);
        try {
            // A face whose design throws while copying is listed in unreadable_ and stays empty in
            // the copy.
            if (document.hasLabelData(face)) copyLabelDesign(document, face, copy);
        } catch (const std::exception&) {
            // Shown empty; storing leaves the document's own bytes of the face alone.
            unreadable_.push_back(face);
        }
    }
    rebuildSheet();
    // The copy starts unmodified, so store writes nothing until an operation changes it.
    copy.setModified(false);
    maker_->setText(makerText());
    model_->setText(modelText());
    // The zoom is applied after the rebuild, so a fitted scale uses the new sheet size.
    applyZoom();
    if (auto* main = qobject_cast<QMainWindow*>(window())) main->statusBar()->clearMessage();
    updateCommands();
}

// Writes back only when the copy was modified; it returns whether it did. The current label is
// passed to the document either way.
bool TfrmQelMenu::store(TLabelData& document) {
    bool wrote = false;
    if (copy_.data().modified()) {
        // A drag in progress is cancelled before the sheet is handed over.
        site_->cancelLabelDrag();
        copy_.giveSheetTo(document);
        TLabelData& copy = copy_.data();
        const int faces = copy.paper() ? copy.paper()->getFaceCount() : 0;
        // Faces that could not be read are skipped while they are still empty, so the document
        // keeps their original data. If face 3 failed to read and the user pasted into it, the
        // copy now has a design there and it is written over.
        for (int face = 0; face < faces; ++face) {
            // A face without a design stays without one, rather than holding an empty list.
            if (std::ranges::find(unreadable_, face) != unreadable_.end() && !copy.hasLabelData(face)) continue;
            if (copy.hasLabelData(face))
                copyLabelDesign(copy, face, document);
            else
                document.deleteLabel(face);
        }
        // After writing, earlier steps are dropped, so undo cannot go back past a store.
        editor_.history().clear();
        wrote = true;
    }
    document.setCurrentLabelNo(copy_.currentLabel());
    return wrote;
}

bool TfrmQelMenu::isModified() const { return copy_.data().modified(); }

void TfrmQelMenu::markSaved() { copy_.data().setModified(false); }

QString TfrmQelMenu::makerText() const {
    return format(QStringLiteral("メーカー：%s"), {copy_.data().extraPaperInfo().company()});
}

// The model line shows an empty name when the copy has no paper.
QString TfrmQelMenu::modelText() const {
    const TPaperInfo* paper = copy_.data().paper();
    return format(QStringLiteral("型番：%s"), {paper ? paper->paperName() : QString()});
}

// ---- the sheet -------------------------------------------------------------------------

void TfrmQelMenu::rebuildSheet() {
    // Rebuilds the sheet from the copy: with no paper it shows nothing at zero size. Otherwise
    // each face's template objects come first, then its design, given their merge values by
    // labelMerge_ when one is set.
    site_->clearSheet();
    TLabelData& copy = copy_.data();
    const TPaperInfo* paper = copy.paper();
    if (!paper) {
        site_->setLogSize(0, 0);
        return;
    }
    site_->setLogSize(paper->width(), paper->height());
    for (int face = 0; face < paper->getFaceCount(); ++face) {
        const TRect outer = paper->getFaceOuterRect(face);
        std::vector<TDrawObject*> shown = makeTemplateObjects(copy, face, *site_);
        OwnedObjectList design;
        copy.loadLabelObjects(face, design.list());
        if (labelMerge_) labelMerge_(design.list(), face);
        while (design.count() > 0) {
            // Each design object is given to the site as a component and released from the list,
            // so the list's cleanup no longer deletes it.
            std::unique_ptr<TDrawObject> object = design.takeFirst();
            site_->insertComponent(object.get());
            shown.push_back(object.release());
        }
        // Designs are kept relative to their face.
        for (TDrawObject* object : shown) {
            // The objects are moved from face-relative to sheet position: an object at (5, 5) on a
            // face whose outer rect starts at (10, 20) is shown at (15, 25).
            if (auto* movable = dynamic_cast<IDOMovable*>(object)) movable->moveBy(outer.left, outer.top);
            // Objects are neither selectable nor enabled, so clicks reach the faces instead of the
            // drawings.
            object->setSelectable(false);
            object->setEnabled(false);
            site_->addDrawObject(*object);
        }
    }
    // The face overlays are added after every face's objects; a face is chosen only when faces can
    // be picked.
    for (int face = 0; face < paper->getFaceCount(); ++face)
        site_->addFace(new TLOFaceForSheet(nullptr, paper->getFaceInfo(face), face));
    if (site_->isEnabled()) site_->chooseFace(copy_.currentLabel());
    // A rebuild only redraws, so the site is marked unmodified.
    site_->setModified(false);
    site_->invalidateObjects();
}

void TfrmQelMenu::applyZoom() {
    // A fitted sheet never needs scroll bars; a fixed percentage shows them as needed.
    const Qt::ScrollBarPolicy bars = zoom_->automatic() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    scroll_->setHorizontalScrollBarPolicy(bars);
    scroll_->setVerticalScrollBarPolicy(bars);
    if (zoom_->automatic())
        fitSheet();
    else
        site_->scaler().setScale(zoom_->percent());
}

void TfrmQelMenu::fitSheet() {
    // The room is the viewport less the margin on each side: 600x400 gives 584x384. It is clamped
    // to at least 1x1, so a very small viewport never yields zero or negative room.
    const QSize room = scroll_->viewport()->size() - QSize(2 * kSheetMargin, 2 * kSheetMargin);
    site_->scaler().setScale(site_->fitScale(room.expandedTo(QSize(1, 1)), true, true));
}

void TfrmQelMenu::chooseLabel(int face) {
    copy_.data().setCurrentLabelNo(face);
    if (document_) document_->setCurrentLabelNo(face);
    // Cut, copy and clear depend on whether the newly chosen face has a design, so the commands
    // are refreshed.
    updateCommands();
}

bool TfrmQelMenu::hasCurrentLabel() {
    TLabelData& copy = copy_.data();
    // False when there is no paper or the paper has no faces, before the face number is looked at.
    return copy.paper() && copy.paper()->getFaceCount() > 0 && copy.hasLabelData(copy_.currentLabel());
}

void TfrmQelMenu::updateCommands() {
    // Paste needs an editable sheet and clipboard data in the sheet-label format; cut, copy and
    // clear need a design on the current label.
    const bool editable = site_->isEnabled() && copy_.data().paper() && copy_.data().paper()->getFaceCount() > 0;
    const bool labelled = editable && hasCurrentLabel();
    actCut->setEnabled(labelled);
    actCopy->setEnabled(labelled);
    actClear->setEnabled(labelled);
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    actPaste->setEnabled(editable && clip && clip->hasFormat(QString::fromLatin1(kSheetLabelMimeType)));
    actUndo->setEnabled(editor_.history().canUndo());
    actRedo->setEnabled(editor_.history().canRedo());
}

// ---- label operations ------------------------------------------------------------------

bool TfrmQelMenu::ask(const QString& text) const {
    // True only when the user answers Yes.
    return userInterface().messageBox(applicationTitle(), text, {MessageButton::Yes, MessageButton::No}, 0, 1) == mrYes;
}

// The listed faces are snapshotted before the operation. The operation returns true only when it
// changed something; then the faces are snapshotted again and both snapshots become one history
// step. On false, the first snapshot is dropped and no step is added. The step holds a QPointer,
// so an undo or redo after the screen is gone changes nothing.
template <class Operation>
void TfrmQelMenu::recordLabelEdit(const std::vector<int>& faces, Operation operation) {
    TLabelData& copy = copy_.data();
    auto before = std::make_unique<FaceDesigns>(copy, faces);
    if (operation()) {
        auto after = std::make_unique<FaceDesigns>(copy, faces);
        QPointer<TfrmQelMenu> screen(this);
        // The operation has already run, so adding the step only records it.
        editor_.history().addAction(std::make_unique<MenuLabelAction>(
            std::move(before), std::move(after), [screen](const FaceDesigns& designs) {
                if (screen) screen->restoreDesigns(designs);
            }));
        rebuildSheet();
    }
    updateCommands();
}

void TfrmQelMenu::restoreDesigns(const FaceDesigns& designs) {
    designs.restoreTo(copy_.data());
    rebuildSheet();
    updateCommands();
}

// Ignored unless faces can be picked, the target lies on the paper (on ten faces, target 10 is
// rejected), it differs from the current label, and the current label has a design. Both faces are
// snapshotted, because a move changes both.
void TfrmQelMenu::dropLabel(int target, bool move) {
    const int source = copy_.currentLabel();
    const TPaperInfo* paper = copy_.data().paper();
    if (!site_->isEnabled() || !paper || target < 0 || target >= paper->getFaceCount() || target == source) return;
    if (!copy_.data().hasLabelData(source)) return;
    recordLabelEdit({source, target}, [&] {
        // dragLabel may ask the user; a false result adds no step.
        return poremi::dragLabel(copy_.data(), source, target, move, [this](const QString& text) { return ask(text); });
    });
}

// Copying changes no design, so it is not a history step.
void TfrmQelMenu::copyLabel() {
    if (!actCopy->isEnabled()) return;
    if (std::unique_ptr<QMimeData> clip = poremi::copyLabel(copy_.data(), copy_.currentLabel()))
        QGuiApplication::clipboard()->setMimeData(clip.release());
    updateCommands();
}

void TfrmQelMenu::cutLabel() {
    if (!actCut->isEnabled()) return;
    const int face = copy_.currentLabel();
    // Only the cut face is snapshotted; the clipboard is set only when cutLabel returns data, and
    // a null result adds no step.
    recordLabelEdit({face}, [&] {
        std::unique_ptr<QMimeData> clip =
            poremi::cutLabel(copy_.data(), face, [this](const QString& text) { return ask(text); });
        if (!clip) return false;
        QGuiApplication::clipboard()->setMimeData(clip.release());
        return true;
    });
}

void TfrmQelMenu::clearLabel() {
    if (!actClear->isEnabled()) return;
    const int face = copy_.currentLabel();
    recordLabelEdit({face}, [&] {
        return poremi::deleteLabel(copy_.data(), face, [this](const QString& text) { return ask(text); });
    });
}

void TfrmQelMenu::pasteLabel() {
    if (!actPaste->isEnabled()) return;
    // Paste reads the clipboard at the moment it runs; without data nothing happens.
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    if (!clip) return;
    const int face = copy_.currentLabel();
    recordLabelEdit({face}, [&] {
        return poremi::pasteLabel(copy_.data(), face, *clip, [this](const QString& text) { return ask(text); });
    });
}

// Right-clicking a face picks it first when faces can be picked, so the edit menu acts on that
// face; a negative face keeps the current label.
void TfrmQelMenu::showFaceMenu(QPoint global, int face) {
    if (face >= 0 && site_->isEnabled()) {
        site_->chooseFace(face);
        chooseLabel(face);
    }
    editMenu_->popup(global);
}

}  // namespace poremi
