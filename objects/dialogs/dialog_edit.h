#pragma once
// The one way a designer edits an object in its property dialog: the object's state is kept,
// the dialog runs, its values are written on OK, and the change is recorded as one undoable
// step "設定変更", only when something changed.

#include <QtWidgets/QDialog>
#include <functional>

namespace poremi {

class TActionList;
class TDrawObject;

// accepted shows the dialog (after anything that must come first and may give up) and tells
// whether the user accepted it; store writes the dialog to the object. True when the edit was
// cancelled.
bool editInDialog(TActionList& history, TDrawObject& object, const std::function<bool()>& accepted,
                  const std::function<void()>& store);

// For the dialogs that load an object and store into it, run modally.
template <class Object, class Dialog>
bool editInDialog(TActionList& history, Object& object, Dialog& dialog) {
    return editInDialog(
        history, object,
        [&] {
            dialog.load(object);
            return dialog.exec() == QDialog::Accepted;
        },
        [&] { dialog.store(object); });
}

}  // namespace poremi
