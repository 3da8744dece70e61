#pragma once
// The list box of the tool dialogs: the values, one a row, shown and read back.

#include <QtCore/QStringList>

class QListWidget;

namespace poremi {

QListWidget* makeValueList();
void showValues(QListWidget& list, const QStringList& values);
QStringList shownValues(const QListWidget& list);

}  // namespace poremi
