#pragma once
// What a CDDB lookup sends and what it reads back: the CDDB protocol over HTTP at level 6
// (UTF-8), its query and read answers, and the xmcd entry that a submission posts.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

namespace poremi {

class TAlbumInfo;

// A disc as CDDB knows it: its id and table of contents.
struct CddbDisc {
    QString discId;           // eight hexadecimal digits
    QList<int> trackOffsets;  // each track's start in frames from the disc's start (lead-in included)
    int seconds = 0;          // the disc's length
};

// Who asks: the "hello" of every command, from the registered e-mail address.
struct CddbHello {
    QString user;
    QString host;
    QString program = QStringLiteral("Poremi");
    QString version;

    // "name@host" gives the user and host parts; anything else the address as the user.
    static CddbHello fromMailAddress(const QString& address, const QString& version);
};

struct CddbMatch {
    QString category;
    QString discId;
    QString title;  // "Artist / Title"
};

struct CddbQueryAnswer {
    enum class Kind { Exact, Several, None, Failed };
    Kind kind = Kind::Failed;
    QList<CddbMatch> matches;
    QString reason;  // why it failed, for the status line
};

// A read entry: the album (times empty, the disc has them), the year and genre as written.
struct CddbEntry {
    QString year;
    QString genre;
};

// The address of one command on the server's cddb.cgi.
QUrl cddbCommandUrl(const QUrl& server, const QString& command, const CddbHello& hello);
QString cddbQueryCommand(const CddbDisc& disc);
QString cddbReadCommand(const CddbMatch& match);

// The answer to a query: 200 one match, 210 exact matches and 211 inexact ones as a list (a
// single listed match counts as one), 202 none; anything else failed.
CddbQueryAnswer parseCddbQuery(const QByteArray& answer);
// Fills the album from the answer to a read; false with the reason when it is no whole entry.
bool parseCddbRead(const QByteArray& answer, TAlbumInfo& album, CddbEntry& entry, QString& reason);

// The xmcd entry of an album for a submission: every track's artist only when one differs
// from the album's ("Artist / Title" lines then).
QByteArray cddbSubmitEntry(const TAlbumInfo& album, const CddbDisc& disc, const QString& genre, const QString& version);

}  // namespace poremi
