#pragma once
// The order of a label's wizard texts, which is the order of the input panel's fields: the
// texts are brought to the front of their layer group from the last to the first, so that the
// first is the frontmost. One undo step.

#include <vector>

class QWidget;

namespace poremi {

class TDrawSite;
class TLOWizardText;

// Every wizard text of the site, input item or not, frontmost first.
std::vector<TLOWizardText*> wizardTextsOf(const TDrawSite& site);

// Brings the texts to the front from the last to the first, recorded as one step
// "ウイザード文字の並べ替え" when the stacking changed.
void applyWizardTextOrder(TDrawSite& site, const std::vector<TLOWizardText*>& ordered);

// "ウイザード文字の並べ替え" on the site's wizard texts; OK applies the order shown.
void orderWizardTexts(TDrawSite& site, QWidget* parent);

}  // namespace poremi
