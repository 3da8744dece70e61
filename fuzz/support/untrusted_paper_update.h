#pragma once
// Untrusted bytes as what a paper update server sends: a release descriptor, and a paper file
// in the compressed stream form inflated as a download is. Shared by the fuzz target and the
// corpus test.

#include <QtCore/QByteArray>

namespace poremi::test {

// The release offered plus the bytes inflated; anything that escapes is a fault.
qint64 readUntrustedPaperUpdate(const QByteArray& bytes);

}  // namespace poremi::test
