/*
 * Keeps the installed user-interface service behind one global pointer and supplies the defaults.
 * These are a message box that prints and answers on its own, base-class answers of none for file
 * and colour questions, and the mapping from button codes to modal results.
 */
#include "base/user_interface.h"

#include <cstdio>

namespace poremi {
namespace {

// Not owned; setUserInterface writes it and userInterface reads it.
UserInterface* installed = nullptr;

}  // namespace

ModalResult modalResultOf(MessageButton button) {
    switch (button) {
    case MessageButton::Ok: return mrOk;
    case MessageButton::Cancel: return mrCancel;
    // Help has no modal result of its own, so it gives mrNone.
    case MessageButton::Help: return mrNone;
    case MessageButton::Yes: return mrYes;
    case MessageButton::No: return mrNo;
    case MessageButton::Close: return mrClose;
    case MessageButton::Abort: return mrAbort;
    case MessageButton::Retry: return mrRetry;
    case MessageButton::Ignore: return mrIgnore;
    case MessageButton::All: return mrAll;
    }
    // Reached only for a value that is none of the enumerators.
    return mrNone;
}

std::optional<FileAnswer> UserInterface::askFileName(const FileQuestion&) { return std::nullopt; }

std::optional<ColorAnswer> UserInterface::askColor(const ColorQuestion&) { return std::nullopt; }

void UserInterface::showMessage(const QString& text) { messageBox(applicationName_, text, {MessageButton::Ok}, 0, 0); }

UserInterface& userInterface() {
    // Built on first use, so userInterface() has an answer even before anything is installed.
    static NonInteractiveUserInterface fallback;
    return installed ? *installed : fallback;
}

void setUserInterface(UserInterface* service) { installed = service; }

int NonInteractiveUserInterface::messageBox(const QString& caption, const QString& text,
                                            const QList<MessageButton>& buttons, int defaultIndex,
                                            int cancelIndex) {
    std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    // With no buttons there is nothing to choose, so it answers as OK.
    if (buttons.isEmpty()) return mrOk;
    // A single button is the answer whatever cancelIndex says. Otherwise an in-range cancelIndex
    // wins, then an in-range defaultIndex, then the first button. For example, {Yes, No, Cancel}
    // with default 0 and cancel 2 gives mrCancel.
    const bool hasEscape = buttons.size() > 1 && cancelIndex >= 0 && cancelIndex < buttons.size();
    const int index = hasEscape ? cancelIndex : (defaultIndex >= 0 && defaultIndex < buttons.size() ? defaultIndex : 0);
    return modalResultOf(buttons[index]);
}

}  // namespace poremi
