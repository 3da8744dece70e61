// libFuzzer target: any bytes as the user's album database or as an album CSV file.
// Nothing may escape but the user's error messages.

#include "fuzz/support/untrusted_albums.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    poremi::test::readUntrustedAlbums(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
