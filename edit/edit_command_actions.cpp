/*
 * Implements the standard edit commands as QActions that act on whichever widget has the focus. A
 * draw site goes through the DrawSiteEdit target pipeline; a line edit gets the command's matching
 * text operation. Each command picks a TargetRule and overrides the filter, the first step or the
 * per-object step. EditCommands creates the set, keeps them in menu order and refreshes their
 * enabled states on focus changes, clipboard changes, triggering, site selection changes and
 * before a menu shows. A remembered widget lets commands chosen from the menu bar act on the
 * widget that had the focus before the menu bar took it.
 */
#include "edit/edit_command_actions.h"

#include "document/model/editor_context.h"
#include "document/model/label_object.h"
#include "document/model/object_placement.h"
#include "document/model/property_interfaces.h"
#include "edit/clipboard_objects.h"
#include "edit/draw_site.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <algorithm>

namespace poremi {

namespace {

TargetRule ruleOf(TActionType type, bool fromFront = false, QString actionString = {}) {
    // Fields not set here keep their defaults: the selected objects only, with more than one
    // target allowed.
    TargetRule rule;
    rule.actionType = type;
    rule.fromFront = fromFront;
    rule.actionString = std::move(actionString);
    return rule;
}

TargetRule labelObjectRule(TActionType type, bool multiSelect = true) {
    TargetRule rule = ruleOf(type);
    // targetClassOnly stays false, so a selected object of another class is dropped and does not
    // block the command.
    rule.targetClassName = QStringLiteral("TLabelObject");
    rule.multiSelect = multiSelect;
    return rule;
}

const QMimeData* clipboardData() { return QGuiApplication::clipboard()->mimeData(); }

// Opening a menu with Alt+letter gives the menu bar the focus; its commands still mean the
// widget that had the focus before.
QPointer<QWidget>& focusBeforeMenuBar() {
    // A QPointer becomes null when its widget is destroyed, which focusedEditTarget then treats as
    // no target.
    static QPointer<QWidget> widget;
    return widget;
}

}  // namespace

EditTarget focusedEditTarget() {
    QWidget* focused = QApplication::focusWidget();
    // Keyboard access to a menu moves the focus to the menu bar, so the widget recorded before
    // that stands in for it.
    if (qobject_cast<QMenuBar*>(focused)) focused = focusBeforeMenuBar();
    if (!focused) return {};
    if (auto* site = qobject_cast<TDrawSite*>(focused)) return {site, nullptr};
    if (auto* edit = qobject_cast<QLineEdit*>(focused)) return {nullptr, edit};
    // A non-editable combo box has no line edit and falls through to no target.
    if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->isEditable()) return {nullptr, combo->lineEdit()};
    return {};
}

// ---- the base ----

TDrawSiteActionBase::TDrawSiteActionBase(const QString& caption, const QKeySequence& shortcut, TargetRule rule,
                                         TextEditCommand textCommand, QObject* parent)
    : QAction(caption, parent), DrawSiteEdit(std::move(rule)), textCommand_(textCommand) {
    setShortcut(shortcut);
    // Both menu entries and shortcuts arrive here through triggered.
    connect(this, &QAction::triggered, this, &TDrawSiteActionBase::run);
}

void TDrawSiteActionBase::updateEnabled() {
    if (isRunning()) return;
    const EditTarget target = focusedEditTarget();
    bool enabled = false;
    if (target.site) {
        // The default enabledOn builds the target list through canExecute, so the list has to be
        // cleared afterwards.
        enabled = enabledOn(*target.site);
        list().clear();  // the objects may go before the next look
    } else if (target.lineEdit) {
        enabled = textEnabled(*target.lineEdit);
    }
    setEnabled(enabled);
}

void TDrawSiteActionBase::run() {
    const EditTarget target = focusedEditTarget();
    // The site path has no separate check because executeOn runs only when canExecute passes; the
    // text path is checked here.
    if (target.site)
        executeOn(*target.site);
    else if (target.lineEdit && textEnabled(*target.lineEdit))
        runText(*target.lineEdit);
}

void TDrawSiteActionBase::executeOn(ObjectSite& site) {
    if (canExecute(site)) runTargets(site, site.editor().history());
    // Cleared whether or not the command ran, so no object pointers are kept between runs.
    list().clear();
}

