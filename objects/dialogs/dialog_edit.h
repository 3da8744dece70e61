#pragma once
// The one way a designer edits an object in its property dialog: the object's state is kept,
// the dialog runs, its values are written on OK, and the change is recorded as one undoable
// step "設定変更", only when something changed.

#include "document/model/designer.h"
#include "document/model/draw_object.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <functional>
#include <memory>

namespace poremi {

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

// The designer of an object class whose dialog is made knowing whether the object is new
// (not yet on a site) and loads and stores the object; other objects are left to other
// designers. An object type with such a dialog needs no designer of its own.
template <class Object, class Dialog>
class DialogEditor : public TDODesigner {
public:
    bool edit(TDrawObject& object, TActionList& history, bool& cancelled) override {
        auto* target = dynamic_cast<Object*>(&object);
        if (!target) return false;
        Dialog dialog(target->site() == nullptr, QApplication::activeWindow());
        cancelled = editInDialog(history, *target, dialog);
        return true;
    }
};

// What a picture designer hands its dialog: the text it was given, or the service it shares.
inline const QString& dialogArgument(const QString& needs) { return needs; }
template <class T>
T& dialogArgument(const std::shared_ptr<T>& needs) {
    return *needs;
}

// The designer of a picture object whose dialog is made on the object with what it needs (the
// picture extensions offered, or the picture choosers), and writes itself back with writeTo.
// ready runs before the dialog shows (a picture-less object first gets one) and may give up,
// which cancels the edit.
template <class Object, class Dialog, class Needs = QString>
class PictureDialogEditor : public TDODesigner {
public:
    // Shows the dialog and returns its result; the default runs it modally.
    using Runner = std::function<int(Dialog&)>;

    bool edit(TDrawObject& object, TActionList& history, bool& cancelled) override {
        auto* target = dynamic_cast<Object*>(&object);
        if (!target) return false;
        Dialog dialog(*target, dialogArgument(needs_), QApplication::activeWindow());
        cancelled = editInDialog(
            history, *target, [&] { return ready(dialog) && (run_ ? run_(dialog) : dialog.exec()) == QDialog::Accepted; },
            [&] { dialog.writeTo(*target); });
        return true;
    }

protected:
    PictureDialogEditor(Needs needs, Runner run) : needs_(std::move(needs)), run_(std::move(run)) {}
    virtual bool ready(Dialog& dialog) = 0;

private:
    Needs needs_;
    Runner run_;
};

}  // namespace poremi
