/*
 * Computes disc identifiers from a CdToc. The CDDB id comes straight from track start seconds,
 * while the MusicBrainz id and TOC string come through libdiscid, fed only the audio tracks.
 */
#include "music/cd/disc_ids.h"

#include "music/cd/cd_toc.h"

#include <discid/discid.h>
#include <memory>
#include <vector>

namespace poremi {
namespace {

// Sums the decimal digits: 245 gives 11, and zero or a negative number gives 0.
int digitSum(int n) {
    int sum = 0;
    for (; n > 0; n /= 10) sum += n % 10;
    return sum;
}

}  // namespace

QString cddbDiscId(const CdToc& toc) {
    if (toc.isEmpty()) return {};
    int checksum = 0;
    // Each track's start is taken in whole seconds and its digits are summed: a start at frame
    // 18400 is second 245, which adds 11.
    for (const CdTocTrack& track : toc.tracks) checksum += digitSum(track.start / 75);
    const unsigned seconds = unsigned(toc.leadOut / 75 - toc.tracks.first().start / 75);
    // The top byte is the checksum mod 255, the next 16 bits the seconds and the low byte the
    // track count, printed as 8 hexadecimal digits padded with zeros.
    const unsigned id = (unsigned(checksum % 0xFF) << 24) | (seconds << 8) | unsigned(toc.tracks.size());
    return QStringLiteral("%1").arg(id, 8, 16, QLatin1Char('0'));
}

namespace {

using DiscIdHandle = std::unique_ptr<DiscId, decltype(&discid_free)>;

// The audio part of the disc handed to libdiscid; null when it refuses it.
DiscIdHandle musicBrainzDisc(const CdToc& toc) {
    DiscIdHandle disc(nullptr, &discid_free);
    if (toc.isEmpty()) return disc;
    QList<CdTocTrack> tracks = toc.tracks;
    const int leadOut = toc.audioLeadOut();
    // When audioLeadOut differs from the lead-out, the last track is taken as the data track after
    // the audio and dropped.
    if (leadOut != toc.leadOut) tracks.removeLast();
    // libdiscid wants the lead-out first, then each track from the first, indexed by number.
    std::vector<int> offsets(100, 0);
    offsets[0] = leadOut;
    for (const CdTocTrack& track : tracks) offsets[std::size_t(track.number)] = track.start;
    disc.reset(discid_new());
    // A zero from discid_put means refusal; the handle is then freed and null is returned.
    if (disc && !discid_put(disc.get(), tracks.first().number, tracks.last().number, offsets.data())) disc.reset();
    return disc;
}

}  // namespace

QString musicBrainzDiscId(const CdToc& toc) {
    const DiscIdHandle disc = musicBrainzDisc(toc);
    return disc ? QString::fromLatin1(discid_get_id(disc.get())) : QString();
}

QString musicBrainzToc(const CdToc& toc) {
    const DiscIdHandle disc = musicBrainzDisc(toc);
    return disc ? QString::fromLatin1(discid_get_toc_string(disc.get())) : QString();
}

}  // namespace poremi
