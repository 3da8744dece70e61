#pragma once
// Untrusted bytes as an audio file or a playlist, read the way the folder and playlist imports
// read them. The first byte picks the file's extension (and so the reader), the rest is the
// file. Shared by the fuzz target and the corpus test.

#include <QtCore/QByteArray>

namespace poremi::test {

// The number of texts and seconds read; anything that escapes is a fault.
int readUntrustedAudio(const QByteArray& bytes);

}  // namespace poremi::test
