#pragma once
// What one disc gives: its CD-TEXT and its table of contents, read from a drive or from a
// ripped disc's description, and the music information they make.

#include "music/cd/cd_text.h"
#include "music/cd/cd_toc.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace poremi {

class ScsiTransport;
class TAlbumInfo;
class TMusicInfo;

struct CdDisc {
    CdTextRecord text;  // empty when the disc carries no CD-TEXT
    CdToc toc;          // empty when it could not be read

    bool hasText() const { return !text.isEmpty(); }
    bool hasToc() const { return !toc.isEmpty(); }
    // The name the drive choice shows: the album title, else the album artist, else track 1's
    // title, "-" and track 1's artist.
    QString displayName() const;
};

// Reads the disc in the drive: TEST UNIT READY, the CD-TEXT packs, the tracks and the lead-out.
// The tracks are read even when there is no text, so that their lengths are known. *error
// tells why a part could not be read.
CdDisc readCdDisc(ScsiTransport& transport, QString* error = nullptr);

// The playing time of every track of the disc in the drive, as "m:ss" texts appended to list
// (the query the CD database client checks a disc with); false, list untouched, when the
// table of contents cannot be read.
bool ReadTocLengths(ScsiTransport& transport, QStringList& list);

// The disc as music information. With CD-TEXT: its album title and artist and tracks 1 to the
// text's track count with their titles and artists; otherwise the audio tracks of the table of
// contents without titles. A track's length is its whole seconds (frames dropped), 0 when the
// table of contents does not have the track.
void CdDiscToMusicInfo(const CdDisc& disc, TMusicInfo& info);
// The same as an album record.
void CdDiscToAlbum(const CdDisc& disc, TAlbumInfo& album);

}  // namespace poremi
