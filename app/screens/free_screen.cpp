/*
 * Hosts the free-design screen: a label view with its draw site, a tool column, a ribbon, a style
 * toolbar and zoom, while the screen's menus and status bar panels are placed into the enclosing
 * main window. load() puts a working copy of the document's current label onto the site, and
 * store() writes the site's objects back. activate() and close() install and remove the site
 * callbacks, menus and panels as the screen is shown or replaced. Most changes only request a
 * refresh through the coalescing object, and refresh() later updates handles, status, style
 * toolbar and command states in one pass.
 */
#include "app/screens/free_screen.h"

#include "app/screens/coalesced_refresh.h"
#include "app/screens/free_screen_commands.h"
#include "app/screens/free_screen_ribbon.h"
#include "app/screens/free_screen_route.h"
#include "app/screens/free_screen_status.h"
#include "app/screens/free_screen_tools.h"
#include "app/screens/face_site.h"
#include "app/screens/label_view.h"
#include "app/screens/screen_zoom.h"
#include "core/settings.h"
#include "document/model/editor_context.h"
#include "document/model/draw_interfaces.h"
#include "document/model/draw_object.h"
#include "document/model/label_data.h"
#include "edit/draw_site.h"
#include "edit/edit_command_actions.h"
#include "edit/ghost.h"
#include "edit/style/object_style.h"
#include "edit/style/style_editor.h"
#include "edit/style/style_tool_bar.h"
#include "edit/style/toolbar_style.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

// styleBar_ must be declared before style_ in the class, since style_ is built from *styleBar_ in
// this list. commands_ is made in the body because its hooks need view_.
TfrmQelFree::TfrmQelFree(EditorContext& editor, QWidget* parent)
    : Screen(parent),
      editor_(editor),
      view_(new LabelView(editor, this)),
      styleBar_(new StyleToolBar(this)),
      style_(new StyleEditor(*styleBar_, readDefaultTextStyle(), this)),
      zoom_(new ScreenZoom(ScreenKind::FreeDesign, this)),
      ribbon_(new FreeScreenRibbon(this)),
      refresh_(new CoalescedRefresh([this] { refresh(); }, this)) {
    setObjectName(QStringLiteral("frmQelFree"));
    // A new screen starts with an empty undo history and with repeat mode off.
    editor_.history().clear();
    editor_.history().setRepeatMode(false);

    FreeScreenCommandHooks hooks;
    // The hooks are lambdas, so they reach the site and face when called rather than when they are
    // built.
    hooks.site = [this] { return &site(); };
    hooks.face = [this] { return &view_->face(); };
    hooks.back = [this] { runWindowCommand(backCommand()); };
    hooks.menu = [this] { runWindowCommand(QStringLiteral("actQelMenu")); };
    hooks.specialMenu = setting::read(setting::EnableSpecialMenu);
    commands_ = new FreeScreenCommands(std::move(hooks), this);

    TDrawSite& drawSite = site();
    style_->setSite(&drawSite);
    commands_->edit().watchSite(drawSite);
    // The menus are made once here; attachToWindow() places them in the window's menu bar.
    contextMenu_ = commands_->makeContextMenu(this);
    menus_ = commands_->makeMenus(this, *zoom_);
    drawSite.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&drawSite, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { contextMenu_->popup(site().mapToGlobal(at)); });
    connect(&drawSite, &TDrawSite::selectionChanged, refresh_, &CoalescedRefresh::request);
    connect(&drawSite, &TDrawSite::scalerChanged, refresh_, &CoalescedRefresh::request);
    connect(view_, &LabelView::pointerMoved, this, [this](QPoint logical) {
        pointer_ = logical;
        refresh_->request();
    });
    connect(view_, &LabelView::viewResized, this, [this] {
        // After a resize, the front selected object is scrolled back into view.
        if (const TDrawObject* front = frontSelected(site())) view_->ensureVisible(front->getBounds());
    });
    drawSite.onClearGhost = [this] { refresh_->request(); };
    drawSite.onModifyChanged = [this] { refresh_->request(); };
    // Only actions that already exist as children at this point get the refresh connection.
    for (QAction* command : findChildren<QAction*>())
        connect(command, &QAction::triggered, refresh_, &CoalescedRefresh::request);
    connect(styleBar_, &StyleToolBar::changed, refresh_, &CoalescedRefresh::request);
    connect(zoom_, &ScreenZoom::chosen, this, &TfrmQelFree::zoomChosen);
    connect(ribbon_, &FreeScreenRibbon::commandChosen, this, &TfrmQelFree::runWindowCommand);

    // Esc puts the selection tool down, abandoning a tool that waits for its rectangle.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &TfrmQelFree::selectTool);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // Both the combo and its line edit are filtered, since key presses go to the line edit when
    // the box is editable.
    for (QComboBox* box : {styleBar_->fontNameBox(), styleBar_->fontSizeBox()}) {
        box->installEventFilter(this);
        if (box->lineEdit()) box->lineEdit()->installEventFilter(this);
    }

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(makeToolColumn());
    body->addWidget(view_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ribbon_);
    layout->addWidget(styleBar_);
    layout->addLayout(body, 1);

    // Starts with the route for no previous screen until the caller says where the user came from.
    setEnteredFrom(std::nullopt);
    // Applies the remembered zoom once the view and its surroundings are built.
    zoomChosen(zoom_->percent());
}

