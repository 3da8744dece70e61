/*
 * Looks a disc up in CDDB or MusicBrainz from the command line and prints the album found; the two
 * services share option parsing, disc reading, failure messages and album output. Each command
 * reads a disc that must have a table of contents, starts a lookup and waits in a local
 * QEventLoop. When there are several candidates, a handler either picks the --choose one or lists
 * them and cancels, giving exit code 3. A found album gets the disc's track lengths where it lacks
 * them and can be saved; a MusicBrainz album is saved with its release id.
 */
#include "app/cli/cd_source.h"
#include "app/cli/command_line.h"
#include "app/cli/commands.h"
#include "app/cli/print_document.h"
#include "app/module/cddb_settings.h"
#include "base/error.h"
#include "base/format.h"
#include "core/app_frame.h"
#include "core/network_settings.h"
#include "music/album_conversion.h"
#include "music/album_form.h"
#include "music/cd/disc_ids.h"
#include "music/cddb/cddb_lookup.h"
#include "music/musicbrainz/musicbrainz_lookup.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTextStream>

namespace poremi {
namespace {

// Several entries matched and none was chosen.
constexpr int kChoiceNeeded = 3;

struct LookupOptions {
    QString source;
    QUrl server;
    QString mailAddress;
    int choice = 0;  // from 1; 0 when none was given
    bool save = false;
};

LookupOptions parseOptions(const QStringList& arguments, DiscService service) {
    LookupOptions options;
    const CddbAccount account = SettingsCddb().account();
    // Both servers come from the one stored account, and the service picks which one is the
    // default.
    options.server = service == DiscService::Cddb ? account.server : account.musicBrainzServer;
    options.mailAddress = account.mailAddress;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--server")) {
            options.server = QUrl::fromUserInput(optionValue(arguments, i));
        } else if (argument == QLatin1String("--email") && service == DiscService::Cddb) {
            options.mailAddress = optionValue(arguments, i);
        } else if (argument == QLatin1String("--choose")) {
            options.choice = integerOption(argument, optionValue(arguments, i), 1, 99);
        } else if (argument == QLatin1String("--save")) {
            options.save = true;
        } else if (options.source.isEmpty() && !argument.startsWith(QLatin1String("--"))) {
            options.source = argument;
        } else {
            throw UsageError(format(QStringLiteral("オプション %s は使えません"), {argument}));
        }
    }
    return options;
}

CdDisc readDiscWithToc(const QString& source) {
    CdDisc cd = readDiscOf(source);
    // Both services identify the disc from its table of contents, so CD-TEXT alone is not enough.
    if (!cd.hasToc()) throw Exception(QStringLiteral("CD-ROMの情報が読み出せません。CDドライブを確認してください"));
    return cd;
}

QString lookupFailure(const QString& notFound, bool unanswered, const QString& reason) {
    const QString message = unanswered ? QStringLiteral("インターネットに接続できませんでした") : notFound;
    // With a reason, the message gets it in brackets, for example "message（timeout）"; without one,
    // the message stands alone.
    return reason.isEmpty() ? message : QStringLiteral("%1（%2）").arg(message, reason);
}

// The album found with the disc's lengths where it has none, as the album commands print it.
QString foundAlbumText(const TAlbumInfo& found, const CdToc& toc, QList<QPair<QString, QString>> extraLines, bool save,
                       const QString& releaseId = QString()) {
    TAlbumInfo album;
    album.assign(found);
    QList<int> trackSeconds;
    // Frames become whole seconds at 75 per second; 13500 frames gives 180.
    for (qsizetype i = 0; i < toc.tracks.size(); ++i) trackSeconds.append(toc.trackLength(i) / 75);
    fillMissingTimes(album, trackSeconds);
    // extraLines is taken by value, so the saved line is appended only to this copy.
    if (save) extraLines.append(saveToAlbumDatabase(album, releaseId));
    return albumFormText(album, extraLines);
}

}  // namespace

CddbDisc cddbDiscOf(const CdToc& toc) {
    CddbDisc disc;
    disc.discId = cddbDiscId(toc);
    for (const CdTocTrack& track : toc.tracks) disc.trackOffsets.append(track.start);
    // For example, a lead-out at frame 225000 gives 3000 seconds.
    disc.seconds = toc.leadOut / 75;
    return disc;
}

MusicBrainzDisc musicBrainzDiscOf(const CdToc& toc) {
    MusicBrainzDisc disc;
    disc.discId = musicBrainzDiscId(toc);
    disc.toc = musicBrainzToc(toc);
    // The audio tracks, as the id counts them: "first last lead-out …".
    const QStringList numbers = disc.toc.split(QLatin1Char(' '));
    // For a toc string "1 12 198765 …", the count is 12 - 1 + 1 = 12. With two or fewer numbers,
    // trackCount keeps its default.
    if (numbers.size() > 2) disc.trackCount = numbers[1].toInt() - numbers[0].toInt() + 1;
    return disc;
}

