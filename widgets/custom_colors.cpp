#include "widgets/custom_colors.h"

#include "platform/settings_store.h"

#include <QtCore/QStringList>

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
    const QStringList parts = text.split(QLatin1Char(','));
    for (int k = 0; k < parts.size() && k < int(colors.size()); ++k) {
        bool ok = false;
        const uint value = parts[k].trimmed().toUInt(&ok, 16);
        if (ok && value <= 0xFFFFFF) colors[std::size_t(k)] = value;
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