TfrmQelFree::~TfrmQelFree() = default;

TDrawSite& TfrmQelFree::site() const { return view_->site(); }

QToolButton* TfrmQelFree::addButton(QWidget& parent, const QString& caption, QAction* command) {
    auto* made = new QToolButton(&parent);
    made->setText(caption);
    // The object name is the caption, which is how button() finds it.
    made->setObjectName(caption);
    // Having no focus keeps keyboard input on the site when a tool button is clicked.
    made->setFocusPolicy(Qt::NoFocus);
    made->setToolButtonStyle(Qt::ToolButtonTextOnly);
    made->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    made->setMinimumHeight(26);
    made->setEnabled(command->isEnabled());
    // Visibility is read once here; only the enabled state is kept in step below.
    made->setVisible(command->isVisible());
    // The button follows the command but keeps its own shorter caption.
    connect(command, &QAction::changed, made, [made, command] { made->setEnabled(command->isEnabled()); });
    connect(made, &QToolButton::clicked, command, &QAction::trigger);
    parent.layout()->addWidget(made);
    return made;
}

QWidget* TfrmQelFree::makeToolColumn() {
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("FreeScreenTools"));
    // The tool groups scroll when the window is too short for them; the way out stays in view.
    auto* groups = new QWidget;
    auto* layout = new QVBoxLayout(groups);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    // Each group box joins the scrolled layout in creation order.
    const auto group = [&](const QString& title) {
        auto* box = new QGroupBox(title, groups);
        auto* inner = new QVBoxLayout(box);
        inner->setContentsMargins(4, 4, 4, 4);
        inner->setSpacing(2);
        layout->addWidget(box);
        return box;
    };
    FreeScreenTools& tools = commands_->tools();
    QGroupBox* make = group(QStringLiteral("作成"));
    const auto addTool = [&](QWidget& box, const char* command) {
        const QString name = QString::fromLatin1(command);
        // freeScreenTool() is dereferenced directly, so each listed command name must be known to
        // it.
        addButton(box, freeScreenTool(name)->buttonCaption, tools.action(name));
    };
    for (const char* command : {"actOnePoint", "actText", "actBackground", "actImageFile", "actTwain", "actAlphaMask"})
        addTool(*make, command);
    // The shape tools have buttons too, so that they can be reached with the mouse.
    QGroupBox* shapes = group(QStringLiteral("図形"));
    for (const char* command : {"actLine", "actArc", "actRect", "actCircle", "actDecoLine", "actDate", "actJANCode"})
        addTool(*shapes, command);
    QGroupBox* order = group(QStringLiteral("編集"));
    addButton(*order, QStringLiteral("前面に移動"), commands_->edit().bringToFront);
    addButton(*order, QStringLiteral("背面に移動"), commands_->edit().sendToBack);
    addButton(*order, QStringLiteral("削除"), commands_->edit().clear);
    layout->addStretch(1);

    auto* scroll = new QScrollArea(column);
    scroll->setObjectName(QStringLiteral("FreeScreenToolScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(groups);

    // The leave buttons sit below the scroll area, outside of it.
    auto* leave = new QWidget(column);
    leave->setLayout(new QVBoxLayout);
    leave->layout()->setContentsMargins(6, 0, 6, 6);
    leave->layout()->setSpacing(2);
    addButton(*leave, QStringLiteral("戻る"), commands_->back());
    addButton(*leave, QStringLiteral("メニュー"), commands_->menu());

    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addWidget(scroll, 1);
    columnLayout->addWidget(leave);
    // The fixed width is the groups' preferred width plus a vertical scrollbar's width plus 2. The
    // column therefore keeps its width when the scrollbar appears, and with horizontal scrolling
    // off nothing is cut off.
    column->setFixedWidth(groups->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() + 2);
    return column;
}

QToolButton* TfrmQelFree::button(const QString& caption) const {
    // Ribbon step buttons are searched first, then the tool buttons named by their captions.
    if (QToolButton* step = ribbon_->stepButton(caption)) return step;
    return findChild<QToolButton*>(caption);
}

QStringList TfrmQelFree::ribbonSteps() const { return ribbon_->steps(); }

QString TfrmQelFree::backCommand() const { return freeScreenRoute(enteredFrom_).backCommand; }

void TfrmQelFree::setEnteredFrom(std::optional<ScreenKind> screen) {
    enteredFrom_ = screen;
    // The ribbon steps and backCommand() both come from the route of the same screen.
    ribbon_->setSteps(freeScreenRoute(screen).steps);
}

void TfrmQelFree::attachToWindow() {
    auto* window = qobject_cast<QMainWindow*>(this->window());
    // Does nothing outside a main window or while the menus are already inserted, so repeated show
    // and load calls attach only once until close() removes the menus.
    if (!window || hostedMenus_.inserted()) return;
    window_ = window;
    hostedMenus_.insert(*this, menus_);
    status_ = std::make_unique<FreeScreenStatusBar>(*window->statusBar());
}

void TfrmQelFree::load(TLabelData& document) {
    // The undo history of a previous label is dropped.
    editor_.history().clear();
    document_ = &document;
    attachToWindow();
    if (status_) status_->sizePanels();
    copy_.takeSheetFrom(document);
    // The site keeps pointers to the document's own grid and guide, not copies in copy_.
    site().setGridGuide(&document.grid(), &document.guide());
    copy_.takeCurrentLabelFrom(document);
    view_->load(copy_);
    // Zoom is reapplied for the newly loaded label.
    zoomChosen(zoom_->percent());
    site().show();
    // If the screen was shown before any document was loaded, activation happens here, because
    // activate() needs document_.
    activate();
    site().setFocus();
    refresh_->request();
}

bool TfrmQelFree::store(TLabelData& document) {
    // Nothing is written when the site is unmodified. The modified flag itself stays set until
    // markSaved().
    if (!site().isModified()) return false;
    // Objects are saved under the working copy's current label.
    storeSiteObjects(site(), document, copy_.currentLabel());
    editor_.history().clear();
    return true;
}

bool TfrmQelFree::isModified() const { return site().isModified(); }

void TfrmQelFree::markSaved() { site().setModified(false); }

void TfrmQelFree::activate() {
    // Calling it again while active does nothing, and it does nothing at all until a document is
    // loaded.
    if (active_ || !document_) return;
    active_ = true;
    TDrawSite& drawSite = site();
    // Snapping and the site hooks are live only while the screen is active; close() clears them
    // again.
    drawSite.snapFunction = drawSite.gridGuideSnap();
    drawSite.objectAdded = [this](TDrawObject& object) { objectAdded(object); };
    // The move options switch off after a tool, as after a split (the menu reads them anew).
    drawSite.toolFinished = [this] { site().moveOptions.switchOffAfterEdit(); };
}

void TfrmQelFree::close() {
    if (!active_) return;
    active_ = false;
    TDrawSite& drawSite = site();
    // Ghosts are cleared before the hooks go, and the zoom and default text style are saved for
    // later.
    drawSite.clearGhosts();
    drawSite.snapFunction = nullptr;
    drawSite.objectAdded = nullptr;
    drawSite.toolFinished = nullptr;
    zoom_->remember(view_->scale());
    writeDefaultTextStyle(style_->defaultStyle());
    // The next screen's menus and panels take their place.
    hostedMenus_.remove();
    status_.reset();
}

void TfrmQelFree::showEvent(QShowEvent* event) {
    attachToWindow();
    activate();
    Screen::showEvent(event);
}

void TfrmQelFree::hideEvent(QHideEvent* event) {
    // Replaced by another screen or closed with the window (a minimised window comes back).
    if (!event->spontaneous()) close();
    // The base class still handles every hide.
    Screen::hideEvent(event);
}

void TfrmQelFree::objectAdded(TDrawObject& object) {
    style_->styleNewObject(object);
    // Objects that carry face information get the view's current face.
    if (auto* faced = dynamic_cast<IDOFaceInfo*>(&object)) faced->setFaceInfo(view_->face());
}

void TfrmQelFree::zoomChosen(int percent) {
    // Automatic zoom fits the view, while a fixed percent also scrolls back to the origin.
    if (percent == ScreenZoom::kAutomatic) {
        view_->setAutomatic(true);
    } else {
        view_->setScale(percent);
        view_->scrollToOrigin();
    }
    refresh_->request();
}

void TfrmQelFree::selectTool() {
    TDrawSite& drawSite = site();
    // Clearing the ghosts cancels a pending tool, and the refresh then updates the command states.
    drawSite.clearGhosts();
    drawSite.setSiteCursor(Qt::ArrowCursor);
    refresh_->request();
}

void TfrmQelFree::runWindowCommand(const QString& name) {
    // Does nothing when the name is empty or no window is attached; window_ becomes null if the
    // window is destroyed. Only direct children of the window are searched.
    if (name.isEmpty() || !window_) return;
    if (auto* command = window_->findChild<QAction*>(name, Qt::FindDirectChildrenOnly)) command->trigger();
}

// Runs the pending refresh at once instead of waiting for the coalesced one.
void TfrmQelFree::refreshNow() { refresh_->flush(); }

void TfrmQelFree::refresh() {
    TDrawSite& drawSite = site();
    drawSite.refreshHandles();
    if (status_) status_->show(freeScreenStatus(drawSite, pointer_), view_->scale());
    style_->synchronise();
    // The arrow cursor is restored only when no ghost exists and none has started, so a tool in
    // progress keeps its own cursor.
    if (drawSite.ghosts().isEmpty() && !drawSite.ghosts().isStarted()) drawSite.setSiteCursor(Qt::ArrowCursor);
    commands_->updateStates();
}

bool TfrmQelFree::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            // After the box took its value.
            QMetaObject::invokeMethod(this, [this] { site().setFocus(); }, Qt::QueuedConnection);
    }
    // The key still reaches the box, because the base class's result is returned unchanged.
    return Screen::eventFilter(watched, event);
}

}  // namespace poremi
