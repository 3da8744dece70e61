#pragma once
// Replacing text in every value of an input list, and the four conversions of the replace
// dialog.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace poremi {

// Each occurrence of search, found from left to right without overlapping, becomes
// replacement. Strict finds the text as typed; otherwise hiragana and katakana, and upper and
// lower case, are taken as the same (full and half width stay different). Nothing is replaced
// for an empty search text.
QString replaceText(const QString& value, const QString& search, const QString& replacement, bool strict);
QStringList replaceInValues(const QStringList& values, const QString& search, const QString& replacement, bool strict);

enum class ValueConversion { FullWidth, HalfWidth, UpperCase, LowerCase };
QStringList convertValues(const QStringList& values, ValueConversion conversion);

}  // namespace poremi
