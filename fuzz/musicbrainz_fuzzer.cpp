// libFuzzer target: any bytes as a MusicBrainz lookup answer. Nothing may escape.

#include "fuzz/support/untrusted_musicbrainz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (poremi::test::readUntrustedMusicBrainzAnswer(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))) < 0)
        __builtin_trap();
    return 0;
}
