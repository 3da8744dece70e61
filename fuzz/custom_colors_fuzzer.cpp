// libFuzzer target: the settings value of the custom colours.

#include "fuzz/support/untrusted_custom_colors.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    poremi::test::readUntrustedCustomColors(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
