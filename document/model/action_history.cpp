/*
 * Keeps a bounded undo history in which current_ indexes the last done action (-1 when none is
 * done) and everything after it is the redo tail. Actions are appended after current_, undone from
 * it backward and redone forward. Groups opened with beginGroup collect actions until endGroup
 * adds them as one step. In repeat mode, when nothing is left to redo, redo repeats the last
 * action instead.
 */
#include "document/model/action_history.h"

#include "base/format.h"


namespace poremi {

std::uint8_t TActionGroup::flags() const {
    // An empty group falls back to the flags given at construction; otherwise only a flag every
    // member has survives the AND, e.g. members with CanUndo|CanRedo and CanUndo give CanUndo.
    if (members_.empty()) return TActionBase::flags();
    std::uint8_t all = members_.front()->flags();
    for (const auto& member : members_) all &= member->flags();
    return all;
}

QString TActionGroup::caption() const {
    const QString own = TActionBase::caption();
    if (!own.isEmpty() || members_.empty()) return own;
    return members_.front()->caption();
}

void TActionGroup::repeat() {
    for (const auto& member : members_) member->repeat();
}

void TActionGroup::redo() {
    for (const auto& member : members_) member->redo();
}

void TActionGroup::undo() {
    for (auto member = members_.rbegin(); member != members_.rend(); ++member) (*member)->undo();
}

void TActionList::addAction(std::unique_ptr<TActionBase> action) {
    if (!recording_ || !action) return;
    // While a group is open the action only joins the innermost one; the history and current_ stay
    // untouched until the outermost group closes.
    if (!openGroups_.empty()) {
        openGroups_.back()->add(std::move(action));
        return;
    }
    // Adding frees every action after current_, so undone steps can no longer be redone; e.g. with
    // 5 actions and current_ 2, indices 3 and 4 go.
    actions_.erase(actions_.begin() + (current_ + 1), actions_.end());
    actions_.push_back(std::move(action));
    current_ = count() - 1;
    // Trims the oldest and shifts current_ with it; an 11th action removes index 0 and current_
    // goes from 10 to 9.
    while (count() > kLimit) {
        actions_.erase(actions_.begin());
        --current_;
    }
}

void TActionList::beginGroup(const QString& caption) {
    openGroups_.push_back(std::make_unique<TActionGroup>(caption));
}

void TActionList::endGroup() {
    if (openGroups_.empty()) throw EActionGroupError(QStringLiteral("group level is invalid"));
    std::unique_ptr<TActionGroup> group = std::move(openGroups_.back());
    openGroups_.pop_back();
    // An empty group is dropped; a nested group becomes one member of its enclosing group through
    // addAction, and nothing is kept while recording is off.
    if (!group->isEmpty()) addAction(std::move(group));
}

bool TActionList::canUndo() const {
    return current_ >= 0 && current_ < count() && (actions_[current_]->flags() & TActionBase::CanUndo);
}

bool TActionList::atEndRepeating() const { return repeatMode_ && current_ >= 0 && current_ == count() - 1; }

bool TActionList::canRedo() const {
    if (current_ + 1 < count()) return actions_[current_ + 1]->flags() & TActionBase::CanRedo;
    // Reached only at the end of the history; repeat is offered in repeat mode when the last
    // action allows it, and current_ >= 0 guarantees it exists.
    return atEndRepeating() && (actions_[current_]->flags() & TActionBase::CanRepeat);
}

void TActionList::undo() {
    if (!canUndo()) return;
    actions_[current_]->undo();
    --current_;
}

void TActionList::redo() {
    if (!canRedo()) return;
    if (current_ + 1 < count()) {
        actions_[current_ + 1]->redo();
        ++current_;
    } else {
        // Repeats in place: current_ stays on the last action, so redo can repeat it again.
        actions_[current_]->repeat();
    }
}

QString TActionList::undoCaption() const {
    return current_ >= 0 && current_ < count() ? actions_[current_]->caption() : QString();
}

QString TActionList::redoCaption() const {
    if (current_ + 1 < count()) return actions_[current_ + 1]->caption();
    return atEndRepeating() ? actions_[current_]->caption() : QString();
}

QString TActionList::undoCommandCaption() const {
    const QString caption = canUndo() ? undoCaption() : QString();
    // Without a name the command is only "取り消し", never "の取り消し".
    return caption.isEmpty() ? QStringLiteral("取り消し(&U)") : format(QStringLiteral("%sの取り消し(&U)"), {caption});
}

QString TActionList::redoCommandCaption() const {
    const QString caption = canRedo() ? redoCaption() : QString();
    return caption.isEmpty() ? QStringLiteral("やり直し(&R)") : format(QStringLiteral("%sのやり直し(&R)"), {caption});
}

void TActionList::clear() {
    openGroups_.clear();
    actions_.clear();
    current_ = -1;
}

}  // namespace poremi