bool TDrawSiteActionBase::textEnabled(const QLineEdit& edit) const {
    switch (textCommand_) {
    case TextEditCommand::None:
        return false;
    case TextEditCommand::Copy:
        return edit.hasSelectedText();
    case TextEditCommand::Cut:
    case TextEditCommand::Clear:
        return edit.hasSelectedText() && !edit.isReadOnly();
    case TextEditCommand::Paste: {
        const QMimeData* mime = clipboardData();
        return !edit.isReadOnly() && mime && mime->hasText();
    }
    case TextEditCommand::SelectAll:
        return !edit.text().isEmpty();
    case TextEditCommand::Undo:
        return edit.isUndoAvailable();
    }
    // Reached only for a value outside the enum's listed members.
    return false;
}

void TDrawSiteActionBase::runText(QLineEdit& edit) const {
    switch (textCommand_) {
    case TextEditCommand::None: break;
    case TextEditCommand::Cut: edit.cut(); break;
    case TextEditCommand::Copy: edit.copy(); break;
    case TextEditCommand::Paste: edit.paste(); break;
    case TextEditCommand::Clear: edit.del(); break;
    case TextEditCommand::SelectAll: edit.selectAll(); break;
    case TextEditCommand::Undo: edit.undo(); break;
    }
}

// ---- layering ----

TDSABringToFront::TDSABringToFront(QObject* parent)
    : TDrawSiteActionBase(QStringLiteral("前面に移動(&W)"), QKeySequence(Qt::CTRL | Qt::Key_F),
                          ruleOf(atLayer, false, QStringLiteral("最前面")), TextEditCommand::None, parent) {}

// Runs back to front under an undo caption of its own; send to back below runs front to back with
// an empty caption, which takes the first action's.
void TDSABringToFront::eachObject(ObjectSite&, TDrawObject& object) { object.bringToFrontInLayer(); }

TDSASendToBack::TDSASendToBack(QObject* parent)
    : TDrawSiteActionBase(QStringLiteral("背面に移動(&K)"), QKeySequence(Qt::CTRL | Qt::Key_B), ruleOf(atLayer, true),
                          TextEditCommand::None, parent) {}

void TDSASendToBack::eachObject(ObjectSite&, TDrawObject& object) { object.sendToBackInLayer(); }

// ---- clipboard ----

