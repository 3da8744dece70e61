#pragma once
// Untrusted bytes as what a CD drive or a ripped disc hands the program: the first byte picks
// CD-TEXT packs, a READ TOC answer, a cue sheet (with a CD-TEXT file after its first NUL), a
// whole drive answering with the rest split in two, or cdrdao's TOC file. Shared by the fuzz target and the corpus
// test.

#include <QtCore/QByteArray>

namespace poremi::test {

// The number of tracks read; a cue sheet or TOC file that describes no disc is an error with the user's
// message, anything else that escapes is a fault.
int readUntrustedCd(const QByteArray& bytes);

}  // namespace poremi::test
