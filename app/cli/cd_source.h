#pragma once
// The disc a CD command names: a drive's device, a cue sheet or cdrdao TOC file, or (none named)
// the first drive's disc with CD-TEXT, else with tracks.

#include "music/cd/cd_disc.h"
#include "music/cddb/cddb_protocol.h"
#include "music/musicbrainz/musicbrainz_lookup.h"

namespace poremi {

CdDisc readDiscOf(const QString& source);

// The disc as each CD database is asked about it.
CddbDisc cddbDiscOf(const CdToc& toc);
MusicBrainzDisc musicBrainzDiscOf(const CdToc& toc);

}  // namespace poremi
