#include "widgets/custom_colors.h"

#include "platform/settings_store.h"

#include <QtCore/QStringList>
#include <QtCore/QStringTokenizer>

namespace poremi {
namespace {

const QString kValueName = QStringLiteral("CustomColors");
constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

QString SettingsCustomColors::format(const CustomColorList& colors) {
    QStringList parts;
    for (const std::uint32_t color : colors) parts << QStringLiteral("%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(','));
}

CustomColorList SettingsCustomColors::parse(const QString& text) {
    CustomColorList colors;
    colors.fill(kWhite);
    // Only the first sixteen entries are looked at, however long the value.
    std::size_t k = 0;
    for (const QStringView part : QStringTokenizer(text, u',')) {
        if (k == colors.size()) break;
        bool ok = false;
        const uint value = part.trimmed().toUInt(&ok, 16);
        if (ok && value <= 0xFFFFFF) colors[k] = value;
        ++k;
    }
    return colors;
}

CustomColorList SettingsCustomColors::load() const {
    const std::optional<QVariant> value = store_.value(keyPath_, kValueName);
    return parse(value ? value->toString() : QString());
}

void SettingsCustomColors::save(const CustomColorList& colors) {
    store_.setValue(keyPath_, kValueName, format(colors));
    store_.sync();
}

}  // namespace poremi
