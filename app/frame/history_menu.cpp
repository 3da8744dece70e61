/*
 * Keeps a menu's history items in step with a THistoryManager. On each changed signal it removes
 * the actions it made last time and inserts new ones just after the hidden anchor, with separators
 * and an optional clear-history item. QPointers guard the history, menu, anchor and created
 * actions, so any of them may be destroyed first.
 */
#include "app/frame/history_menu.h"

#include "core/history_manager.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

namespace poremi {

HistoryMenu::HistoryMenu(THistoryManager& history, QMenu* menu, QAction* anchor, QObject* parent)
    : QObject(parent), history_(&history), menu_(menu), anchor_(anchor) {
    connect(&history, &THistoryManager::changed, this, &HistoryMenu::rebuild);
    if (menu_ && anchor_) rebuild(history.items());
}

HistoryMenu::~HistoryMenu() { clear(); }

void HistoryMenu::clear() {
    for (const QPointer<QAction>& action : created_) {
        if (action) {
            if (menu_) menu_->removeAction(action);
            // Later: the action being triggered may be one of these.
            action->deleteLater();
        }
    }
    created_.clear();
}

void HistoryMenu::rebuild(const QStringList& list) {
    if (!menu_ || !anchor_ || !history_) return;
    clear();
    anchor_->setVisible(false);
    if (list.isEmpty()) return;
    const QList<QAction*> actions = menu_->actions();
    const qsizetype anchorIndex = actions.indexOf(anchor_.data());
    // Inserting before the action that follows the anchor places the items right after it. When
    // the anchor is last, before is null and Qt appends them at the end.
    QAction* before = anchorIndex >= 0 && anchorIndex + 1 < actions.size() ? actions[anchorIndex + 1] : nullptr;
    const auto insert = [&](QAction* action) {
        menu_->insertAction(before, action);
        created_.append(action);
    };
    const auto separator = [&] {
        auto* action = new QAction(menu_);
        action->setSeparator(true);
        insert(action);
    };
    // A leading separator is added only when something comes before the anchor.
    if (anchorIndex > 0) separator();
    for (qsizetype i = 0; i < list.size(); ++i) {
        auto* action = new QAction(history_->menuCaption(int(i), list[i]), menu_);
        const QString text = list[i];
        // The lambda captures its own copy of the text, so it does not depend on list once rebuild
        // returns.
        connect(action, &QAction::triggered, this, [this, text] {
            if (history_) history_->choose(text);
        });
        insert(action);
    }
    if (!history_->clearHistoryCaption().isEmpty()) {
        separator();
        auto* action = new QAction(history_->clearHistoryCaption(), menu_);
        connect(action, &QAction::triggered, this, [this] {
            if (history_) history_->clearAll();
        });
        insert(action);
    }
}

}  // namespace poremi
