#pragma once
// Untrusted bytes as a folder of picture fonts: records that name a font folder and a file and
// give its bytes are written into a fresh folder, which the glyph source then lists, reads and
// draws turned and unturned strings with. Shared by the fuzz target and the corpus test.

#include <QtCore/QByteArray>

namespace poremi::test {

// Each record: a folder choice, a file choice (one byte each), a little-endian 16-bit length
// and that many bytes of content. Returns the number of glyph pictures that read.
int readUntrustedDecoGlyphs(const QByteArray& bytes);

}  // namespace poremi::test
