/*
 * Groups and ungroups the draw site's selection as undoable edits. groupObjects and ungroupObjects
 * first check the selection with canGroup or canUngroup and hide the handles. Each then runs an
 * edit over the targets its rule picks, passing the editor's history, and refreshes the handles
 * afterwards. GroupEdit does all its work once, gathering every target into a new group.
 * UngroupEdit works on each group target: it dissolves the group and records the group's removal.
 */
#include "edit/arrange/arrange_group.h"

#include "document/model/editor_context.h"
#include "document/model/group_object.h"
#include "document/model/object_actions.h"
#include "edit/draw_site.h"
#include "edit/edit_command.h"
#include "edit/edit_command_actions.h"

#include <algorithm>

namespace poremi {

namespace {

// Builds a target rule that carries the undo caption and, when one is given, the class the targets
// must have; otherwise the class name stays empty.
TargetRule groupedAs(const QString& caption, const QString& targetClass = {}) {
    TargetRule rule;
    rule.targetClassName = targetClass;
    rule.actionString = caption;
    return rule;
}

class GroupEdit : public DrawSiteEdit {
public:
    GroupEdit() : DrawSiteEdit(groupedAs(QStringLiteral("グループ化"))) {}

protected:
    // With no per-object step, all the work happens in executeFirst over the whole target list.
    bool hasEachStep() const override { return false; }

    void executeFirst(ObjectSite& site) override {
        std::vector<TDrawObject*> members = targets().items();
        std::reverse(members.begin(), members.end());  // back to front, as the group paints them
        auto made = std::make_unique<TDOGroup>();
        made->takeMembers(members);
        made->setCursor(Qt::PointingHandCursor);
        // The unique_ptr gives up the group before insertComponent receives it, so nothing here
        // deletes it.
        TDOGroup* group = made.release();
        site.insertComponent(group);
        site.addDrawObject(*group);
        site.editor().history().addAction(std::make_unique<TDOAddAction>(*group));
        TDSAClear().executeOn(site);  // the group is not selected yet: only the sources go
        group->setSelected(true);
    }
};

class UngroupEdit : public DrawSiteEdit {
public:
    UngroupEdit() : DrawSiteEdit(groupedAs(QStringLiteral("グループ化解除"), QStringLiteral("TDOGroup"))) {}

protected:
    void eachObject(ObjectSite& site, TDrawObject& object) override {
        // The rule names TDOGroup as the target class, and this static_cast relies on that.
        auto& group = static_cast<TDOGroup&>(object);
        TActionList& history = site.editor().history();
        // ungroup receives the history, so its steps go into the same history; the emptied group's
        // removal is then performed at once and recorded after it.
        group.ungroup(history);
        auto removal = std::make_unique<TDODelAction>(group, QString());
        removal->perform();
        history.addAction(std::move(removal));
    }
};

}  // namespace

// Grouping needs two or more selected objects; with one or none this returns false.
bool canGroup(const TDrawSite& site) { return site.selection().size() >= 2; }

bool canUngroup(const TDrawSite& site) {
    // True when at least one selected object is a group; other objects in the selection do not
    // prevent it.
    return std::ranges::any_of(site.selection(), [](const TDrawObject* o) { return dynamic_cast<const TDOGroup*>(o); });
}

void groupObjects(TDrawSite& site) {
    if (!canGroup(site)) return;
    site.hideHandles();
    GroupEdit edit;
    // The edit's own rule is asked again, since it may still reject a selection that passed
    // canGroup.
    if (edit.canExecute(site)) edit.runTargets(site, site.editor().history());
    site.refreshHandles();
}

void ungroupObjects(TDrawSite& site) {
    if (!canUngroup(site)) return;
    site.hideHandles();
    UngroupEdit edit;
    if (edit.canExecute(site)) edit.runTargets(site, site.editor().history());
    site.refreshHandles();
}

}  // namespace poremi