int runCddbLookupCommand(const QStringList& arguments) {
    const LookupOptions options = parseOptions(arguments, DiscService::Cddb);
    const CdDisc cd = readDiscWithToc(options.source);
    const std::unique_ptr<NetworkAccess> network = makeNetworkAccess();
    const QString version = FrameEnvironment::current().version.toString();
    CddbLookup lookup(*network, options.server, CddbHello::fromMailAddress(options.mailAddress, version));
    QTextStream out(stdout);
    bool listed = false;
    QEventLoop loop;
    QObject::connect(&lookup, &CddbLookup::finished, &loop, &QEventLoop::quit);
    // When --choose was given, the choice is passed on and the lookup goes on. Otherwise the
    // matches are printed and the lookup cancelled, so finished quits the loop.
    QObject::connect(&lookup, &CddbLookup::matchesFound, &lookup, [&](const QList<CddbMatch>& matches) {
        if (options.choice > 0) return lookup.choose(options.choice - 1);
        for (qsizetype i = 0; i < matches.size(); ++i)
            out << i + 1 << '\t' << matches[i].category << '\t' << matches[i].discId << '\t' << matches[i].title << '\n';
        listed = true;
        lookup.cancel();
    });
    lookup.start(cddbDiscOf(cd.toc));
    // start() may already have ended the lookup; exec() then would wait for a finished signal that
    // has already passed.
    if (lookup.outcome() == CddbLookup::Outcome::Running) loop.exec();
    // Checked before the outcome, because a lookup cancelled after listing is not Found but is not
    // a failure.
    if (listed) return kChoiceNeeded;
    if (lookup.outcome() != CddbLookup::Outcome::Found)
        throw Exception(lookupFailure(QStringLiteral("CDDBから情報を取得できませんでした"), lookup.unanswered(), lookup.reason()));
    // The CDDB album has no release id to store, so the default empty one is used.
    out << foundAlbumText(lookup.album(), cd.toc,
                          {{QStringLiteral("genre"), lookup.entry().genre},
                           {QStringLiteral("discid"), lookup.match().discId},
                           {QStringLiteral("source"), QStringLiteral("cddb")}},
                          options.save);
    return 0;
}

int runMusicBrainzLookupCommand(const QStringList& arguments) {
    const LookupOptions options = parseOptions(arguments, DiscService::MusicBrainz);
    const CdDisc cd = readDiscWithToc(options.source);
    const std::unique_ptr<NetworkAccess> network = makeNetworkAccess();
    MusicBrainzLookup lookup(*network, options.server);
    QTextStream out(stdout);
    bool listed = false;
    QEventLoop loop;
    QObject::connect(&lookup, &MusicBrainzLookup::finished, &loop, &QEventLoop::quit);
    QObject::connect(&lookup, &MusicBrainzLookup::releasesFound, &lookup, [&](const QList<MusicBrainzRelease>& releases) {
        // Printed as number, release id and caption, so a user can rerun with --choose N or pass
        // the id to --cover-art.
        if (options.choice > 0) return lookup.choose(options.choice - 1);
        for (qsizetype i = 0; i < releases.size(); ++i) out << i + 1 << '\t' << releases[i].id << '\t' << releases[i].caption() << '\n';
        listed = true;
        lookup.cancel();
    });
    // Kept in a variable because its discid is printed with the album after the lookup.
    const MusicBrainzDisc disc = musicBrainzDiscOf(cd.toc);
    lookup.start(disc);
    // As for CDDB, the loop is skipped when start() has already ended the lookup.
    if (lookup.outcome() == MusicBrainzLookup::Outcome::Running) loop.exec();
    if (listed) return kChoiceNeeded;
    if (lookup.outcome() != MusicBrainzLookup::Outcome::Found)
        throw Exception(lookupFailure(QStringLiteral("MusicBrainzから情報を取得できませんでした"), lookup.unanswered(), lookup.reason()));
    // The release id is printed as its own line and also passed to the save, so --album can show
    // it later.
    out << foundAlbumText(lookup.album(), cd.toc,
                          {{QStringLiteral("release"), lookup.releaseId()},
                           {QStringLiteral("discid"), disc.discId},
                           {QStringLiteral("source"), QStringLiteral("musicbrainz")}},
                          options.save, lookup.releaseId());
    return 0;
}

}  // namespace poremi
