/*
 * Converts between frames and MSF, derives track lengths from a CdToc, and builds a CdToc from a
 * READ TOC answer. parseTocAnswer reads descriptors until the lead-out and rejects any answer
 * whose track numbers or addresses do not rise. trackLength and audioLeadOut take a session gap
 * off an audio track that is followed by a data track.
 */
#include "music/cd/cd_toc.h"

#include "music/cd/byte_access.h"

namespace poremi {
namespace {

constexpr int kDataTrackBit = 0x04;

}  // namespace

// For example, 13877 frames give 3 minutes, 185 % 60 = 5 seconds and 13877 % 75 = 2 frames, so
// 3:05:02.
CdMsf CdMsf::fromFrames(int frames) { return CdMsf{frames / 4500, (frames / 75) % 60, frames % 75}; }

int CdToc::trackLength(qsizetype index) const {
    if (index < 0 || index >= tracks.size()) return 0;
    const CdTocTrack& track = tracks[index];
    if (index + 1 == tracks.size()) return leadOut - track.start;
    const CdTocTrack& next = tracks[index + 1];
    const int length = next.start - track.start;
    // For example, audio at 150 followed by data at 200000 gives 199850 - 11400 = 188450. The gap
    // is taken off only when the length exceeds it.
    if (!track.data && next.data && length > kSessionGap) return length - kSessionGap;
    return length;
}

int CdToc::audioLeadOut() const {
    const qsizetype n = tracks.size();
    // Only when the last track is data and the one before it is audio does the audio end before
    // that track's start.
    if (n >= 2 && tracks[n - 1].data && !tracks[n - 2].data) return tracks[n - 2].start + trackLength(n - 2);
    return leadOut;
}

QList<CdTocTrack> CdToc::audioTracks() const {
    QList<CdTocTrack> audio;
    for (const CdTocTrack& track : tracks)
        if (!track.data) audio.append(track);
    return audio;
}

std::optional<CdToc> parseTocAnswer(QByteArrayView answer) {
    if (answer.size() < 4) return std::nullopt;
    // The header's length counts the bytes after its own two, hence the +2, and it is capped at
    // what arrived. A length of 18 covers 20 bytes: the header and two descriptors.
    const qsizetype length = std::min<qsizetype>(2 + (byteAt(answer, 0) << 8 | byteAt(answer, 1)), answer.size());
    CdToc toc;
    for (qsizetype at = 4; at + 8 <= length; at += 8) {
        const QByteArrayView descriptor = answer.sliced(at, 8);
        const int number = byteAt(descriptor, 2);
        const int start = CdMsf{byteAt(descriptor, 5), byteAt(descriptor, 6), byteAt(descriptor, 7)}.toFrames();
        // Descriptors after the lead-out are ignored.
        if (number == CdToc::kLeadOutTrack) {
            toc.leadOut = start;
            break;
        }
        if (number < 1 || number > 99) return std::nullopt;
        if (!toc.tracks.isEmpty() && (number <= toc.tracks.last().number || start <= toc.tracks.last().start))
            return std::nullopt;
        toc.tracks.append(CdTocTrack{number, start, (byteAt(descriptor, 1) & kDataTrackBit) != 0});
    }
    // A missing lead-out (0) is accepted here; CdToc::isEmpty then reports the table as empty.
    if (!toc.tracks.isEmpty() && toc.leadOut > 0 && toc.leadOut <= toc.tracks.last().start) return std::nullopt;
    return toc;
}

}  // namespace poremi
