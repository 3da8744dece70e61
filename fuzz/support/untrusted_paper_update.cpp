/*
 * Reads the bytes as an update descriptor, adding its release (a negative one counts as 0) and the
 * length of its paper file name. It also reads them as a compressed paper file and adds the
 * inflated size.
 */
#include "fuzz/support/untrusted_paper_update.h"

#include "document/container/zlib_stream.h"
#include "paper/update/paper_update_download.h"

#include <QtCore/QtEndian>

namespace poremi::test {

qint64 readUntrustedPaperUpdate(const QByteArray& bytes) {
    qint64 found = 0;
    if (const std::optional<UpdateDescriptor> descriptor = parseUpdateDescriptor(bytes))
        found += std::max(descriptor->release, 0) + descriptor->paperFile.size();
    // As the download reads a compressed paper file: the declared size first.
    if (IsCompressedBytes(bytes) &&
        qFromLittleEndian<quint32>(bytes.constData() + kCompressSignatureSize) <= kMaxPaperUpdateBytes) {
        // This is reached only when the little-endian 32-bit size right after the signature is
        // within kMaxPaperUpdateBytes; an Exception while inflating adds nothing.
        try {
            found += DecompressBytes(bytes).size();
        } catch (const Exception&) {
        }
    }
    return found;
}

}  // namespace poremi::test
