#pragma once
// The custom colours of "その他の色" in the settings value "CustomColors", written to the file at
// once so that they outlive a crash.

#include "widgets/custom_colors.h"

namespace poremi {

class SettingsCustomColors final : public CustomColorStore {
public:
    CustomColorList load() const override;
    void save(const CustomColorList& colors) override;
};

}  // namespace poremi
