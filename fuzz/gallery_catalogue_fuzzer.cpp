// libFuzzer target: the catalogues of the illustration and background galleries.

#include "fuzz/support/untrusted_catalogue.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    poremi::test::readUntrustedCatalogue(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
