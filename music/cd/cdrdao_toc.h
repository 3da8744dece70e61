#pragma once
// A ripped disc described by cdrdao's table-of-contents file: TRACK, FILE/AUDIOFILE, DATAFILE,
// SILENCE/ZERO, PREGAP and START give the table of contents, CD_TEXT blocks the text (the
// highest language block wins, as a later block does on a disc).

#include "music/cd/cd_disc.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace poremi {

class CueFiles;

// Raises the user's message when the file does not describe a disc.
CdDisc parseCdrdaoToc(const QByteArray& toc, CueFiles& files);

// A cue sheet, or cdrdao's file when the name ends in ".toc", with the files it names.
CdDisc readRippedDisc(const QString& fileName);

}  // namespace poremi
