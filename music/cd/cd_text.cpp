/*
 * Parses CD-TEXT packs into a CdTextRecord with PackParser in one pass. The pass groups
 * consecutive packs of the same type and block into a run. A text run's bytes are split into
 * NUL-ended strings numbered from 0, the album, upward; a binary run is kept whole. Check codes
 * decide which packs are dropped, and after a drop the next good pack resynchronises the string
 * index. Size information supplies each block's character code and the track count, and
 * CdTextRecord::text uses that code when a string is not valid UTF-8.
 */
#include "music/cd/cd_text.h"

#include "music/cd/byte_access.h"

#include "base/text_codec.h"

#include <QtCore/QStringDecoder>
#include <algorithm>

namespace poremi {
namespace {

constexpr qsizetype kPackSize = 18;
constexpr int kTitle = 0x80;
constexpr int kPerformer = 0x81;
constexpr int kSizeInformation = 0x8F;

bool isPackType(int type) { return type >= 0x80 && type <= 0x8F; }
// These types hold bytes rather than strings, so their runs are collected whole and never split at
// NULs.
bool isBinaryType(int type) { return type == 0x88 || type == 0x89 || type == kSizeInformation; }

// True as soon as any pack has a nonzero byte 16 or 17. If all are zero, the drive gave no check
// codes and every pack is accepted.
bool hasCheckCodes(QByteArrayView packs) {
    for (qsizetype at = 0; at + kPackSize <= packs.size(); at += kPackSize)
        if (packs[at + 16] != 0 || packs[at + 17] != 0) return true;
    return false;
}

bool checkCodeMatches(QByteArrayView pack) {
    // The stored code is big-endian, byte 16 high and byte 17 low.
    return cdTextPackCrc(pack) == (byteAt(pack, 16) << 8 | byteAt(pack, 17));
}

class PackParser {
public:
    explicit PackParser(CdTextRecord& record) : record_(record) {}

    void run(QByteArrayView packs) {
        const bool checked = hasCheckCodes(packs);
        // Stops at the last whole pack, or as soon as take() meets a type outside 0x80..0x8F.
        for (qsizetype at = 0; at + kPackSize <= packs.size() && !stopped_; at += kPackSize) {
            const QByteArrayView pack = packs.sliced(at, kPackSize);
            if (checked && !checkCodeMatches(pack)) {
                dropBadPack();
                continue;
            }
            take(pack);
        }
        finish();
    }

private:
    // The partial string is thrown away, and a broken binary run no longer supplies size
    // information.
    void dropBadPack() {
        ++record_.badPacks;
        lost_ = true;
        buffer_.clear();
        if (isBinaryType(type_)) binaryBroken_ = true;
    }

    void take(QByteArrayView pack) {
        const int type = byteAt(pack, 0);
        const int block = (byteAt(pack, 3) >> 4) & 7;
        // The first pack opens the first run.
        if (type_ < 0) {
            type_ = type;
            block_ = block;
        } else if (type != type_ || block != block_) {
            if (!isPackType(type_)) {
                stopped_ = true;
                return;
            }
            // The old run is flushed before its state is reset for the new type or block.
            endRun();
            type_ = type;
            block_ = block;
            index_ = 0;
            buffer_.clear();
            afterNul_ = false;
            binaryBroken_ = false;
        }
        if (!isPackType(type)) {
            stopped_ = true;
            return;
        }
        // Resynchronising happens before the text is read, so the index applies to this pack's
        // first character.
        if (lost_) resynchronise(pack);
        const QByteArrayView text = pack.sliced(4, 12);
        if (isBinaryType(type_)) {
            buffer_.append(text);
            return;
        }
        // Non-NUL bytes are appended. The first NUL of a row stores the string and advances the
        // index, and further NULs are skipped. For example, "Album\0Song1\0" gives index 0 "Album"
        // for the album and index 1 "Song1" for track 1.
        for (char byte : text) {
            if (byte != 0) {
                if (!discarding_) buffer_.append(byte);
                afterNul_ = false;
            } else if (!afterNul_) {
                // A string whose head was lost is not stored, but it still uses up its index.
                if (!discarding_) store(buffer_);
                discarding_ = false;
                ++index_;
                buffer_.clear();
                afterNul_ = true;
            }
        }
    }

