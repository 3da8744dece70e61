/*
 * Converts the sixteen custom colours to and from their settings text. For example, a list that
 * starts with red writes "0000FF,…" because red is the low byte.
 */
#include "widgets/custom_colors.h"

#include <QtCore/QStringList>
#include <QtCore/QStringTokenizer>

namespace poremi {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

QString customColorsText(const CustomColorList& colors) {
    QStringList parts;
    // Each colour becomes six zero-padded, upper-case hex digits, with bits above 24 dropped: 0xFF
    // becomes "0000FF".
    for (const std::uint32_t color : colors) parts << QStringLiteral("%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(','));
}

CustomColorList customColorsFromText(const QString& text) {
    CustomColorList colors;
    colors.fill(kWhite);
    // Only the first sixteen entries are looked at, however long the value.
    std::size_t k = 0;
    for (const QStringView part : QStringTokenizer(text, u',')) {
        if (k == colors.size()) break;
        bool ok = false;
        const uint value = part.trimmed().toUInt(&ok, 16);
        // An entry that fails to parse or exceeds 0xFFFFFF stays white but still takes its
        // position, so "FF,x,00FF00" gives FF, white, 00FF00. Entries the text lacks also stay
        // white.
        if (ok && value <= 0xFFFFFF) colors[k] = value;
        ++k;
    }
    return colors;
}

}  // namespace poremi
