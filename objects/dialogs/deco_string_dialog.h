#pragma once
// The dialog of a decorated string: its text, font (each shown by a sample in its glyphs) and
// alignment. OK accepts only text the glyphs can draw.

#include "objects/deco_string.h"
#include "objects/dialogs/dialog_edit.h"

#include <QtWidgets/QDialog>
#include <functional>

class QButtonGroup;
class QLineEdit;
class QListWidget;

namespace poremi {


class TfrmDecoStringProperty : public QDialog {
    Q_OBJECT
public:
    // A new string (not yet on a label) gets the adding caption.
    explicit TfrmDecoStringProperty(bool adding, QWidget* parent = nullptr);

    void load(const TLODecoString& string);
    // A new string also takes its natural size.
    void store(TLODecoString& string) const;

    // Refuses an empty text and characters without glyphs, saying why; the dialog stays open.
    void accept() override;

private:
    bool adding_;
    QLineEdit* text_;
    QListWidget* fonts_;
    QButtonGroup* align_;
};

// Edits decorated strings in their dialog. Without any font the decorated-character folder is
// looked for once more (the lookup tells the user where the data belongs when it is missing)
// and its glyphs installed; still without a font the edit counts as cancelled.
class TDODecoStringEditor : public DialogEditor<TLODecoString, TfrmDecoStringProperty> {
public:
    using FolderLocator = std::function<QString(const QString& relativePath, const QString& displayName)>;
    explicit TDODecoStringEditor(FolderLocator locateDataFolder) : locateDataFolder_(std::move(locateDataFolder)) {}
    bool edit(TDrawObject& object, TActionList& history, bool& cancelled) override;

    // Where the decorated-character fonts are, below a data root.
    static const QString kFontFolder;  // "Data\Font"

private:
    FolderLocator locateDataFolder_;
};

}  // namespace poremi
