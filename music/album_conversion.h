#pragma once
// Between the two music models (a source's tracks in seconds, the album's tracks with their
// time as text), and an album as lines of text for a label's track list.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>

namespace poremi {

class TAlbumInfo;
class TMusicInfo;

// "m:ss", minutes not limited (4530 gives "75:30"); empty for 0 or less.
QString SecondsToTimeText(int seconds);
// Tracks without a time take the length (seconds) of the same position, where there is one: the
// disc knows the lengths a database entry leaves out.
void fillMissingTimes(TAlbumInfo& album, const QList<int>& trackSeconds);
// Minutes before the first ":" (found at the second character or later) and seconds after it,
// each 0 when not a number; 0 without such a ":". Never fails.
int TimeTextToSeconds(const QString& text);

// Fills an empty album title or artist from the source and appends the source's tracks after
// the album's own.
void MusicInfoToAlbum(const TMusicInfo& source, TAlbumInfo& album);
// Sets the title and artist and appends one record per track of the album.
void AlbumToMusicInfo(const TAlbumInfo& album, TMusicInfo& target);

// Options of the track-list text.
struct TASOptRec {
    enum Item : std::uint8_t {
        AlbumTitleLine = 0x01,
        AlbumArtistLine = 0x02,
        NumberColumn = 0x04,
        TitleColumn = 0x08,
        ArtistColumn = 0x10,
        TimeColumn = 0x20,
        AlbumColumn = 0x40,
    };
    std::uint8_t items = 0;
    QString separator;
    int order = 0;  // 0 … 5, a row of the column orders
};

// Every item, one blank as separator, order 0.
TASOptRec InitTextLineOptions();

// The album's title and artist lines (when chosen), then one line per track with the chosen
// columns in the chosen order; the number column ("1.") is never followed by the separator.
QStringList AlbumToTextLines(const TAlbumInfo& album, const TASOptRec& options);

}  // namespace poremi
