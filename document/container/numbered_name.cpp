/*
 * Converts between numbers and the "$" plus eight hexadecimal digit names of numbered elements.
 */
#include "document/container/numbered_name.h"

namespace poremi {

QString numberedItemName(quint32 number) {
    // Example: 26 becomes "$0000001A".
    return QLatin1Char('$') + QStringLiteral("%1").arg(number, 8, 16, QLatin1Char('0')).toUpper();
}

quint32 numberedItemNumber(const QString& name) {
    if (name.size() != 9 || !name.startsWith(QLatin1Char('$'))) return 0;
    bool ok = false;
    const quint32 number = name.mid(1).toUInt(&ok, 16);
    return ok ? number : 0;
}

}  // namespace poremi
