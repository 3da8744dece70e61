/*
 * Builds a command's target list from a draw site and runs the command on it as one undo group.
 * makeList walks the site's objects front to back, filters them by selection, by class and by
 * acceptsTarget, then hands the list to listMade. canExecute pairs that with the count check.
 * runTargets then calls executeFirst once and, when the command has a per-object step, runs
 * eachObject for each target, wrapped in the undo action that the rule's TActionType names.
 * TDSOperation routes the three hooks to optional callbacks.
 */
#include "edit/edit_command.h"

#include "document/model/editor_context.h"
#include "document/model/draw_object.h"
#include "document/model/object_site.h"
#include "document/model/object_actions.h"

#include <algorithm>
#include <memory>

namespace poremi {

namespace {

// Walks the class info chain from the object's own class through each base, so a match on any
// ancestor's name counts.
bool isOfClass(const TDrawObject& object, const QString& className) {
    for (const ClassInfo* info = &object.classInfo(); info; info = info->base())
        if (info->name() == className) return true;
    return false;
}

// Closes the group however the execution ends.
class GroupScope {
public:
    GroupScope(TActionList& history, const QString& caption) : history_(history) { history_.beginGroup(caption); }
    ~GroupScope() { history_.endGroup(); }
    GroupScope(const GroupScope&) = delete;
    GroupScope& operator=(const GroupScope&) = delete;

private:
    TActionList& history_;
};

}  // namespace

void DrawSiteEdit::makeList(ObjectSite& site) {
    list_.clear();
    const std::vector<TDrawObject*>& backToFront = site.drawObjects();
    // drawObjects is back to front, so walking it in reverse leaves list_ front to back.
    for (auto it = backToFront.rbegin(); it != backToFront.rend(); ++it) {
        TDrawObject* object = *it;
        if (rule_.selectedOnly && !object->isSelected()) continue;
        if (!rule_.targetClassName.isEmpty() && !isOfClass(*object, rule_.targetClassName)) {
            // Emptying the list makes listFitsRule fail, so one non-matching candidate blocks the
            // whole command instead of being skipped.
            if (rule_.targetClassOnly) {
                list_.clear();
                break;
            }
            continue;
        }
        if (acceptsTarget(*object)) list_.add(object);
    }
    // Called also when the list was emptied, so listMade may receive an empty list.
    listMade(site);
}

bool DrawSiteEdit::listFitsRule() const {
    // Example: a single-target command with two selected matches has a count of 2 and fails; in
    // every other case the only test is a non-empty list.
    if (rule_.selectedOnly && !rule_.multiSelect) return list_.count() == 1;
    return list_.count() > 0;
}

bool DrawSiteEdit::canExecute(ObjectSite& site) {
    makeList(site);
    return listFitsRule();
}

void DrawSiteEdit::runTargets(ObjectSite& site, TActionList& history) {
    // Every action of one execution is one step, so that one undo takes the whole command back.
    RunningScope running(*this);
    // Copied so that list_ keeps its front-to-back order; unless fromFront is set, the steps run
    // back to front.
    std::vector<TDrawObject*> order = list_.items();
    if (!rule_.fromFront) std::reverse(order.begin(), order.end());
    // Declared after the running scope, so the group closes first, and both close on an early
    // return or an exception.
    GroupScope group(history, rule_.actionString);
    executeFirst(site);
    if (!hasEachStep()) return;
    for (TDrawObject* object : order) runOne(site, *object, history);
}

void DrawSiteEdit::runOne(ObjectSite& site, TDrawObject& object, TActionList& history) {
    switch (rule_.actionType) {
    case atDelete: {
        // The delete action is made before the step and performed after it, and the history then
        // owns it.
        auto action = std::make_unique<TDODelAction>(object, QString());
        eachObject(site, object);
        action->perform();
        history.addAction(std::move(action));
        break;
    }
    case atAdd:
        eachObject(site, object);
        // Recorded after the step, once the object is in its added state.
        history.addAction(std::make_unique<TDOAddAction>(object, QString()));
        break;
    case atChange: {
        // The snapshot is taken before the step and handed to commit together with the history
        // afterwards; atLayer below does the same with a snapshot of the whole site instead of the
        // object.
        auto snapshot = std::make_unique<TDOChangeAction>(object, QString());
        eachObject(site, object);
        TDOChangeAction::commit(std::move(snapshot), history);
        break;
    }
    case atLayer: {
        auto snapshot = std::make_unique<TDOLayerAction>(site, QString());
        eachObject(site, object);
        TDOLayerAction::commit(std::move(snapshot), history);
        break;
    }
    case atNone:
        // Runs the step without recording anything in the history.
        eachObject(site, object);
        break;
    }
}

void TDSOperation::execute(ObjectSite& site) {
    // With neither callback set there is nothing to run, so the list is not even made.
    if (!OnExecute && !OnEachObject) return;
    if (!canExecute(site)) return;
    runTargets(site, site.editor().history());
}

void TDSOperation::listMade(ObjectSite& site) {
    if (OnMakeList) OnMakeList(site, list());
}

void TDSOperation::executeFirst(ObjectSite& site) {
    if (OnExecute) OnExecute(site);
}

void TDSOperation::eachObject(ObjectSite& site, TDrawObject& object) {
    if (OnEachObject) OnEachObject(site, object);
}

}  // namespace poremi
