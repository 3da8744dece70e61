// libFuzzer target: any bytes as the answer of a CDDB server. Nothing may escape.

#include "fuzz/support/untrusted_cddb.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (poremi::test::readUntrustedCddbAnswer(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))) < 0)
        __builtin_trap();
    return 0;
}
