#pragma once
// The identifiers the CD databases know a disc by, computed from its table of contents.

#include <QtCore/QString>

namespace poremi {

class CdToc;

// The CDDB (freedb) id: eight lower-case hexadecimal digits from every track's start second,
// the disc's playing time and its track count (data tracks included). Empty for an empty TOC.
QString cddbDiscId(const CdToc& toc);

// The MusicBrainz disc id (28 characters), through libdiscid. A data track after the audio
// (Enhanced CD) is left out and the audio ends a session gap before it. Empty when the TOC
// is empty or libdiscid refuses it.
QString musicBrainzDiscId(const CdToc& toc);

// The same audio part as MusicBrainz's table-of-contents lookup takes it: "first last lead-out
// offset…", separated by blanks. Empty when there is no id.
QString musicBrainzToc(const CdToc& toc);

}  // namespace poremi
