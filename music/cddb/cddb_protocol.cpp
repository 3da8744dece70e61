/*
 * Builds CDDB command URLs and the xmcd submission body, and parses query and read answers. An
 * answer is decoded as strict UTF-8 and split into lines. The three-digit status on the first line
 * decides how the rest is read, and a multi-line body ends at a line holding only ".". Values are
 * backslash-escaped on the way out and unescaped on the way in. A long value is split over
 * repeated KEY= lines, and the reader joins it back by appending values of the same key in order.
 */
#include "music/cddb/cddb_protocol.h"

#include "music/album_info.h"

#include <QtCore/QStringConverter>
#include <map>

namespace poremi {
namespace {

// Track numbers of an entry run from 0 to 98; a bigger one is no disc.
constexpr int kMaxTracks = 99;
// An xmcd line holds at most this many bytes; longer values continue on further lines.
constexpr int kMaxLineBytes = 256;

QString brokenAnswer() { return QStringLiteral("CDDBの応答が正しくありません"); }

// Answer lines without their line ends; false when the bytes are not UTF-8.
bool answerLines(const QByteArray& answer, QStringList& lines) {
    // A stateless decoder judges this buffer alone; any invalid byte makes the whole answer broken
    // rather than replaced.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(answer);
    if (decode.hasError()) return false;
    // Splitting on LF and then chopping a trailing CR accepts both LF and CRLF line ends.
    lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return true;
}

// The three digits that start a status line, followed by its end or a blank; −1 otherwise.
int statusOf(const QString& line) {
    // For example, "200 rock x y" and "200" give 200, while "2000" and "20x" give -1.
    if (line.size() < 3 || (line.size() > 3 && line.at(3) != QLatin1Char(' '))) return -1;
    int code = 0;
    for (qsizetype i = 0; i < 3; ++i) {
        if (line.at(i) < QLatin1Char('0') || line.at(i) > QLatin1Char('9')) return -1;
        code = code * 10 + line.at(i).digitValue();
    }
    return code;
}

// The lines after the status line up to the "." that ends them; false when it never comes.
bool bodyLines(const QStringList& lines, QStringList& body) {
    // Starts at 1 to skip the status line.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i] == QLatin1String(".")) return true;
        body.append(lines[i]);
    }
    return false;
}

// "categ discid title" of a match line.
bool parseMatch(const QString& line, CddbMatch& match) {
    // Only the first two blanks split the line, so the title keeps its own blanks: "rock 0a0b0c0d
    // A / B" gives category rock, id 0a0b0c0d and title "A / B".
    const qsizetype first = line.indexOf(QLatin1Char(' '));
    const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(' '), first + 1);
    if (second < 0) return false;
    match.category = line.left(first);
    match.discId = line.mid(first + 1, second - first - 1);
    match.title = line.mid(second + 1);
    // A leading blank or two blanks in a row leave the category or id empty, and that is no match.
    return !match.category.isEmpty() && !match.discId.isEmpty();
}

QString unescaped(const QString& value) {
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A lone backslash at the very end is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            text.append(c);
            continue;
        }
        // \n and \t become the control characters; any other escaped character stands for itself,
        // so two backslashes give one.
        const QChar next = value.at(++i);
        text.append(next == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : next == QLatin1Char('t') ? QChar(QLatin1Char('\t')) : next);
    }
    return text;
}

QString escaped(const QString& value) {
    QString text = value;
    // Backslashes are doubled first so that the ones added for \n and \t are not doubled again; CR
    // has no escape and is dropped.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    text.remove(QLatin1Char('\r'));
    return text;
}

// "Artist / Title" split at its first " / "; without one, both are the whole text.
std::pair<QString, QString> artistAndTitle(const QString& text) {
    // For example, "Artist / Album / Live" gives "Artist" and "Album / Live".
    const qsizetype slash = text.indexOf(QLatin1String(" / "));
    if (slash < 0) return {text, text};
    return {text.left(slash), text.mid(slash + 3)};
}

// One "KEY=value" line, continued on further lines when the value is long: no line over the
// limit, and no character cut in two.
void appendEntryLine(QByteArray& entry, const QString& key, const QString& value) {
    const QByteArray prefix = key.toUtf8() + '=';
    QByteArray rest = escaped(value).toUtf8();
    // do-while, so an empty value still writes one bare "KEY=" line, as DYEAR, EXTD and PLAYORDER
    // do.
    do {
        // The value bytes per line are the limit minus the prefix: for "TTITLE12=" (9 bytes), 247.
        qsizetype take = std::min<qsizetype>(rest.size(), kMaxLineBytes - prefix.size());
        // A UTF-8 continuation byte must stay with its lead byte; a backslash with its letter.
        while (take < rest.size() && take > 0 && (quint8(rest[take]) & 0xC0) == 0x80) --take;
        // An odd run of backslashes just before the cut means the last one starts an escape whose
        // letter lies past the cut, so it moves to the next line; an even run is complete pairs
        // and stays.
        if (take > 0 && take < rest.size() && rest[take - 1] == '\\') {
            qsizetype slashes = 0;
            while (slashes < take && rest[take - 1 - slashes] == '\\') ++slashes;
            if (slashes % 2 == 1) --take;
        }
        entry += prefix + rest.left(take) + '\n';
        rest.remove(0, take);
    } while (!rest.isEmpty());
}

