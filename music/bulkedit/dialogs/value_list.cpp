/*
 * Helpers the bulk-edit dialogs use to hold values in a QListWidget: a list with selection turned
 * off, values written one item per row and read back in row order, and a command button built the
 * same way for every dialog.
 */
#include "music/bulkedit/dialogs/value_list.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace poremi {

QListWidget* makeValueList() {
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("ValueList"));
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setMinimumSize(320, 240);
    return list;
}

void showValues(QListWidget& list, const QStringList& values) {
    // Cleared first so the list holds exactly the given values and nothing from before.
    list.clear();
    list.addItems(values);
}

QStringList shownValues(const QListWidget& list) {
    QStringList values;
    for (int row = 0; row < list.count(); ++row) values.append(list.item(row)->text());
    return values;
}

QPushButton* commandButton(const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    // Keeps Enter from pressing the button in a dialog where push buttons would otherwise be
    // auto-default.
    button->setAutoDefault(false);
    return button;
}

}  // namespace poremi
