#pragma once
// What the bulk-edit dialogs share: the list box of values, one a row, shown and read back; a
// command button; and a tool dialog run on values.

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>
#include <optional>

class QListWidget;
class QPushButton;

namespace poremi {

QListWidget* makeValueList();
void showValues(QListWidget& list, const QStringList& values);
QStringList shownValues(const QListWidget& list);

// A command button with an object name, which Enter does not press.
QPushButton* commandButton(const QString& caption, const char* name);

// Runs a tool dialog (sort, replace, numbering) on the values: the values it shows after OK,
// else none.
template <class Dialog>
std::optional<QStringList> valuesFrom(QWidget* parent, const QStringList& values) {
    Dialog dialog(parent);
    dialog.setValues(values);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.values();
}

}  // namespace poremi
