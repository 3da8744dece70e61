#pragma once
// Untrusted bytes as a thumbnail cache file (when they start like a compound file) or as a
// picture resource file, read the way the program reads them: every record of the cache read
// and its picture decoded, then the cache trimmed to nothing and compacted; every picture type
// looked up in the resource file and loaded into the packs. Only poremi::Exception may come
// out of the readers, and it is caught here. Shared by the fuzz target and the corpus test.

#include <QtCore/QByteArray>

namespace poremi::test {

// The number of records or resources that read.
int readUntrustedImageFile(const QByteArray& bytes);

}  // namespace poremi::test
