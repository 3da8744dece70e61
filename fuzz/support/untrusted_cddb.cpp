/*
 * Reads the bytes as a CDDB query answer, counting its matches, and then as a read answer twice:
 * once as given and once behind a 210 status line, so the entry parser is reached even without
 * one.
 */
#include "fuzz/support/untrusted_cddb.h"

#include "music/album_info.h"
#include "music/cddb/cddb_protocol.h"

namespace poremi::test {

int readUntrustedCddbAnswer(const QByteArray& bytes) {
    int found = int(parseCddbQuery(bytes).matches.size());
    for (const QByteArray& answer : {bytes, "210 misc 12345678 entry follows\r\n" + bytes}) {
        TAlbumInfo album;
        CddbEntry entry;
        QString reason;
        if (parseCddbRead(answer, album, entry, reason)) found += album.trackCount();
    }
    return found;
}

}  // namespace poremi::test
