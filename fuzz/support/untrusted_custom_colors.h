#pragma once
// Untrusted bytes as the settings value of the custom colours: read, written back and read
// again, which must give the same colours. Shared by the fuzz target and the corpus test.

#include <QtCore/QByteArray>

namespace poremi::test {

// The number of entries that are not white.
int readUntrustedCustomColors(const QByteArray& bytes);

}  // namespace poremi::test
