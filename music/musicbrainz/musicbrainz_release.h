#pragma once
// What the MusicBrainz web service answers about a disc (JSON of its disc id and table-of-
// contents lookups): the releases with their media, discs and tracks, artist credits joined with
// their join phrases, and the album one medium of a release makes.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace poremi {

class TAlbumInfo;

struct MusicBrainzTrack {
    QString title;
    QString artist;
    int lengthMs = -1;  // −1 when unknown
};

struct MusicBrainzMedium {
    int position = 0;
    QString format;
    QStringList discIds;
    QList<MusicBrainzTrack> tracks;
};

struct MusicBrainzRelease {
    QString id;
    QString title;
    QString artist;
    QString date;
    QString country;
    QList<MusicBrainzMedium> media;

    // "Artist / Title (date, country, format)" for the choice among releases.
    QString caption() const;
    // The medium that holds the disc: by its disc id, else the first of the track count.
    const MusicBrainzMedium* mediumOf(const QString& discId, int trackCount) const;
};

// The releases of a lookup answer; none when it is not such an answer.
std::optional<QList<MusicBrainzRelease>> parseMusicBrainzReleases(const QByteArray& json);

// The album of a medium: the release's title and artist, each track's title, artist (the
// release's when the track has none) and length as "m:ss".
void fillAlbum(const MusicBrainzRelease& release, const MusicBrainzMedium& medium, TAlbumInfo& album);

}  // namespace poremi
