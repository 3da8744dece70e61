#pragma once
// How sorting the merge data compares texts (their search keys, render/text/char_conversion.h).

#include <QtCore/QString>

namespace poremi {

// Negative, 0 or positive, ignoring case in the Japanese order.
int compareIgnoringCase(const QString& a, const QString& b);

}  // namespace poremi
