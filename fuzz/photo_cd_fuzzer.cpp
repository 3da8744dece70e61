// libFuzzer target: Photo CD files opened and loaded as the Photo CD dialog does.

#include "fuzz/support/untrusted_photo_cd.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    poremi::test::readUntrustedPhotoCd(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
