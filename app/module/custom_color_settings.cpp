/*
 * Stores the custom colour list as text in one settings value, converting on each load and save;
 * save also syncs the store so the value reaches the file at once.
 */
#include "app/module/custom_color_settings.h"

#include "core/settings.h"
#include "platform/settings_store.h"

namespace poremi {

CustomColorList SettingsCustomColors::load() const { return customColorsFromText(setting::read(setting::CustomColors)); }

void SettingsCustomColors::save(const CustomColorList& colors) {
    setting::write(setting::CustomColors, customColorsText(colors));
    SettingsStore::instance().sync();
}

}  // namespace poremi
