/*
 * Looks a disc up on a CDDB server from the command line and prints the album found. The CDDB
 * settings supply the defaults, and the arguments override them. The disc is read through
 * readDiscOf and must have a table of contents. The lookup runs inside a local QEventLoop. When
 * several matches come back, the handler either takes the --choose one or lists them and cancels,
 * which ends the command with exit code 3.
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
    // The user gives 1 to 99 through --choose; the handler subtracts 1 to get the index of the
    // match.
    int choice = 0;  // from 1; 0 when none was given
    bool save = false;
};

LookupOptions parseOptions(const QStringList& arguments) {
    LookupOptions options;
    // Server and mail address start from the stored account, so --server and --email only override
    // them for this run.
    const CddbAccount account = SettingsCddb().account();
    options.server = account.server;
    options.mailAddress = account.mailAddress;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--server")) {
            options.server = QUrl::fromUserInput(optionValue(arguments, i));
        } else if (argument == QLatin1String("--email")) {
            options.mailAddress = optionValue(arguments, i);
        } else if (argument == QLatin1String("--choose")) {
            // optionValue takes the next argument, and integerOption holds it to 1..99.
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

CddbDisc cddbDiscOf(const CdToc& toc) {
    CddbDisc disc;
    disc.discId = cddbDiscId(toc);
    for (const CdTocTrack& track : toc.tracks) disc.trackOffsets.append(track.start);
    // A CD has 75 frames per second, so a lead-out at frame 225000 gives 3000 seconds; integer
    // division drops any part second.
    disc.seconds = toc.leadOut / 75;
    return disc;
}

}  // namespace

int runCddbLookupCommand(const QStringList& arguments) {
    const LookupOptions options = parseOptions(arguments);
    const CdDisc cd = readDiscOf(options.source);
    if (!cd.hasToc()) throw Exception(QStringLiteral("CD-ROMの情報が読み出せません。CDドライブを確認してください"));
    const std::unique_ptr<NetworkAccess> network = makeNetworkAccess();
    const QString version = FrameEnvironment::current().version.toString();
    CddbLookup lookup(*network, options.server, CddbHello::fromMailAddress(options.mailAddress, version));
    QTextStream out(stdout);
    bool listed = false;
    QEventLoop loop;
    QObject::connect(&lookup, &CddbLookup::finished, &loop, &QEventLoop::quit);
    // When --choose was given the choice is passed on and the lookup goes on. Otherwise the
    // matches are printed as number, category, disc id and title, and the lookup is cancelled so
    // finished quits the loop.
    QObject::connect(&lookup, &CddbLookup::matchesFound, &lookup, [&](const QList<CddbMatch>& matches) {
        if (options.choice > 0) return lookup.choose(options.choice - 1);
        for (qsizetype i = 0; i < matches.size(); ++i)
            out << i + 1 << '\t' << matches[i].category << '\t' << matches[i].discId << '\t' << matches[i].title << '\n';
        listed = true;
        lookup.cancel();
    });
    lookup.start(cddbDiscOf(cd.toc));
    // start() may already have ended the lookup; exec() is skipped then, so the loop never waits
    // for a finished signal that has already passed.
    if (lookup.outcome() == CddbLookup::Outcome::Running) loop.exec();
    // Listing wins over the outcome check, since the cancelled lookup is not Found but is not a
    // failure either.
    if (listed) return kChoiceNeeded;
    if (lookup.outcome() != CddbLookup::Outcome::Found) {
        // An unanswered server is reported as a connection failure, anything else as no
        // information found, and a reason is appended in brackets when the lookup gives one.
        const QString message = lookup.unanswered() ? QStringLiteral("インターネットに接続できませんでした")
                                                    : QStringLiteral("CDDBから情報を取得できませんでした");
        throw Exception(lookup.reason().isEmpty() ? message : QStringLiteral("%1（%2）").arg(message, lookup.reason()));
    }
    TAlbumInfo album;
    album.assign(lookup.album());
    QList<int> trackSeconds;
    // Each track's length in frames becomes whole seconds; for example, 13500 frames is 180 s.
    // fillMissingTimes then uses these for tracks the entry left without a time.
    for (qsizetype i = 0; i < cd.toc.tracks.size(); ++i) trackSeconds.append(cd.toc.trackLength(i) / 75);
    fillMissingTimes(album, trackSeconds);
    QList<QPair<QString, QString>> extraLines{{QStringLiteral("genre"), lookup.entry().genre},
                                              {QStringLiteral("discid"), lookup.match().discId},
                                              {QStringLiteral("source"), QStringLiteral("cddb")}};
    if (options.save) extraLines.append(saveToAlbumDatabase(album));
    out << albumFormText(album, extraLines);
    return 0;
}

}  // namespace poremi
