// libFuzzer target: the thumbnail cache file (records, their pictures, eviction and
// compaction of a damaged file) and the picture resource file (every type, the packs that cut
// its pictures).

#include "fuzz/support/untrusted_images.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    poremi::test::readUntrustedImageFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
