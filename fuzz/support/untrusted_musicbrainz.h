#pragma once
// Untrusted bytes as a MusicBrainz lookup answer, read into releases and albums the way a lookup
// does. Shared by the fuzz target and the corpus test.

#include <QtCore/QByteArray>

namespace poremi::test {

// The tracks of every release's albums; −1 only if something escaped.
int readUntrustedMusicBrainzAnswer(const QByteArray& bytes);

}  // namespace poremi::test
