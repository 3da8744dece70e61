/*
 * Builds a CdDisc from a drive's answers and turns a CdDisc into music information. readCdDisc
 * first checks that the drive is ready. It then reads the CD-TEXT packs, the track list and the
 * lead-out-only answer as separate commands, and the lead-out of the second answer wins.
 * ReadTocLengths reads only the track list. CdDiscToMusicInfo takes names from the CD-TEXT when
 * there is any and lengths from the TOC, and CdDiscToAlbum routes that result through
 * MusicInfoToAlbum.
 */
#include "music/cd/cd_disc.h"

#include "music/album_conversion.h"
#include "music/album_info.h"
#include "music/cd/cd_commands.h"
#include "music/music_info.h"

namespace poremi {
namespace {

// The track is found by its number, not its position, because the table of contents need not begin
// at track 1. Frames divided by 75 give whole seconds, so 13540 frames give 180.
int trackSeconds(const CdToc& toc, int number) {
    for (qsizetype i = 0; i < toc.tracks.size(); ++i)
        if (toc.tracks[i].number == number) return toc.trackLength(i) / 75;
    return 0;
}

}  // namespace

QString CdDisc::displayName() const {
    // Album title first, then album artist. The last fallback reads tracks[0] even when the text
    // has no tracks, which then yields just "-".
    if (!text.title.bytes.isEmpty()) return text.text(text.title);
    if (!text.artist.bytes.isEmpty()) return text.text(text.artist);
    return text.text(text.tracks[0].title) + QLatin1Char('-') + text.text(text.tracks[0].artist);
}

CdDisc readCdDisc(ScsiTransport& transport, QString* error) {
    CdDisc disc;
    QString problem;
    // Nothing further is sent to a drive that is not ready. The returned disc is empty and
    // hasText() and hasToc() are both false.
    if (!driveReady(transport, &problem)) {
        if (error) *error = problem;
        return disc;
    }
    // A failed CD-TEXT read is not reported: the text stays empty and the tracks are still read
    // for their lengths.
    if (const std::optional<QByteArray> packs = readCdTextPacks(transport)) disc.text = parseCdTextPacks(*packs);
    const ScsiAnswer tracks = readTocTracks(transport);
    const ScsiAnswer leadOut = readTocLeadOut(transport);
    std::optional<CdToc> toc = tracks.ok ? parseTocAnswer(tracks.data) : std::nullopt;
    const std::optional<CdToc> end = leadOut.ok ? parseTocAnswer(leadOut.data) : std::nullopt;
    // The lead-out from the lead-out-only answer replaces the one in the track list whenever it is
    // positive.
    if (toc && end && end->leadOut > 0) toc->leadOut = end->leadOut;
    // The table is kept only if it has tracks, a lead-out, and that lead-out lies after the last
    // track's start. Otherwise the error names the first failed command, or the generic message
    // when both commands answered.
    if (toc && !toc->isEmpty() && toc->leadOut > toc->tracks.last().start) {
        disc.toc = *toc;
    } else if (error) {
        *error = !tracks.ok ? tracks.error : !leadOut.ok ? leadOut.error : QStringLiteral("トラックの情報が正しくありません");
    }
    return disc;
}

bool ReadTocLengths(ScsiTransport& transport, QStringList& list) {
    const ScsiAnswer tracks = readTocTracks(transport);
    const std::optional<CdToc> toc = tracks.ok ? parseTocAnswer(tracks.data) : std::nullopt;
    if (!toc || toc->isEmpty()) return false;
    for (qsizetype i = 0; i < toc->tracks.size(); ++i) {
        // For example, 13877 frames give 3:05, because the frame remainder is dropped.
        const CdMsf length = CdMsf::fromFrames(toc->trackLength(i));
        list.append(QStringLiteral("%1:%2").arg(length.minutes).arg(length.seconds, 2, 10, QLatin1Char('0')));
    }
    return true;
}

void CdDiscToMusicInfo(const CdDisc& disc, TMusicInfo& info) {
    if (disc.hasText()) {
        info.setTitle(disc.text.text(disc.text.title));
        info.setArtist(disc.text.text(disc.text.artist));
        // Tracks are taken from 1 to the text's trackCount, not from the table of contents. A
        // track missing from the table gets length 0.
        for (int n = 1; n <= disc.text.trackCount; ++n) {
            const CdTextRecord::Track& track = disc.text.tracks[std::size_t(n - 1)];
            info.add(TMusicRec{QString(), disc.text.text(track.title), disc.text.text(track.artist), trackSeconds(disc.toc, n)});
        }
        return;
    }
    // Without CD-TEXT the data tracks are skipped, and each audio track gets empty names.
    for (const CdTocTrack& track : disc.toc.audioTracks()) info.add(TMusicRec{QString(), QString(), QString(), trackSeconds(disc.toc, track.number)});
}

void CdDiscToAlbum(const CdDisc& disc, TAlbumInfo& album) {
    TMusicInfo info;
    CdDiscToMusicInfo(disc, info);
    MusicInfoToAlbum(info, album);
}

}  // namespace poremi
