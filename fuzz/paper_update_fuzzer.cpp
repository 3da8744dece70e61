// libFuzzer target: any bytes as a paper update descriptor or compressed paper file. Nothing may
// escape.

#include "fuzz/support/untrusted_paper_update.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (poremi::test::readUntrustedPaperUpdate(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))) < 0)
        __builtin_trap();
    return 0;
}
