#pragma once
// The sixteen custom colours of the colour dialog behind "その他の色", and their text in the
// settings: sixteen colours 0x00BBGGRR written as hexadecimal numbers separated by commas.
// Unused entries are white.

#include <QtCore/QString>
#include <array>
#include <cstdint>

namespace poremi {

using CustomColorList = std::array<std::uint32_t, 16>;

// Where the custom colours are kept between runs; the application provides it.
class CustomColorStore {
public:
    virtual ~CustomColorStore() = default;
    virtual CustomColorList load() const = 0;
    virtual void save(const CustomColorList& colors) = 0;
};

QString customColorsText(const CustomColorList& colors);
// Text that is no list of colours gives white entries where it fails.
CustomColorList customColorsFromText(const QString& text);

}  // namespace poremi
