#pragma once
// A step of the guided workflow that shows the document's current label on a view it does not
// let the user edit directly (the template and text-input steps): the label is taken from the
// document on load and written back on store when the step changed it.

#include "app/screens/model/working_copy.h"
#include "app/screens/screen.h"

namespace poremi {

class EditorContext;
class LabelView;
class TDrawSite;

class LabelStepScreen : public Screen {
    Q_OBJECT
public:
    explicit LabelStepScreen(EditorContext& editor, QWidget* parent = nullptr);
    ~LabelStepScreen() override;

    // Shows the document's current label, unmodified, then lets the step fill its controls.
    void load(TLabelData& document) final;
    // Lets the step finish its edits, then writes the label when it changed.
    bool store(TLabelData& document) final;
    bool isModified() const final;
    void markSaved() final;

    TDrawSite& site() const;
    TDrawSite* labelSite() const final { return &site(); }

protected:
    LabelView& view() const { return *view_; }
    WorkingCopy& copy() { return copy_; }
    EditorContext& editor() const { return editor_; }
    virtual void loaded() = 0;
    virtual void storing() {}

private:
    EditorContext& editor_;
    WorkingCopy copy_;
    LabelView* view_;
};

}  // namespace poremi
