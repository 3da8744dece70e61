// libFuzzer target: any bytes as the template collection's index, every section's genres and
// folders asked for. Nothing may be thrown.

#include "fuzz/support/untrusted_template_index.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    poremi::test::readUntrustedTemplateIndex(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
