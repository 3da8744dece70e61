/*
 * Updates the system papers from the command line. It reads an optional descriptor URL and
 * --check, falling back to the setting and then to the built-in URL. It checks the release on
 * offer through a PaperUpdateDownload and, unless only checking, downloads the file and merges its
 * papers into the user's database. Each network step is waited for in a local event loop, so the
 * command blocks until that step ends.
 */
#include "app/cli/commands.h"
#include "app/cli/print_document.h"
#include "app/cli/user_paper_database.h"
#include "base/error.h"
#include "core/network_settings.h"
#include "core/settings.h"
#include "paper/database/paper_database_startup.h"
#include "paper/update/paper_update_download.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTextStream>

namespace poremi {
namespace {

const QString kFetchFailed = QStringLiteral("アップデートファイルの取得に失敗しました");

// Runs one step of the download to its end.
bool finished(PaperUpdateDownload& download, void (PaperUpdateDownload::*finishedSignal)(bool), const std::function<void()>& start) {
    // The loop runs until the given finished signal arrives, and ok keeps the flag that signal
    // carried.
    QEventLoop loop;
    bool ok = false;
    QObject::connect(&download, finishedSignal, &loop, [&](bool done) {
        ok = done;
        loop.quit();
    });
    start();
    loop.exec();
    return ok;
}

}  // namespace

int runUpdatePapersCommand(const QStringList& arguments) {
    QString url;
    bool checkOnly = false;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--check"))
            checkOnly = true;
        else if (url.isEmpty() && !argument.startsWith(QLatin1String("--")))
            url = argument;
        else
            badOption(argument);
    }
    if (url.isEmpty()) url = setting::read(setting::PPRUpdaterURL);
    // QUrl::fromUserInput also accepts a bare host name and turns it into a full URL.
    const QUrl descriptorUrl = url.isEmpty() ? kBuiltInPaperUpdaterUrl : QUrl::fromUserInput(url);

    const std::unique_ptr<NetworkAccess> network = makeNetworkAccess();
    PaperUpdateDownload download(*network);
    if (!finished(download, &PaperUpdateDownload::checkFinished, [&] { download.check(descriptorUrl); }))
        throw Exception(QStringLiteral("%1（%2）").arg(kFetchFailed, download.error()));
    const UpdateDescriptor& offered = download.descriptor();
    QTextStream out(stdout);
    out << QStringLiteral("最新のパターン番号：%1\n最新のファイル日付：%2\n")
               .arg(paperReleaseText(offered.release), paperReleaseDateText(offered.date));
    // A zero release or date means there is nothing on offer. This returns 0 before any download,
    // whether or not --check was given.
    if (offered.release == 0 || offered.date == 0) {
        out << QStringLiteral("新しい更新情報はありません\n");
        return 0;
    }
    if (checkOnly) return 0;
    // Flushes so the release lines appear before the download starts, since the download may take
    // a while.
    out.flush();
    if (!finished(download, &PaperUpdateDownload::downloadFinished, [&] { download.download(); }))
        throw Exception(QStringLiteral("%1（%2）").arg(kFetchFailed, download.error()));

    const auto papers = openUserPaperDatabase();
    PaperUpdateCounts counts;
    {
        const auto update = openPaperDatabase(download.downloadedFile(), true);
        counts = mergeSystemPapers(*papers, *update);
    }
    papers->close();
    out << QStringLiteral("追加した用紙：%1件、更新した用紙：%2件\n用紙情報のアップデートが正常に終了しました。\n").arg(counts.added).arg(counts.changed);
    return 0;
}

}  // namespace poremi
