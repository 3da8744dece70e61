/*
 * Turns one toolbar change into one undoable change operation on the site, captioned "設定変更".
 */
#include "edit/style/style_change.h"

#include "document/model/draw_object.h"
#include "edit/edit_command.h"

namespace poremi {

bool applyStyleChange(ObjectSite& site, const TStyleToolSpec& style, StyleProperty property) {
    // An unreadable size leaves the objects as they are.
    if (property == StyleProperty::FontSize && !isFontSizeAccepted(style.fontSize)) return false;
    TargetRule rule;
    rule.actionType = atChange;
    rule.actionString = QStringLiteral("設定変更");
    TDSOperation operation(rule);
    // Narrows the operation's list to the objects that carry the property, so objects without it
    // are neither changed nor recorded.
    operation.OnMakeList = [property](ObjectSite&, TDOList& list) {
        const std::vector<TDrawObject*> candidates = list.items();
        list.clear();
        for (TDrawObject* object : candidates)
            if (hasStyleProperty(*object, property)) list.add(object);
    };
    // The style is captured by reference; the operation is local to this call, so the reference
    // outlives it.
    operation.OnEachObject = [&style, property](ObjectSite&, TDrawObject& object) {
        applyStyleProperty(object, style, property);
    };
    // When prepare fails, nothing is executed and false is returned.
    if (!operation.prepare(site)) return false;
    operation.execute(site);
    return true;
}

}  // namespace poremi
