#pragma once
// The designer that edits texts (and the field objects derived from them) in the text dialog.

#include "document/model/designer.h"

#include <memory>

namespace poremi {

class PictureChoice;
class TextMusicImports;

class TextEditor : public TDODesigner {
public:
    // The distortion presets come from presetFile (the application gives the shipped file);
    // picture fills are chosen with choice and the music imports come from imports (none: they
    // are not offered).
    explicit TextEditor(QString presetFile, std::shared_ptr<PictureChoice> choice = nullptr,
                        std::shared_ptr<TextMusicImports> imports = nullptr);
    // Opens the dialog on a text and, on OK, records the change as one undoable step
    // "設定変更"; dates and other objects are left to other designers.
    bool edit(TDrawObject& object, TActionList& history, bool& cancelled) override;

private:
    QString presetFile_;
    std::shared_ptr<PictureChoice> choice_;
    std::shared_ptr<TextMusicImports> imports_;
};

}  // namespace poremi
