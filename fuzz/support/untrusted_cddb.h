#pragma once
// Untrusted bytes as the answers of a CDDB server: a query answer, and a read answer both as
// sent and behind a good status line. Shared by the fuzz target and the corpus test.

#include <QtCore/QByteArray>

namespace poremi::test {

// The matches plus the tracks read; anything that escapes is a fault.
int readUntrustedCddbAnswer(const QByteArray& bytes);

}  // namespace poremi::test
