#pragma once
// Reads untrusted bytes as the template collection's index and asks it for every section's
// genres and folders, checking what comes out: nothing may be thrown, and every section has as
// many folders to ask for as it lists genres or fewer. Shared by the fuzz target and the corpus
// test.

#include <QtCore/QByteArray>

namespace poremi::test {

// The number of genres of all the sections the bytes name; anything thrown aborts.
int readUntrustedTemplateIndex(const QByteArray& bytes);

}  // namespace poremi::test
