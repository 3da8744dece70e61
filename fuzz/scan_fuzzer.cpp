// libFuzzer target: any bytes as the frames of a scanner. Nothing may escape.

#include "fuzz/support/untrusted_scan.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (poremi::test::readUntrustedScan(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))) < 0)
        __builtin_trap();
    return 0;
}
