/*
 * Produces the album's text form by plain concatenation. The header lines and the track lines both
 * pass their values through albumFormField, and that is what keeps each record on its own line.
 */
#include "music/album_form.h"

#include "music/album_info.h"

#include <QtCore/QRegularExpression>

namespace poremi {
namespace {

QString keyLine(const QString& key, const QString& value) { return key + QStringLiteral(": ") + albumFormField(value) + '\n'; }

}  // namespace

QString albumFormField(QString value) {
    // CR LF is matched before the single characters, so the pair becomes one blank: "a\r\nb\tc"
    // gives "a b c".
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|[\\t\\r\\n]"));
    return value.replace(breaks, QStringLiteral(" "));
}

QString albumFormText(const TAlbumInfo& album, const QList<QPair<QString, QString>>& extraLines) {
    QString text = keyLine(QStringLiteral("title"), album.title()) + keyLine(QStringLiteral("artist"), album.artist()) +
                   keyLine(QStringLiteral("tracks"), QString::number(album.trackCount()));
    for (qsizetype i = 0; i < album.tracks().count(); ++i) {
        const TTrackInfo& track = album.tracks()[i];
        text += QString::number(i + 1) + '\t' + albumFormField(track.title()) + '\t' + albumFormField(track.artist()) + '\t' +
                albumFormField(track.time()) + '\t' + albumFormField(track.album()) + '\n';
    }
    // Extra keys are written as given; only their values are flattened.
    for (const auto& [key, value] : extraLines) text += keyLine(key, value);
    return text;
}

}  // namespace poremi
