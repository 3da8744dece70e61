#include "fuzz/support/untrusted_custom_colors.h"

#include "widgets/custom_colors.h"

#include <cstdlib>

namespace poremi::test {

int readUntrustedCustomColors(const QByteArray& bytes) {
    const CustomColorList colors = customColorsFromText(QString::fromUtf8(bytes));
    // What is written must read back as it was.
    if (customColorsFromText(customColorsText(colors)) != colors) std::abort();
    int coloured = 0;
    for (std::uint32_t color : colors) coloured += color != 0xFFFFFF;
    return coloured;
}

}  // namespace poremi::test
