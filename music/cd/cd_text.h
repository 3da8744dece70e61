#pragma once
// The CD-TEXT of a disc, read from its run of 18-byte packs: byte 0 the pack type, byte 1 the
// track the pack's first character belongs to, byte 3 the block (bits 4-6), the character
// position (bits 0-3) and the double-byte flag (bit 7), bytes 4..15 the text, bytes 16-17 the
// check code. Strings are kept as the disc's bytes and decoded only when asked for.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <array>
#include <cstdint>

namespace poremi {

// The check code of a pack: CRC-16 (x^16 + x^12 + x^5 + 1) of bytes 0..15, inverted, high byte
// first.
std::uint16_t cdTextPackCrc(QByteArrayView pack);

struct CdTextString {
    QByteArray bytes;  // at most kMaxBytes, as the disc has them
    int block = 0;     // the block (language) the string came from, for its character code
};

class CdTextRecord {
public:
    static constexpr int kMaxTracks = 99;
    static constexpr qsizetype kMaxBytes = 160;
    // Character codes of a block's size information.
    static constexpr int kIso8859_1 = 0x00;
    static constexpr int kAscii = 0x01;
    static constexpr int kMsJis = 0x80;

    struct Track {
        CdTextString title;
        CdTextString artist;
    };

    CdTextString title;
    CdTextString artist;
    int trackCount = 0;
    std::array<Track, kMaxTracks> tracks;  // tracks[0] is track 1
    // The character code each block's size information gives; -1 when the block had none.
    std::array<int, 8> characterCodes{-1, -1, -1, -1, -1, -1, -1, -1};
    int badPacks = 0;  // packs whose check code did not match; their text was dropped

    bool isEmpty() const { return trackCount <= 0; }
    // The string as text: valid UTF-8 as UTF-8, else ISO-8859-1 when its block says so, else
    // CP932 (the Japanese discs' encoding, which also holds ASCII).
    QString text(const CdTextString& string) const;
};

// Parses packs (a whole number of 18-byte packs; a shorter rest is ignored). The string index
// restarts at 0 with every new pack type or block, so a later block overwrites an earlier one;
// a run of NULs ends one string; a pack type outside 0x80..0x8F ends the parse, keeping what was
// read; a title or artist that is a lone TAB repeats the previous track's. A pack whose check
// code does not match loses its text, and the next good pack of the run sets the string index
// from its track byte, so the strings after it keep their tracks. Check codes are checked unless
// every pack carries 0 there (drives that do not return them).
CdTextRecord parseCdTextPacks(QByteArrayView packs);

}  // namespace poremi
