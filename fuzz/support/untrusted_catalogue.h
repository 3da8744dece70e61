#pragma once
// Untrusted bytes as a gallery catalogue, read both as the illustration catalogue and as the
// background catalogue (whole and restricted to its first section). Nothing may come out of
// the readers. Shared by the fuzz target and the corpus test.

#include <QtCore/QByteArray>

namespace poremi::test {

// The number of genres read in all.
int readUntrustedCatalogue(const QByteArray& bytes);

}  // namespace poremi::test
