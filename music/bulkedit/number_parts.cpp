#include "music/bulkedit/number_parts.h"

#include <limits>

namespace poremi {
namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The value of a run of digits, -1 when it does not fit.
int runValue(QStringView digits) {
    qint64 value = 0;
    for (QChar c : digits) {
        value = value * 10 + (c.unicode() - u'0');
        if (value > std::numeric_limits<int>::max()) return -1;
    }
    return int(value);
}

// Digits and nothing else; -1 otherwise.
int plainInteger(QStringView text) {
    for (QChar c : text)
        if (!isDigit(c)) return -1;
    return runValue(text);
}

}  // namespace

NumberParts numberParts(const QString& text, bool leadingOnly) {
    qsizetype start = 0;
    while (start < text.size() && !isDigit(text[start])) ++start;
    if (start == text.size() || (start > 0 && leadingOnly)) return {false, -1, text};
    qsizetype end = start;
    while (end < text.size() && isDigit(text[end])) ++end;
    if (start == 0) return {true, runValue(QStringView(text).left(end)), end == text.size() ? text : text.mid(end)};
    return {true, plainInteger(QStringView(text).mid(start)), text.left(start)};
}

bool sortNotLess(const QString& a, const QString& b) {
    // Texts that both begin with different numbers go by those numbers, so numbered tracks
    // keep their order whatever follows.
    const NumberParts leftLead = numberParts(a, true);
    const NumberParts rightLead = numberParts(b, true);
    if (leftLead.found && rightLead.found && leftLead.number >= 0 && rightLead.number >= 0 && leftLead.number != rightLead.number)
        return leftLead.number >= rightLead.number;
    const NumberParts left = numberParts(a, false);
    const NumberParts right = numberParts(b, false);
    if (left.found && right.found && left.rest == right.rest) return left.number >= right.number;
    return QString::localeAwareCompare(a, b) >= 0;
}

QStringList exchangeSorted(QStringList values, bool ascending) {
    exchangeSort(values, [](const QString& value) { return value; }, ascending);
    return values;
}

}  // namespace poremi
