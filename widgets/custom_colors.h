#pragma once
// The sixteen custom colours of the colour dialog behind "その他の色", kept in the settings value
// "CustomColors" so that they outlive the program: sixteen colours 0x00BBGGRR written as
// hexadecimal numbers separated by commas. Unused entries are white.

#include <QtCore/QString>
#include <array>
#include <cstdint>

namespace poremi {

class SettingsStore;

using CustomColorList = std::array<std::uint32_t, 16>;

class CustomColorStore {
public:
    virtual ~CustomColorStore() = default;
    virtual CustomColorList load() const = 0;
    virtual void save(const CustomColorList& colors) = 0;
};

// The value "CustomColors" below a settings key.
class SettingsCustomColors final : public CustomColorStore {
public:
    SettingsCustomColors(SettingsStore& store, QString keyPath) : store_(store), keyPath_(std::move(keyPath)) {}
    // Text that is no list of colours gives white entries where it fails.
    CustomColorList load() const override;
    void save(const CustomColorList& colors) override;

    static QString format(const CustomColorList& colors);
    static CustomColorList parse(const QString& text);

private:
    SettingsStore& store_;
    QString keyPath_;
};

}  // namespace poremi
