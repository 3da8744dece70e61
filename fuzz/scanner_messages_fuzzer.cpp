// libFuzzer target: any bytes as the pipe between the program and its scanner helper. Nothing
// may escape.

#include "fuzz/support/untrusted_scanner_messages.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (poremi::test::readUntrustedScannerMessages(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))) < 0)
        __builtin_trap();
    return 0;
}
