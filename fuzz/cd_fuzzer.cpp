// libFuzzer target: any bytes as CD-TEXT packs, a READ TOC answer, a cue sheet, cdrdao's TOC file or a whole
// drive's answers. Nothing may escape but the user's error messages.

#include "fuzz/support/untrusted_cd.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    poremi::test::readUntrustedCd(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