QString encodedWords(const QString& text) {
    QStringList words;
    // Each blank-separated word is percent-encoded and the words are joined with '+'; runs of
    // blanks collapse to one separator.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.append(QString::fromLatin1(QUrl::toPercentEncoding(word)));
    return words.join(QLatin1Char('+'));
}

}  // namespace

CddbHello CddbHello::fromMailAddress(const QString& address, const QString& version) {
    CddbHello hello;
    hello.version = version;
    const QString trimmed = address.trimmed();
    const qsizetype at = trimmed.indexOf(QLatin1Char('@'));
    hello.user = at > 0 ? trimmed.left(at) : trimmed;
    hello.host = at > 0 ? trimmed.mid(at + 1) : QStringLiteral("localhost");
    if (hello.user.isEmpty()) hello.user = QStringLiteral("anonymous");
    return hello;
}

QUrl cddbCommandUrl(const QUrl& server, const QString& command, const CddbHello& hello) {
    QUrl url = server;
    const QString helloWords = QStringList{hello.user, hello.host, hello.program, hello.version}.join(QLatin1Char(' '));
    // The command and the hello are each turned into '+'-joined, percent-encoded words by
    // encodedWords.
    url.setQuery(QStringLiteral("cmd=%1&hello=%2&proto=6").arg(encodedWords(command), encodedWords(helloWords)),
                 QUrl::StrictMode);
    return url;
}

QString cddbQueryCommand(const CddbDisc& disc) {
    // The track count comes from the offsets list. For a three-track disc: "cddb query <id> 3 <o1>
    // <o2> <o3> <seconds>".
    QStringList words{QStringLiteral("cddb"), QStringLiteral("query"), disc.discId, QString::number(disc.trackOffsets.size())};
    for (const int offset : disc.trackOffsets) words.append(QString::number(offset));
    words.append(QString::number(disc.seconds));
    return words.join(QLatin1Char(' '));
}

QString cddbReadCommand(const CddbMatch& match) {
    return QStringLiteral("cddb read %1 %2").arg(match.category, match.discId);
}

CddbQueryAnswer parseCddbQuery(const QByteArray& answer) {
    CddbQueryAnswer result;
    QStringList lines;
    // An empty body still splits into one empty line; statusOf gives -1 for it, and it ends as
    // broken below.
    if (!answerLines(answer, lines) || lines.isEmpty()) {
        result.reason = brokenAnswer();
        return result;
    }
    const int status = statusOf(lines.first());
    if (status == 200) {
        CddbMatch match;
        // The match follows the code and a blank on the same line, hence mid(4); a bare "200"
        // fails here and falls through to broken.
        if (parseMatch(lines.first().mid(4), match)) {
            result.kind = CddbQueryAnswer::Kind::Exact;
            result.matches.append(match);
            return result;
        }
    } else if (status == 210 || status == 211) {
        QStringList body;
        // One bad line or a missing "." spoils the whole list: whole turns false and the matches
        // are dropped, so a partial list is never returned.
        bool whole = bodyLines(lines, body);
        for (const QString& line : body) {
            CddbMatch match;
            whole = whole && parseMatch(line, match);
            result.matches.append(match);
        }
        if (whole && !result.matches.isEmpty()) {
            // A list of one counts as exact, so the lookup reads it without asking the user.
            result.kind = result.matches.size() == 1 ? CddbQueryAnswer::Kind::Exact : CddbQueryAnswer::Kind::Several;
            return result;
        }
        result.matches.clear();
    } else if (status == 202) {
        result.kind = CddbQueryAnswer::Kind::None;
        return result;
    } else if (status >= 400 && status < 600) {
        // For 4xx and 5xx, the server's first line, cut to 80 characters, becomes the reason.
        result.reason = QStringLiteral("CDDBのエラー: %1").arg(lines.first().left(80));
        return result;
    }
    result.reason = brokenAnswer();
    return result;
}

