#pragma once
// Untrusted bytes as an album database (when they start like a compound file) or as an album
// CSV file, read the way the program reads them, with everything read used. Shared by the fuzz
// target and the corpus test.

#include <QtCore/QByteArray>

namespace poremi::test {

// The number of albums read; a database that does not open is an error with the user's
// message, anything else that escapes is a fault.
int readUntrustedAlbums(const QByteArray& bytes);

}  // namespace poremi::test
