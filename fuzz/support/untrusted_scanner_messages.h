#pragma once
// Untrusted bytes as what comes down the pipe from the scanner helper (or up it from the
// program): framed messages, each decoded as a reply and as a request. Shared by the fuzz target
// and the corpus test.

#include <QtCore/QByteArray>

namespace poremi::test {

// How many whole messages decoded as a reply or a request; anything that escapes is a fault.
int readUntrustedScannerMessages(const QByteArray& bytes);

}  // namespace poremi::test
