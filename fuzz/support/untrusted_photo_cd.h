#pragma once
// Untrusted bytes as a Photo CD file, opened and loaded the way the Photo CD dialog does: every
// resolution the file offers at full colour in the file's own transform, the smallest also in
// greys and 256 colours and in every transform. Only poremi::Exception may come out of the
// reader, and it is caught here. Shared by the fuzz target and the corpus test.

#include <QtCore/QByteArray>

namespace poremi::test {

// The number of pictures loaded; -1 when the file did not open.
int readUntrustedPhotoCd(const QByteArray& bytes);

}  // namespace poremi::test
