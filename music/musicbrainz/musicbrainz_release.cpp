/*
 * Turns the JSON answer of a MusicBrainz disc lookup into release records, and one medium of a
 * release into an album. parseMusicBrainzReleases reads the top-level "releases" array and hands
 * each object to releaseOf. releaseOf reads the release's fields and media, and hands each track
 * to trackOf, which falls back to the track's recording when the track lacks a value. Artist
 * credits are turned into text by joinedCredit. Later, mediumOf picks the medium that holds the
 * looked-up disc, and fillAlbum copies that medium's tracks into a TAlbumInfo.
 */
#include "music/musicbrainz/musicbrainz_release.h"

#include "base/arithmetic.h"
#include "music/album_conversion.h"
#include "music/album_info.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace poremi {
namespace {

// Releases, media and tracks beyond these are not read: no disc has them.
constexpr qsizetype kMaxReleases = 500;
constexpr qsizetype kMaxMedia = 100;
constexpr qsizetype kMaxTracks = 200;

// Each credit part adds its shown name, or the artist's own name when the part has none, then its
// join phrase; parts {"A", " & "} and {"B", ""} give "A & B". A value that is not an array gives
// an empty text, and trimming drops blanks left by a final join phrase.
QString joinedCredit(const QJsonValue& credit) {
    QString text;
    for (const QJsonValue& part : credit.toArray()) {
        const QJsonObject name = part.toObject();
        const QString shown = name.value(QLatin1String("name")).toString();
        text += shown.isEmpty() ? name.value(QLatin1String("artist")).toObject().value(QLatin1String("name")).toString() : shown;
        text += name.value(QLatin1String("joinphrase")).toString();
    }
    return text.trimmed();
}

MusicBrainzTrack trackOf(const QJsonObject& json, const QString& releaseArtist) {
    MusicBrainzTrack track;
    const QJsonObject recording = json.value(QLatin1String("recording")).toObject();
    // The track's own title wins; the recording's title is used only when the track has no "title"
    // string.
    track.title = json.value(QLatin1String("title")).toString(recording.value(QLatin1String("title")).toString());
    track.artist = joinedCredit(json.value(QLatin1String("artist-credit")));
    // Artist falls back from the track's credit to the recording's credit to the release's artist.
    if (track.artist.isEmpty()) track.artist = joinedCredit(recording.value(QLatin1String("artist-credit")));
    if (track.artist.isEmpty()) track.artist = releaseArtist;
    QJsonValue length = json.value(QLatin1String("length"));
    if (!length.isDouble()) length = recording.value(QLatin1String("length"));
    // Only a number in [0, 1e9) milliseconds is taken, which also keeps the int conversion in
    // range; otherwise lengthMs keeps -1.
    if (length.isDouble() && length.toDouble() >= 0 && length.toDouble() < 1e9) track.lengthMs = int(length.toDouble());
    return track;
}

MusicBrainzRelease releaseOf(const QJsonObject& json) {
    MusicBrainzRelease release;
    release.id = json.value(QLatin1String("id")).toString();
    release.title = json.value(QLatin1String("title")).toString();
    release.artist = joinedCredit(json.value(QLatin1String("artist-credit")));
    release.date = json.value(QLatin1String("date")).toString();
    release.country = json.value(QLatin1String("country")).toString();
    for (const QJsonValue& mediumValue : json.value(QLatin1String("media")).toArray()) {
        // Media beyond the cap are dropped, not reported.
        if (release.media.size() == kMaxMedia) break;
        const QJsonObject mediumJson = mediumValue.toObject();
        MusicBrainzMedium medium;
        medium.position = mediumJson.value(QLatin1String("position")).toInt();
        medium.format = mediumJson.value(QLatin1String("format")).toString();
        // Disc ids are collected so mediumOf can match the looked-up disc first.
        for (const QJsonValue& disc : mediumJson.value(QLatin1String("discs")).toArray())
            medium.discIds.append(disc.toObject().value(QLatin1String("id")).toString());
        for (const QJsonValue& track : mediumJson.value(QLatin1String("tracks")).toArray()) {
            if (medium.tracks.size() == kMaxTracks) break;
            medium.tracks.append(trackOf(track.toObject(), release.artist));
        }
        release.media.append(medium);
    }
    return release;
}

}  // namespace

QString MusicBrainzRelease::caption() const {
    QStringList details;
    // Empty details are skipped, and the format comes from the first medium only; date "1999", no
    // country and format "CD" give "A / T (1999, CD)".
    for (const QString& detail : {date, country, media.isEmpty() ? QString() : media.first().format})
        if (!detail.isEmpty()) details.append(detail);
    const QString main = artist + QStringLiteral(" / ") + title;
    return details.isEmpty() ? main : QStringLiteral("%1 (%2)").arg(main, details.join(QStringLiteral(", ")));
}

// Three passes, in order: a medium listing the disc id, then the first medium with exactly
// trackCount tracks, else the first medium. The result is null only when the release has no media.
const MusicBrainzMedium* MusicBrainzRelease::mediumOf(const QString& discId, int trackCount) const {
    for (const MusicBrainzMedium& medium : media)
        if (medium.discIds.contains(discId)) return &medium;
    for (const MusicBrainzMedium& medium : media)
        if (medium.tracks.size() == trackCount) return &medium;
    return media.isEmpty() ? nullptr : &media.first();
}

std::optional<QList<MusicBrainzRelease>> parseMusicBrainzReleases(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Malformed JSON or a non-object top level gives no result, unlike a valid answer with no
    // releases, which gives an empty list.
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonValue releases = document.object().value(QLatin1String("releases"));
    if (!releases.isArray()) return std::nullopt;
    QList<MusicBrainzRelease> read;
    for (const QJsonValue& release : releases.toArray()) {
        if (read.size() == kMaxReleases) break;
        // Entries that are not objects are skipped and do not count toward the cap.
        if (release.isObject()) read.append(releaseOf(release.toObject()));
    }
    return read;
}

void fillAlbum(const MusicBrainzRelease& release, const MusicBrainzMedium& medium, TAlbumInfo& album) {
    // The album is built apart and handed to album.assign only once complete.
    TAlbumInfo made;
    made.setTitle(release.title);
    made.setArtist(release.artist);
    for (const MusicBrainzTrack& track : medium.tracks) {
        TTrackInfo& added = made.tracks().add();
        added.setTitle(track.title);
        added.setArtist(track.artist);
        // Lengths are rounded to whole seconds (245300 ms gives 245 s). An unknown length (-1)
        // leaves the track's time unset.
        if (track.lengthMs >= 0) added.setTime(SecondsToTimeText(roundToInt(track.lengthMs / 1000.0)));
    }
    album.assign(made);
}

}  // namespace poremi
