#pragma once
// Numbered elements of a storage (papers, their records, albums) are named "$" and eight
// upper-case hexadecimal digits, so that sorting the names sorts the numbers.

#include <QtCore/QString>

namespace poremi {

QString numberedItemName(quint32 number);
// The number of such a name; 0 for any other name.
quint32 numberedItemNumber(const QString& name);

}  // namespace poremi
