#pragma once
// The OK and Cancel buttons of our dialogs: OK is the default (Enter), Esc cancels.

class QDialog;
class QDialogButtonBox;

namespace poremi {

QDialogButtonBox* makeDialogButtons(QDialog& dialog);

}  // namespace poremi
