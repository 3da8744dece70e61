/*
 * Opens the matching property dialog for rectangles, ellipses, lines, arcs and decorated rules
 * through editInDialog. Each edit returns false when the object is not its kind, leaving it to
 * another designer. It returns true once it has handled the object, with cancelled saying whether
 * nothing was changed.
 */
#include "objects/dialogs/shape_editors.h"

#include "base/native_path.h"
#include "objects/dialogs/dialog_edit.h"
#include "objects/dialogs/shape_deco_line_property.h"
#include "objects/dialogs/shape_line_property.h"
#include "objects/dialogs/shape_rect_property.h"
#include "objects/shape_circle.h"
#include "objects/shape_curve.h"
#include "objects/shape_deco_line.h"

#include <QtWidgets/QApplication>

namespace poremi {
bool TDORectEditor::edit(TDrawObject& object, TActionList& history, bool& cancelled) {
    auto* shape = dynamic_cast<TLORect*>(&object);
    if (!shape) return false;
    // A circle gets the ellipse variant of the dialog. The choice stays owned by the editor and
    // outlives the dialog.
    TfrmRectProperty dialog(dynamic_cast<TLOCircle*>(shape) != nullptr, choice_.get(), QApplication::activeWindow());
    cancelled = editInDialog(history, *shape, dialog);
    return true;
}

bool TDOLineEditor::edit(TDrawObject& object, TActionList& history, bool& cancelled) {
    auto* line = dynamic_cast<TLOLine*>(&object);
    // Decorated rules are lines too, so they are turned away here and left to their own editor.
    if (!line || dynamic_cast<TLODecoLine*>(line)) return false;
    TfrmLineProperty dialog(dynamic_cast<TLOCurve*>(line) != nullptr, choice_.get(), QApplication::activeWindow());
    cancelled = editInDialog(history, *line, dialog);
    return true;
}

TDODecoLineEditor::TDODecoLineEditor(FolderLocator locateDataFolder) : locateDataFolder_(std::move(locateDataFolder)) {}

bool TDODecoLineEditor::edit(TDrawObject& object, TActionList& history, bool& cancelled) {
    auto* rule = dynamic_cast<TLODecoLine*>(&object);
    if (!rule) return false;
    const QString folder =
        locateDataFolder_ ? locateDataFolder_(QStringLiteral("ILLUST\\DecoLine"), QStringLiteral("飾り罫線データ")) : QString();
    // With no locator or no folder the edit is reported as handled but cancelled, so nothing is
    // recorded.
    if (folder.isEmpty()) {
        cancelled = true;
        return true;
    }
    TfrmDecoLineProperty dialog(toNativePath(folder), rule->site() != nullptr, QApplication::activeWindow());
    cancelled = editInDialog(history, *rule, dialog);
    return true;
}

}  // namespace poremi
