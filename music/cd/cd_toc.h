#pragma once
// A disc's table of contents: where each track starts and where the lead-out starts, as
// minute:second:frame addresses counted in frames (75 a second, the 2-second lead-in gap
// included, so the first track of a disc usually starts at 150).

#include <QtCore/QByteArrayView>
#include <QtCore/QList>
#include <optional>

namespace poremi {

struct CdMsf {
    int minutes = 0;
    int seconds = 0;
    int frames = 0;

    static CdMsf fromFrames(int frames);
    int toFrames() const { return frames + 75 * seconds + 4500 * minutes; }
    bool operator==(const CdMsf&) const = default;
};

struct CdTocTrack {
    int number = 0;
    int start = 0;      // frames
    bool data = false;  // a data track (control bit 2), not audio
};

class CdToc {
public:
    // A data track after the audio of an Enhanced CD sits in a second session, which begins
    // this many frames after the first session's lead-out.
    static constexpr int kSessionGap = 11400;
    // Where the first track of a disc normally starts: the 2 seconds before address 0.
    static constexpr int kLeadIn = 150;
    // The last address a TOC entry can hold (255 minutes).
    static constexpr int kLastAddress = 255 * 4500;
    // The track number READ TOC gives the lead-out.
    static constexpr int kLeadOutTrack = 0xAA;

    QList<CdTocTrack> tracks;  // in disc order
    int leadOut = 0;           // frames

    bool isEmpty() const { return tracks.isEmpty() || leadOut <= 0; }
    int firstTrack() const { return tracks.isEmpty() ? 0 : tracks.first().number; }
    int lastTrack() const { return tracks.isEmpty() ? 0 : tracks.last().number; }
    // Frames from a track's start to the next track's (the lead-out's after the last track).
    // An audio track followed by a data track ends a session gap earlier.
    int trackLength(qsizetype index) const;
    // The audio tracks' starts and their own end, as the audio part of the disc.
    int audioLeadOut() const;
    QList<CdTocTrack> audioTracks() const;
};

// The answer to READ TOC format 0 with addresses as MSF: a 4-byte header (data length, first
// and last track), then 8-byte descriptors (byte 1 ADR and control, byte 2 the track number,
// bytes 5..7 the address); the descriptor of track 0xAA is the lead-out (0 when the answer has
// none). None when the answer is too short, a track number is outside 1..99, or the tracks or
// the lead-out do not rise.
std::optional<CdToc> parseTocAnswer(QByteArrayView answer);

}  // namespace poremi
