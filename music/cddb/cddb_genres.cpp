/*
 * Builds the CDDB categories once, each with the DGENRE names filed under it, and hands out a
 * reference to that fixed table; the submit dialog makes each category a submenu and each genre an
 * action that sets both the category and the genre text.
 */
#include "music/cddb/cddb_genres.h"

namespace poremi {

const QList<CddbCategory>& cddbCategories() {
    // A function-local static is built on the first call only, so the returned reference stays
    // valid for the program's life; the order here is the order of the genre menu.
    static const QList<CddbCategory> categories{
        {QStringLiteral("blues"), {"Blues", "Acoustic Blues", "Chicago Blues", "Delta Blues", "Electric Blues", "Rhythm & Blues"}},
        {QStringLiteral("classical"), {"Classical", "Baroque", "Chamber Music", "Choral", "Opera", "Orchestral", "Piano", "Symphony"}},
        {QStringLiteral("country"), {"Country", "Bluegrass", "Country & Western", "Honky Tonk"}},
        {QStringLiteral("data"), {"Data", "CD-ROM", "Enhanced CD"}},
        {QStringLiteral("folk"), {"Folk", "Celtic", "Folk-Rock", "Singer-Songwriter", "Traditional", "World"}},
        {QStringLiteral("jazz"), {"Jazz", "Bebop", "Big Band", "Fusion", "Latin Jazz", "Smooth Jazz", "Swing", "Vocal Jazz"}},
        {QStringLiteral("misc"), {"Misc", "Anime", "Children's", "Comedy", "Game", "J-Pop", "Spoken Word", "Other"}},
        {QStringLiteral("newage"), {"New Age", "Ambient", "Easy Listening", "Healing", "Meditative"}},
        {QStringLiteral("reggae"), {"Reggae", "Dancehall", "Dub", "Ska"}},
        {QStringLiteral("rock"), {"Rock", "Alternative", "Dance", "Electronic", "Hard Rock", "Hip-Hop", "J-Rock", "Metal", "Pop",
                                  "Progressive Rock", "Punk", "R&B", "Soul"}},
        {QStringLiteral("soundtrack"), {"Soundtrack", "Game Soundtrack", "Musical", "Score", "TV"}},
    };
    return categories;
}

}  // namespace poremi
