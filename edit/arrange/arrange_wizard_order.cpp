/*
 * Lets the user reorder a site's wizard texts and applies the new order as their stacking.
 * orderWizardTexts collects the texts and shows each one's input caption and first line in the
 * order dialog. It maps the returned indices back to texts and passes them to
 * applyWizardTextOrder.
 */
#include "edit/arrange/arrange_wizard_order.h"

#include "document/model/editor_context.h"
#include "document/model/object_actions.h"
#include "edit/draw_site.h"
#include "music/bulkedit/dialogs/align_input_list_dialog.h"
#include "objects/wizard_text.h"

namespace poremi {

std::vector<TLOWizardText*> wizardTextsOf(const TDrawSite& site) {
    std::vector<TLOWizardText*> texts;
    for (TDrawObject* object : site.collectObjects(false))
        if (auto* text = dynamic_cast<TLOWizardText*>(object)) texts.push_back(text);
    return texts;
}

void applyWizardTextOrder(TDrawSite& site, const std::vector<TLOWizardText*>& ordered) {
    // A snapshot of the stacking before any move, used to tell whether anything changed.
    const std::vector<TDrawObject*> before = site.drawObjects();
    // The action is made before the moves and committed only when they changed the stacking;
    // otherwise it is dropped on return.
    auto step = std::make_unique<TDOLayerAction>(site, QStringLiteral("ウイザード文字の並べ替え"));
    // Going from last to first, each text ends up in front of the ones after it, so the first ends
    // up frontmost.
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) (*it)->bringToFrontInLayer();
    if (site.drawObjects() == before) return;
    TDOLayerAction::commit(std::move(step), site.editor().history());
}

void orderWizardTexts(TDrawSite& site, QWidget* parent) {
    const std::vector<TLOWizardText*> texts = wizardTextsOf(site);
    QList<TfrmAlignInputList::Entry> entries;
    // A text with no lines shows an empty string, because value(0) returns a default.
    for (const TLOWizardText* text : texts) entries.append({text->wizInputCaption(), text->text().value(0)});
    TfrmAlignInputList dialog(entries, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    std::vector<TLOWizardText*> ordered;
    // at() throws on an index outside the collected texts.
    for (int index : dialog.order()) ordered.push_back(texts.at(std::size_t(index)));
    applyWizardTextOrder(site, ordered);
}

}  // namespace poremi
