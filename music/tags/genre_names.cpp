/*
 * Turns ID3 genre numbers and genre-frame values into readable names. id3v1GenreName looks a
 * number up in the 80 standard names, then in the 46 Winamp names. genreText runs each non-empty
 * value through oneValue, which replaces a bare number, or each parenthesised part via
 * parenthesised. The results are joined with " / ".
 */
#include "music/tags/genre_names.h"

#include <array>

namespace poremi {
namespace {

// The index is the ID3v1 genre number: 0 is "Blues", 79 is "Hard Rock".
constexpr std::array<const char*, 80> kId3v1Genres = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz", "Metal",
    "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial",
    "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop", "Vocal",
    "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental", "Acid", "House", "Game", "Sound Clip",
    "Gospel", "Noise", "AlternRock", "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop",
    "Instrumental Rock", "Ethnic", "Gothic", "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk",
    "Eurodance", "Dream", "Southern Rock", "Comedy", "Cult", "Gangsta", "Top 40", "Christian Rap", "Pop/Funk",
    "Jungle", "Native American", "Cabaret", "New Wave", "Psychadelic", "Rave", "Showtunes", "Trailer", "Lo-Fi",
    "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock & Roll", "Hard Rock"};

// Index 0 here is genre number 80.
constexpr std::array<const char*, 46> kWinampGenres = {
    "Folk", "Folk/Rock", "National Folk", "Swing", "Fusion", "Bebop", "Latin", "Revival", "Celtic",
    "Bluegrass", "Avantgarde", "Gothic Rock", "Progressive Rock", "Psychedelic Rock", "Symphonic Rock",
    "Slow Rock", "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson", "Opera",
    "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus", "Porn Groove", "Satire", "Slow Jam", "Club",
    "Tango", "Samba", "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul", "Freestyle", "Duet", "Punk Rock",
    "Drum Solo", "A Cappella", "Euro-House", "Dance Hall"};

bool isNumber(const QString& text) {
    // Only unsigned digits count, and at most nine of them, so toInt cannot overflow: 999999999
    // fits in an int.
    if (text.isEmpty() || text.size() > 9) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The text inside one pair of parentheses.
QString parenthesised(const QString& inside) {
    if (isNumber(inside)) return id3v1GenreName(inside.toInt());
    if (inside == QLatin1String("RX")) return QStringLiteral("Remix");
    if (inside == QLatin1String("CR")) return QStringLiteral("Cover");
    // Any other text is kept with its parentheses, so "(Live)" stays "(Live)".
    return u'(' + inside + u')';
}

QString oneValue(const QString& value) {
    if (isNumber(value)) return id3v1GenreName(value.toInt());
    QString text;
    qsizetype i = 0;
    while (i < value.size()) {
        // Only a "(" with a later ")" starts a group; an unmatched "(" is copied as a plain
        // character.
        const qsizetype close = value[i] == u'(' ? value.indexOf(u')', i + 1) : -1;
        if (close < 0) {
            text += value[i++];
        } else if (value.mid(i, 2) == QLatin1String("((")) {
            // Copies from the second "(" through the close, so "((Live)" becomes "(Live)".
            text += value.mid(i + 1, close - i);
            i = close + 1;
        } else {
            // "(9)(RX)" becomes "MetalRemix"; text after a group is appended as is.
            text += parenthesised(value.mid(i + 1, close - i - 1));
            i = close + 1;
        }
    }
    return text;
}

}  // namespace

QString id3v1GenreName(int number) {
    if (number >= 0 && number < int(kId3v1Genres.size())) return QString::fromLatin1(kId3v1Genres[std::size_t(number)]);
    // 80 maps to "Folk(WINAMP)" and 125 to "Dance Hall(WINAMP)"; negatives and numbers above 125
    // fall through to "Unknown(n)".
    const int winamp = number - int(kId3v1Genres.size());
    if (winamp >= 0 && winamp < int(kWinampGenres.size()))
        return QString::fromLatin1(kWinampGenres[std::size_t(winamp)]) + QStringLiteral("(WINAMP)");
    return QStringLiteral("Unknown(%1)").arg(number);
}

QString genreText(const QStringList& values) {
    QStringList texts;
    for (const QString& value : values)
        if (!value.isEmpty()) texts += oneValue(value);
    return texts.join(QStringLiteral(" / "));
}

}  // namespace poremi
