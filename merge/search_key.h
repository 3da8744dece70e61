#pragma once
// Texts as searching and sorting the merge data compare them: Latin letters in upper case,
// half width widened, hiragana as katakana.

#include <QtCore/QString>

namespace poremi {

QString searchKey(const QString& text);

// Negative, 0 or positive, ignoring case in the Japanese order.
int compareIgnoringCase(const QString& a, const QString& b);

}  // namespace poremi
