#include "fuzz/support/untrusted_custom_colors.h"

#include "widgets/custom_colors.h"

#include <cstdlib>

namespace poremi::test {

int readUntrustedCustomColors(const QByteArray& bytes) {
    const CustomColorList colors = SettingsCustomColors::parse(QString::fromUtf8(bytes));
    // What is written must read back as it was.
    if (SettingsCustomColors::parse(SettingsCustomColors::format(colors)) != colors) std::abort();
    int coloured = 0;
    for (std::uint32_t color : colors) coloured += color != 0xFFFFFF;
    return coloured;
}

}  // namespace poremi::test
