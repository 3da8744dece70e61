/*
 * Wraps a dialog edit in one change action named "設定変更", created before the dialog shows and
 * committed afterwards, on OK and on cancel alike.
 */
#include "objects/dialogs/dialog_edit.h"

#include "document/model/action_history.h"
#include "document/model/object_actions.h"

namespace poremi {

bool editInDialog(TActionList& history, TDrawObject& object, const std::function<bool()>& accepted,
                  const std::function<void()>& store) {
    auto action = std::make_unique<TDOChangeAction>(object, QStringLiteral("設定変更"));
    const bool cancelled = !accepted();
    if (!cancelled) store();
    TDOChangeAction::commit(std::move(action), history);
    return cancelled;
}

}  // namespace poremi
