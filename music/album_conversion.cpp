/*
 * Converts between the source model, whose tracks carry lengths in seconds, and the album model,
 * whose tracks carry time text. It also renders an album as track-list lines. SecondsToTimeText
 * and TimeTextToSeconds carry the times across in both directions. The text lines take a row of
 * kColumnOrders for the column order and test one bit of the options' items for each column.
 */
#include "music/album_conversion.h"

#include "music/album_info.h"
#include "music/music_info.h"

#include <algorithm>
#include <array>

namespace poremi {
namespace {

enum Column { Number, Title, Artist, Time, Album };

// Rows 1 and 4 are the same: the stored order numbers keep all six.
constexpr std::array<std::array<Column, 5>, 6> kColumnOrders{{
    {Number, Title, Time, Artist, Album},
    {Number, Time, Title, Artist, Album},
    {Number, Title, Artist, Time, Album},
    {Number, Artist, Title, Time, Album},
    {Number, Time, Title, Artist, Album},
    {Number, Time, Artist, Title, Album},
}};

int leadingInteger(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

QString SecondsToTimeText(int seconds) {
    if (seconds <= 0) return {};
    // 4530 gives 75 and 30, so "75:30". 65 gives "1:05", because the seconds are padded to two
    // digits.
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void fillMissingTimes(TAlbumInfo& album, const QList<int>& trackSeconds) {
    // Stops at the shorter of the two lists, so surplus lengths or surplus tracks are left alone.
    for (qsizetype i = 0; i < album.tracks().count() && i < trackSeconds.size(); ++i) {
        TTrackInfo& track = album.tracks()[i];
        if (track.time().isEmpty()) track.setTime(SecondsToTimeText(trackSeconds[i]));
    }
}

int TimeTextToSeconds(const QString& text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // colon < 1 covers both a missing colon (−1) and a colon in first place, so ":30" gives 0.
    if (colon < 1) return 0;
    // "3:07" gives 3*60+7 = 187. "x:07" gives 0*60+7 = 7.
    return leadingInteger(text.left(colon)) * 60 + leadingInteger(text.mid(colon + 1));
}

void MusicInfoToAlbum(const TMusicInfo& source, TAlbumInfo& album) {
    if (album.title().isEmpty()) album.setTitle(source.title());
    if (album.artist().isEmpty()) album.setArtist(source.artist());
    for (qsizetype i = 0; i < source.count(); ++i) {
        const TMusicRec record = source.item(i);
        // Each source record adds a new track after those already in the album; existing tracks
        // are never matched or replaced.
        TTrackInfo& track = album.tracks().add();
        track.setTitle(record.title);
        track.setArtist(record.artist);
        track.setAlbum(record.album);
        track.setTime(SecondsToTimeText(record.length));
    }
}

void AlbumToMusicInfo(const TAlbumInfo& album, TMusicInfo& target) {
    target.setTitle(album.title());
    target.setArtist(album.artist());
    for (qsizetype i = 0; i < album.tracks().count(); ++i) {
        const TTrackInfo& track = album.tracks()[i];
        target.add({track.album(), track.title(), track.artist(), TimeTextToSeconds(track.time())});
    }
}

TASOptRec InitTextLineOptions() { return {0x7F, QStringLiteral(" "), 0}; }

QStringList AlbumToTextLines(const TAlbumInfo& album, const TASOptRec& options) {
    QStringList lines;
    if (options.items & TASOptRec::AlbumTitleLine) lines.append(album.title());
    if (options.items & TASOptRec::AlbumArtistLine) lines.append(album.artist());
    // An order outside 0 to 5 is clamped to the nearest row instead of indexing past the table.
    const auto& order = kColumnOrders[std::size_t(std::clamp(options.order, 0, 5))];
    for (qsizetype i = 0; i < album.tracks().count(); ++i) {
        const TTrackInfo& track = album.tracks()[i];
        const std::array<QString, 5> texts{QStringLiteral("%1.").arg(i + 1), track.title(), track.artist(),
                                           track.time(), track.album()};
        QString line;
        bool used = false;
        bool lastWasNumber = false;
        for (Column column : order) {
            // A column's bit is NumberColumn shifted by the column's enum value: Title (1) gives
            // 0x08 and Album (4) gives 0x40, matching the Item values.
            if (!(options.items & (TASOptRec::NumberColumn << column))) continue;
            // The separator goes before a column unless that column is the first used or follows
            // the number. With every item and order 0, a line reads "1.Title 3:07 Artist Album".
            if (used && !lastWasNumber) line += options.separator;
            line += texts[std::size_t(column)];
            used = true;
            lastWasNumber = column == Number;
        }
        lines.append(line);
    }
    return lines;
}

}  // namespace poremi
