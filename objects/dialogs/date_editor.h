#pragma once
// The designer that edits date objects in the date dialog.

#include "document/model/designer.h"

#include <memory>

namespace poremi {

class PictureChoice;

class DateEditor : public TDODesigner {
public:
    // The distortion presets come from presetFile (the application gives the shipped file);
    // picture fills are chosen with choice (none: they cannot be chosen).
    explicit DateEditor(QString presetFile, std::shared_ptr<PictureChoice> choice = nullptr);
    // Opens the dialog on a date and, on OK, records the change as one undoable step
    // "設定変更"; other objects are left to other designers.
    bool edit(TDrawObject& object, TActionList& history, bool& cancelled) override;

private:
    QString presetFile_;
    std::shared_ptr<PictureChoice> choice_;
};

}  // namespace poremi
