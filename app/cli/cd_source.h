#pragma once
// The disc a CD command names: a drive's device, a cue sheet or cdrdao TOC file, or (none named)
// the first drive's disc with CD-TEXT, else with tracks.

#include "music/cd/cd_disc.h"

namespace poremi {

CdDisc readDiscOf(const QString& source);

}  // namespace poremi
