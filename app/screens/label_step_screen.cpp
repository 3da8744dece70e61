/*
 * Holds a working copy of the document's sheet and current label, shows it on a LabelView with
 * automatic fitting and its site disabled, and writes the site's objects back to the document on
 * store only when they were modified. load resets the undo history and modified flag before
 * calling the subclass's loaded hook; store calls storing first.
 */
#include "app/screens/label_step_screen.h"

#include "app/screens/face_site.h"
#include "app/screens/label_view.h"
#include "document/model/editor_context.h"
#include "edit/draw_site.h"

namespace poremi {

LabelStepScreen::LabelStepScreen(EditorContext& editor, QWidget* parent)
    : Screen(parent), editor_(editor), view_(new LabelView(editor)) {
    editor_.history().clear();
    view_->setAutomatic(true);
    // The label changes only through the step's own controls.
    site().setEnabled(false);
}

LabelStepScreen::~LabelStepScreen() = default;

TDrawSite& LabelStepScreen::site() const { return view_->site(); }

void LabelStepScreen::load(TLabelData& document) {
    editor_.history().clear();
    copy_.takeSheetFrom(document);
    copy_.takeCurrentLabelFrom(document);
    view_->load(copy_);
    view_->fit();
    site().show();
    // Cleared after the view has loaded the copy, so loading itself never counts as a change.
    site().setModified(false);
    loaded();
}

bool LabelStepScreen::store(TLabelData& document) {
    // The step's pending edits come first, since they may set the modified flag tested next.
    storing();
    if (!site().isModified()) return false;
    storeSiteObjects(site(), document, copy_.currentLabel());
    editor_.history().clear();
    return true;
}

bool LabelStepScreen::isModified() const { return site().isModified(); }

void LabelStepScreen::markSaved() { site().setModified(false); }

}  // namespace poremi
