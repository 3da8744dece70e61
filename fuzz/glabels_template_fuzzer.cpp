// libFuzzer target: any bytes as a gLabels template file, every template made into a paper.
// Only the program's own errors may come out, and every paper made must be sound.

#include "fuzz/support/untrusted_template.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    poremi::test::readUntrustedTemplateFile(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