    // After a dropped pack the string index comes from the pack's track byte; a pack that
    // starts inside a string (character position above 0) has lost that string's head.
    void resynchronise(QByteArrayView pack) {
        lost_ = false;
        buffer_.clear();
        afterNul_ = false;
        if (isBinaryType(type_)) {
            // For a binary run, a good pack whose track byte is not 0 marks the run broken.
            if (byteAt(pack, 1) != 0) binaryBroken_ = true;
            return;
        }
        index_ = byteAt(pack, 1);
        // The low four bits give the character position. Any nonzero value means the pack
        // continues a string whose head was lost.
        discarding_ = (byteAt(pack, 3) & 0x0F) != 0;
    }

    void endRun() {
        if (isBinaryType(type_)) {
            noteSizeInformation();
        } else if (!lost_ && !discarding_ && !buffer_.isEmpty()) {
            // Only a string the run did not end: the padding after the last one is no string.
            store(buffer_);
        }
        discarding_ = false;
    }

    void noteSizeInformation() {
        // Only the first byte of a block's size information is kept, as that block's character
        // code.
        if (type_ == kSizeInformation && !binaryBroken_ && !buffer_.isEmpty())
            record_.characterCodes[std::size_t(block_)] = static_cast<unsigned char>(buffer_[0]);
    }

    void finish() {
        if (isBinaryType(type_)) noteSizeInformation();
        // Byte 2 of the final size-information run overrides the count gathered from string
        // indices, capped at 99. This applies only when the parse was not stopped.
        if (!stopped_ && type_ == kSizeInformation && !binaryBroken_ && buffer_.size() >= 3)
            record_.trackCount = std::min(int(static_cast<unsigned char>(buffer_[2])), CdTextRecord::kMaxTracks);
    }

    void store(const QByteArray& bytes) {
        // Every text type raises the count to its highest stored index, capped at 99, not only
        // titles and performers.
        record_.trackCount = std::min(std::max(record_.trackCount, index_), CdTextRecord::kMaxTracks);
        if (type_ != kTitle && type_ != kPerformer) return;
        CdTextString* target = nullptr;
        // Index 0 is the album; index n is tracks[n - 1].
        if (index_ == 0) {
            target = type_ == kTitle ? &record_.title : &record_.artist;
        } else if (index_ <= CdTextRecord::kMaxTracks) {
            CdTextRecord::Track& track = record_.tracks[std::size_t(index_ - 1)];
            target = type_ == kTitle ? &track.title : &track.artist;
        }
        // Indices above 99 leave target null, and the string is dropped.
        if (!target) return;
        // A lone TAB stands for the previous track's text.
        if ((bytes == "\t" || bytes == "\t\t") && index_ >= 2) {
            // Track 1 has no previous track, so its lone TAB is stored as bytes. The copy also
            // takes over the previous string's block.
            const CdTextRecord::Track& previous = record_.tracks[std::size_t(index_ - 2)];
            *target = type_ == kTitle ? previous.title : previous.artist;
            return;
        }
        *target = CdTextString{bytes.left(CdTextRecord::kMaxBytes), block_};
    }

    CdTextRecord& record_;
    int type_ = -1;
    int block_ = 0;
    int index_ = 0;
    QByteArray buffer_;
    bool afterNul_ = false;
    bool stopped_ = false;
    bool lost_ = false;          // a pack was dropped; the next good one resynchronises
    bool discarding_ = false;    // inside a string whose head was dropped
    bool binaryBroken_ = false;  // the binary run lost a pack
};

}  // namespace

// CRC-16 with polynomial 0x1021 and start value 0, shifted high bit first over bytes 0..15, or
// fewer if the pack is shorter, then inverted.
std::uint16_t cdTextPackCrc(QByteArrayView pack) {
    std::uint16_t crc = 0;
    for (qsizetype i = 0; i < 16 && i < pack.size(); ++i) {
        crc ^= std::uint16_t(byteAt(pack, i) << 8);
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? std::uint16_t((crc << 1) ^ 0x1021) : std::uint16_t(crc << 1);
    }
    return std::uint16_t(~crc);
}

QString CdTextRecord::text(const CdTextString& string) const {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The stateless decoder's hasError() tells whether the bytes were valid UTF-8.
    QString decoded = utf8.decode(string.bytes);
    if (!utf8.hasError()) return decoded;
    // The block is masked to 0..7 to index the array. A block without size information (-1), ASCII
    // and MS-JIS all fall through to CP932.
    const int code = characterCodes[std::size_t(string.block & 7)];
    if (code == kIso8859_1) return QString::fromLatin1(string.bytes);
    return cp932::decode(string.bytes);
}

CdTextRecord parseCdTextPacks(QByteArrayView packs) {
    CdTextRecord record;
    PackParser(record).run(packs);
    return record;
}

}  // namespace poremi
