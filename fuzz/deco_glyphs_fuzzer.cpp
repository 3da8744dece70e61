// libFuzzer target: folders of picture fonts for decorated strings.

#include "fuzz/support/untrusted_deco_glyphs.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    poremi::test::readUntrustedDecoGlyphs(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
