#pragma once
// What is done to all the wizard texts of a label or document at once: filled from music
// information, or turned into plain texts when a document is saved for others.

namespace poremi {

class TDOList;
class TLabelData;
class TMusicInfo;

// Every input item with a caption and at most one line takes the value its caption binds to,
// or " " when it binds to nothing or to an empty value. Returns how many took a value that is
// not empty.
int fillWizardTexts(const TDOList& objects, const TMusicInfo& music);

// Replaces every wizard text on every face of every sheet with a plain text of the same
// properties; the current sheet stays current.
void convertWizardTexts(TLabelData& document);

}  // namespace poremi
