// libFuzzer target: any bytes as an audio file of some format (through TagLib and our MacBinary
// check) or as a playlist. Nothing may escape, hang or allocate without bound.

#include "fuzz/support/untrusted_audio.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    poremi::test::readUntrustedAudio(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