bool parseCddbRead(const QByteArray& answer, TAlbumInfo& album, CddbEntry& entry, QString& reason) {
    // Set up front so that every early false carries it; it is cleared only on success, and album
    // and entry change only then.
    reason = brokenAnswer();
    QStringList lines, body;
    if (!answerLines(answer, lines) || lines.isEmpty() || statusOf(lines.first()) != 210 || !bodyLines(lines, body))
        return false;
    QString discTitle, year, genre;
    std::map<int, QString> titles;
    for (const QString& line : body) {
        // Comment lines are skipped, and so is any line without '='.
        if (line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1);
        if (key == QLatin1String("DTITLE")) {
            // Values are appended raw, so a value split over several lines of the same key joins
            // back before it is unescaped.
            discTitle += value;
        } else if (key == QLatin1String("DYEAR")) {
            year += value;
        } else if (key == QLatin1String("DGENRE")) {
            genre += value;
        } else if (key.startsWith(QLatin1String("TTITLE"))) {
            bool ok = false;
            const int track = key.mid(6).toInt(&ok);
            // A bad or out-of-range number rejects the whole entry, for example TTITLE99 or
            // TTITLEx.
            if (!ok || track < 0 || track >= kMaxTracks) return false;
            titles[track] += value;
        }
    }
    if (titles.empty()) return false;
    // Without " / ", both the artist and the title are the whole DTITLE.
    const auto [artist, title] = artistAndTitle(unescaped(discTitle));
    TAlbumInfo read;
    read.setTitle(title.trimmed());
    read.setArtist(artist.trimmed());
    // Only when the disc artist starts with "various", in any case, can a track line "Artist /
    // Title" carry its own artist; otherwise a " / " stays in the track title.
    const bool various = read.artist().startsWith(QLatin1String("various"), Qt::CaseInsensitive);
    // The count is the highest track number plus one, and gaps become untitled tracks: TTITLE0 and
    // TTITLE2 give three tracks, the middle one empty.
    const int count = titles.rbegin()->first + 1;
    for (int i = 0; i < count; ++i) {
        TTrackInfo& track = read.tracks().add();
        const auto found = titles.find(i);
        const QString text = found == titles.end() ? QString() : unescaped(found->second).trimmed();
        if (various && text.contains(QLatin1String(" / "))) {
            const auto [trackArtist, trackTitle] = artistAndTitle(text);
            track.setArtist(trackArtist.trimmed());
            track.setTitle(trackTitle.trimmed());
        } else {
            track.setArtist(read.artist());
            track.setTitle(text);
        }
    }
    album.assign(read);
    entry.year = unescaped(year).trimmed();
    entry.genre = unescaped(genre).trimmed();
    reason.clear();
    return true;
}

QByteArray cddbSubmitEntry(const TAlbumInfo& album, const CddbDisc& disc, const QString& genre, const QString& version) {
    // The header comments carry the table of contents: one "#\t" line per offset, then the disc
    // length in seconds.
    QByteArray entry = "# xmcd\n#\n# Track frame offsets:\n";
    for (const int offset : disc.trackOffsets) entry += "#\t" + QByteArray::number(offset) + '\n';
    entry += "#\n# Disc length: " + QByteArray::number(disc.seconds) + " seconds\n#\n# Revision: 0\n";
    entry += "# Submitted via: Poremi " + version.toUtf8() + "\n#\n";
    appendEntryLine(entry, QStringLiteral("DISCID"), disc.discId);
    appendEntryLine(entry, QStringLiteral("DTITLE"), album.artist() + QStringLiteral(" / ") + album.title());
    appendEntryLine(entry, QStringLiteral("DYEAR"), QString());
    appendEntryLine(entry, QStringLiteral("DGENRE"), genre);
    bool ownArtists = false;
    // If any one track's artist differs from the album's, every track line carries "Artist /
    // Title", not only the differing ones.
    for (qsizetype i = 0; i < album.tracks().count(); ++i) ownArtists = ownArtists || album.tracks()[i].artist() != album.artist();
    for (qsizetype i = 0; i < album.tracks().count(); ++i) {
        const TTrackInfo& track = album.tracks()[i];
        const QString title = ownArtists ? track.artist() + QStringLiteral(" / ") + track.title() : track.title();
        // TTITLE numbers start at 0, while the dialog lists tracks from 1.
        appendEntryLine(entry, QStringLiteral("TTITLE%1").arg(i), title);
    }
    // EXTD, one EXTT per track, and PLAYORDER are always written empty.
    appendEntryLine(entry, QStringLiteral("EXTD"), QString());
    for (qsizetype i = 0; i < album.tracks().count(); ++i) appendEntryLine(entry, QStringLiteral("EXTT%1").arg(i), QString());
    appendEntryLine(entry, QStringLiteral("PLAYORDER"), QString());
    return entry;
}

}  // namespace poremi
