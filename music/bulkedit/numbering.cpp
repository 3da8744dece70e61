/*
 * Each numbering style maps to a separator and a caption. detectNumbering splits every value into
 * a leading number and the rest, requires every rest to begin with the same separator, and keeps
 * the text after it. numberedValues rebuilds the values with 1, 2, 3 and the style's separator, so
 * detecting and then renumbering always restarts the count at 1.
 */
#include "music/bulkedit/numbering.h"

#include "music/bulkedit/number_parts.h"

#include <optional>

namespace poremi {
namespace {

QString separatorOf(NumberingStyle style) {
    switch (style) {
    case NumberingStyle::Dot: return QStringLiteral(".");
    case NumberingStyle::Hyphen: return QStringLiteral("-");
    case NumberingStyle::Space: return QStringLiteral(" ");
    case NumberingStyle::Plain:
    case NumberingStyle::None: break;
    }
    // Plain and None carry no separator.
    return {};
}

NumberingStyle styleStarting(const QString& rest) {
    // Plain is the fallback when the rest begins with none of these, including an empty rest.
    for (NumberingStyle style : {NumberingStyle::Dot, NumberingStyle::Hyphen, NumberingStyle::Space})
        if (rest.startsWith(separatorOf(style))) return style;
    return NumberingStyle::Plain;
}

}  // namespace

QString numberingCaption(NumberingStyle style) {
    switch (style) {
    case NumberingStyle::Plain: return QStringLiteral("123･･･");
    case NumberingStyle::Dot: return QStringLiteral("1.2.3.･･･");
    case NumberingStyle::Hyphen: return QStringLiteral("1-2-3-･･･");
    case NumberingStyle::Space: return QStringLiteral("1 2 3 ･･･");
    case NumberingStyle::None: break;
    }
    return QStringLiteral("なし");
}

DetectedNumbering detectNumbering(const QStringList& values) {
    const DetectedNumbering unnumbered{NumberingStyle::None, values};
    DetectedNumbering detected;
    std::optional<NumberingStyle> common;
    for (const QString& value : values) {
        const NumberParts parts = numberParts(value, true);
        // A single value without a leading number, or with text before its digits, leaves every
        // value unnumbered.
        if (!parts.found) return unnumbered;
        // The parts give the whole text as the rest of digits alone: nothing is left after the number.
        const QString rest = parts.rest == value ? QString() : parts.rest;
        const NumberingStyle style = styleStarting(rest);
        // Mixed separators, as in "1.A" and "2-B", also leave the values unnumbered.
        if (common && *common != style) return unnumbered;
        common = style;
        detected.bareValues.append(rest.mid(separatorOf(style).size()));
    }
    // An empty list leaves common unset, giving None with no bare values.
    if (common) detected.style = *common;
    return detected;
}

QStringList numberedValues(const QStringList& bareValues, NumberingStyle style) {
    if (style == NumberingStyle::None) return bareValues;
    QStringList result;
    result.reserve(bareValues.size());
    for (qsizetype i = 0; i < bareValues.size(); ++i)
        result.append(QString::number(i + 1) + separatorOf(style) + bareValues[i]);
    return result;
}

}  // namespace poremi