TDSACopy::TDSACopy(QObject* parent)
    : TDrawSiteActionBase(QStringLiteral("コピー(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C), ruleOf(atNone),
                          TextEditCommand::Copy, parent) {}

void TDSACopy::executeFirst(ObjectSite&) {
    // With hasEachStep false this first step is all that runs, and atNone records nothing in the
    // history; release hands the mime data to the clipboard, which takes ownership of it.
    QGuiApplication::clipboard()->setMimeData(objectsMimeData(targets().items()).release());
}

TDSAClear::TDSAClear(QObject* parent)
    : TDSAClear(QStringLiteral("クリア(&D)"), QKeySequence(Qt::Key_Delete), TextEditCommand::Clear, parent) {}

TDSAClear::TDSAClear(const QString& caption, const QKeySequence& shortcut, TextEditCommand textCommand, QObject* parent)
    : TDrawSiteActionBase(caption, shortcut, ruleOf(atDelete), textCommand, parent) {}

// Runs after the delete action is made and before it is performed, so the object is still on the
// site here.
void TDSAClear::eachObject(ObjectSite&, TDrawObject& object) { object.changed(); }

TDSACut::TDSACut(QObject* parent)
    : TDSAClear(QStringLiteral("切り取り(&T)"), QKeySequence(Qt::CTRL | Qt::Key_X), TextEditCommand::Cut, parent) {}

void TDSACut::executeFirst(ObjectSite&) {
    // Fills the clipboard in the first step, before the per-object steps delete the targets.
    QGuiApplication::clipboard()->setMimeData(objectsMimeData(targets().items()).release());
}

TDSAPaste::TDSAPaste(QObject* parent)
    : TDrawSiteActionBase(QStringLiteral("貼り付け(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V), ruleOf(atAdd),
                          TextEditCommand::Paste, parent) {}

// Reads only the formats, not the objects, which keeps the enabled-state check cheap.
bool TDSAPaste::enabledOn(ObjectSite&) { return canPasteFrom(clipboardData()); }

void TDSAPaste::makeList(ObjectSite& site) {
    list().clear();
    // Objects from an earlier read that were never added are freed here, before the new read.
    pending_.clear();
    const QMimeData* mime = clipboardData();
    if (!mime) return;
    pending_ = readClipboardObjects(*mime);
    std::vector<TDrawObject*> read;
    for (const auto& object : pending_) read.push_back(object.get());
    const QSize area = site.logicalSize();
    // Moves the read objects into the rectangle from 0,0 to the site's logical width and height
    // before they are listed.
    keepObjectsOnFace(read, {0, 0, area.width(), area.height()});
    for (TDrawObject* object : read) list().add(object);
}

void TDSAPaste::executeOn(ObjectSite& site) {
    // Whatever was read and not added is freed, also when a step fails.
    struct Release {
        // The destructor runs on every exit path, clearing the list before the objects it points
        // to are freed.
        TDSAPaste& paste;
        ~Release() {
            paste.list().clear();
            paste.pending_.clear();
        }
    } release{*this};
    // Keeps enabled-state updates triggered by signals during the paste from clearing the list;
    // the RunningScope inside runTargets restores true on exit, so this outer one stays in force.
    RunningScope running(*this);
    makeList(site);
    if (listFitsRule()) {
        runTargets(site, site.editor().history());
    } else if (const QMimeData* mime = clipboardData()) {
        // When the clipboard yields no objects, its content is pasted as a single new object
        // instead.
        pasteAsNewObject(site, *mime);
    }
}

// Clears the selection inside the undo group, so afterwards only the pasted objects are selected.
void TDSAPaste::executeFirst(ObjectSite& site) { site.deselectAll(); }

void TDSAPaste::eachObject(ObjectSite& site, TDrawObject& object) {
    const auto owned = std::find_if(pending_.begin(), pending_.end(), [&](const auto& p) { return p.get() == &object; });
    // Only objects still owned by pending_ are added; anything else is left as it is.
    if (owned == pending_.end()) return;  // already on the site
    site.insertComponent(owned->release());
    // The entry is erased once it holds no object, so pending_ keeps only objects that are not yet
    // on the site.
    pending_.erase(owned);
    site.addDrawObject(object);
    object.setSelected(true);
}

// ---- selection, locking, printing, writing direction ----

TDSASelectAll::TDSASelectAll(QObject* parent)
    : TDrawSiteActionBase(QStringLiteral("すべて選択(&A)"), QKeySequence(Qt::CTRL | Qt::Key_A), [] {
          TargetRule rule;
          // All objects are candidates; acceptsTarget keeps the selectable ones, and atNone
          // records no undo action.
          rule.selectedOnly = false;
          return rule;
      }(), TextEditCommand::SelectAll, parent) {}

bool TDSASelectAll::acceptsTarget(const TDrawObject& object) const { return object.selectable(); }

void TDSASelectAll::eachObject(ObjectSite&, TDrawObject& object) { object.setSelected(true); }

TDSALock::TDSALock(bool lock, QObject* parent)
    : TDrawSiteActionBase(lock ? QStringLiteral("固定する(&O)") : QStringLiteral("固定しない(&U)"), {}, ruleOf(atChange),
                          TextEditCommand::None, parent),
      lock_(lock) {}

// Example: lock accepts only movable objects and makes them fixed; when no selected object would
// change, the command is disabled.
bool TDSALock::acceptsTarget(const TDrawObject& object) const { return object.movable() == lock_; }

void TDSALock::eachObject(ObjectSite&, TDrawObject& object) { object.setMovable(!lock_); }

TDSAUndo::TDSAUndo(bool redo, QObject* parent)
    : TDrawSiteActionBase(redo ? QStringLiteral("やり直し(&R)") : QStringLiteral("取り消し(&U)"),
                          redo ? QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) : QKeySequence(Qt::CTRL | Qt::Key_Z),
                          ruleOf(atNone), redo ? TextEditCommand::None : TextEditCommand::Undo, parent),
      redo_(redo) {}

// Asks the history instead of building a target list.
bool TDSAUndo::enabledOn(ObjectSite& site) {
    const TActionList& history = site.editor().history();
    return redo_ ? history.canRedo() : history.canUndo();
}

void TDSAUndo::executeOn(ObjectSite& site) {
    // Bypasses the target list and checks the history again, since the state may have changed
    // since the last update.
    if (!enabledOn(site)) return;
    site.deselectAll();
    TActionList& history = site.editor().history();
    redo_ ? history.redo() : history.undo();
}

TDSADontPrint::TDSADontPrint(bool dontPrint, QObject* parent)
    : TDrawSiteActionBase(dontPrint ? QStringLiteral("印刷禁止にする(&N)") : QStringLiteral("印刷禁止にしない(&I)"), {},
                          labelObjectRule(atChange), TextEditCommand::None, parent),
      dontPrint_(dontPrint) {}

bool TDSADontPrint::acceptsTarget(const TDrawObject& object) const {
    // Checks the class again on top of the rule's class filter and keeps only labels whose flag
    // would change.
    const auto* label = dynamic_cast<const TLabelObject*>(&object);
    return label && label->dontPrint() != dontPrint_;
}

void TDSADontPrint::eachObject(ObjectSite&, TDrawObject& object) {
    // The cast relies on acceptsTarget having admitted only TLabelObject targets.
    static_cast<TLabelObject&>(object).setDontPrint(dontPrint_);
}

TDSAVertText::TDSAVertText(bool vertical, QObject* parent)
    : TDrawSiteActionBase(vertical ? QStringLiteral("縦書き(&V)") : QStringLiteral("横書き(&H)"), {}, ruleOf(atChange),
                          TextEditCommand::None, parent),
      vertical_(vertical) {}

bool TDSAVertText::acceptsTarget(const TDrawObject& object) const {
    const auto* writing = dynamic_cast<const IDOVertical*>(&object);
    return writing && writing->vertical() != vertical_;
}

void TDSAVertText::eachObject(ObjectSite&, TDrawObject& object) {
    // Only objects whose writing direction differs from vertical_ reach this step.
    dynamic_cast<IDOVertical&>(object).setVertical(vertical_);
}

TDSAEditProperty::TDSAEditProperty(QObject* parent)
    : TDrawSiteActionBase(QStringLiteral("プロパティ(&O)"), {}, labelObjectRule(atNone, false), TextEditCommand::None,
                          parent) {}

void TDSAEditProperty::eachObject(ObjectSite& site, TDrawObject& object) { site.editObject(object); }

TDSAOffsetAngle::TDSAOffsetAngle(const QString& caption, int offsetAngle, QObject* parent)
    : TDrawSiteActionBase(caption, {}, ruleOf(atChange), TextEditCommand::None, parent), offsetAngle_(offsetAngle) {}

bool TDSAOffsetAngle::acceptsTarget(const TDrawObject& object) const {
    return dynamic_cast<const IDOAngle*>(&object) != nullptr;
}

void TDSAOffsetAngle::eachObject(ObjectSite&, TDrawObject& object) {
    auto& turning = dynamic_cast<IDOAngle&>(object);
    // In whole turns the angle stays within one.
    turning.setAngle(int((qint64(turning.angle()) + offsetAngle_) % 360 + 360) % 360);
}

// ---- the set ----

template <class Action, class... Args>
Action* EditCommands::make(Args&&... args) {
    // Passes this as the QObject parent, so the command set owns the action and registers it.
    auto* action = new Action(std::forward<Args>(args)..., this);
    add(*action);
    return action;
}

EditCommands::EditCommands(QObject* parent)
    : QObject(parent) {
    bringToFront = make<TDSABringToFront>();
    sendToBack = make<TDSASendToBack>();
    copy = make<TDSACopy>();
    cut = make<TDSACut>();
    clear = make<TDSAClear>();
    paste = make<TDSAPaste>();
    selectAll = make<TDSASelectAll>();
    lock = make<TDSALock>(true);
    unlock = make<TDSALock>(false);
    undo = make<TDSAUndo>(false);
    redo = make<TDSAUndo>(true);
    dontPrint = make<TDSADontPrint>(true);
    doPrint = make<TDSADontPrint>(false);
    vertText = make<TDSAVertText>(true);
    horzText = make<TDSAVertText>(false);
    editProperty = make<TDSAEditProperty>();
    // Connected before the update below, so the widget is recorded before the states are refreshed
    // for the same focus change.
    connect(qApp, &QApplication::focusChanged, this, [](QWidget* old, QWidget* now) {
        // Recorded only when the focus enters the menu bar from elsewhere, so the menu bar never
        // records itself.
        if (qobject_cast<QMenuBar*>(now) && !qobject_cast<QMenuBar*>(old)) focusBeforeMenuBar() = old;
    });
    connect(qApp, &QApplication::focusChanged, this, &EditCommands::updateStates);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditCommands::updateStates);
    updateStates();
}

void EditCommands::add(TDrawSiteActionBase& action) {
    // The push order is the order that actions() reports.
    actions_.push_back(&action);
    // After the command ran: the history and the clipboard may have changed.
    connect(&action, &QAction::triggered, this, &EditCommands::updateStates);
    // Gives the new action a correct state straight away rather than at the next signal.
    action.updateEnabled();
}

void EditCommands::watchSite(TDrawSite& site) {
    connect(&site, &TDrawSite::selectionChanged, this, &EditCommands::updateStates);
}

void EditCommands::watchMenu(QMenu& menu) { connect(&menu, &QMenu::aboutToShow, this, &EditCommands::updateStates); }

void EditCommands::updateStates() {
    for (TDrawSiteActionBase* action : actions_) action->updateEnabled();
}

}  // namespace poremi
