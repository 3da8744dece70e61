/*
 * replaceText finds matches in a folded copy of the value but copies text from the original around
 * them, so unmatched text keeps its kana and case. The list functions apply it, or a width or case
 * conversion, to each value, keeping the count and the order.
 */
#include "music/bulkedit/value_replace.h"

#include "render/text/char_conversion.h"

namespace poremi {
namespace {

// Katakana, then upper case, one character for one, so that a place in the folded text is the
// same place in the value.
QString folded(const QString& text) {
    QString result = hiraToKata(text);
    // Upper-cased one QChar at a time, because QString::toUpper can lengthen a text (a sharp s
    // becomes two letters) and would break the index match.
    for (QChar& c : result) c = c.toUpper();
    return result;
}

}  // namespace

QString replaceText(const QString& value, const QString& search, const QString& replacement, bool strict) {
    // An empty search would match at every position, so the value comes back as it is.
    if (search.isEmpty()) return value;
    const QString haystack = strict ? value : folded(value);
    const QString needle = strict ? search : folded(search);
    QString result;
    qsizetype from = 0;
    // from moves past each match, so matches never overlap: searching "aa" in "aaa" replaces once
    // and leaves one "a".
    for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, from)) {
        // Copies from value, not haystack, so folding never shows in the result.
        result += QStringView(value).mid(from, at - from);
        result += replacement;
        from = at + needle.size();
    }
    result += QStringView(value).mid(from);
    return result;
}

QStringList replaceInValues(const QStringList& values, const QString& search, const QString& replacement, bool strict) {
    QStringList result;
    result.reserve(values.size());
    for (const QString& value : values) result.append(replaceText(value, search, replacement, strict));
    return result;
}

// Each value is converted on its own; the result has one entry per value, in the same order.
QStringList convertValues(const QStringList& values, ValueConversion conversion) {
    QStringList result;
    result.reserve(values.size());
    for (const QString& value : values) {
        switch (conversion) {
        case ValueConversion::FullWidth: result.append(hanToZen(value)); break;
        case ValueConversion::HalfWidth: result.append(zenToHan(value)); break;
        case ValueConversion::UpperCase: result.append(value.toUpper()); break;
        case ValueConversion::LowerCase: result.append(value.toLower()); break;
        }
    }
    return result;
}

}  // namespace poremi
