/*
 * Parses the bytes as MusicBrainz releases. For each release that mediumOf finds a medium for,
 * given "disc" and 2, it fills an album and adds its track count. An answer that does not parse
 * gives 0.
 */
#include "fuzz/support/untrusted_musicbrainz.h"

#include "music/album_info.h"
#include "music/musicbrainz/musicbrainz_release.h"

namespace poremi::test {

int readUntrustedMusicBrainzAnswer(const QByteArray& bytes) {
    const auto releases = parseMusicBrainzReleases(bytes);
    if (!releases) return 0;
    int tracks = 0;
    for (const MusicBrainzRelease& release : *releases) {
        (void)release.caption();
        const MusicBrainzMedium* medium = release.mediumOf(QStringLiteral("disc"), 2);
        // Releases without that medium add nothing.
        if (!medium) continue;
        TAlbumInfo album;
        fillAlbum(release, *medium, album);
        tracks += album.trackCount();
    }
    return tracks;
}

}  // namespace poremi::test
