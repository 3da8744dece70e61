/*
 * Downloads a release's cover picture through CoverArtFetch and saves it to a file. The downloaded
 * bytes are kept as they are when the file's format matches theirs; otherwise the picture is
 * re-encoded.
 */
#include "app/cli/command_line.h"
#include "app/cli/commands.h"
#include "app/cli/print_document.h"
#include "base/format.h"
#include "base/save_file.h"
#include "core/network_settings.h"
#include "music/musicbrainz/musicbrainz_lookup.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>

namespace poremi {

int runCoverArtCommand(const QStringList& arguments) {
    QStringList positional;
    // The Cover Art Archive server is the default; --server replaces it for this run.
    QUrl server = kCoverArtServer;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--server"))
            server = QUrl::fromUserInput(optionValue(arguments, i));
        else if (!arguments[i].startsWith(QLatin1String("--")))
            positional.append(arguments[i]);
        else
            throw UsageError(format(QStringLiteral("オプション %s は使えません"), {arguments[i]}));
    }
    // Exactly two plain arguments are needed: the release id first, then the output file.
    if (positional.size() != 2) throw UsageError(QStringLiteral("--cover-art にはリリースのIDと出力ファイルを指定してください"));
    const std::unique_ptr<NetworkAccess> network = makeNetworkAccess();
    CoverArtFetch fetch(*network, server);
    QEventLoop loop;
    QObject::connect(&fetch, &CoverArtFetch::finished, &loop, &QEventLoop::quit);
    fetch.start(positional[0]);
    // The loop always runs, so it waits for fetch's finished signal to quit it.
    loop.exec();
    if (fetch.picture().isNull()) throw Exception(fetch.reason());
    const QString out = positional[1];
    // The bytes as they came when the file asks for their format, else the picture converted.
    const QByteArray& kind = fetch.format();
    // imageFormat on the output path names the format of a file already there. For a new file it
    // is empty, so the lowercased suffix is used, for example "jpg" for cover.JPG.
    const QByteArray wanted = QImageReader::imageFormat(out).isEmpty() ? QFileInfo(out).suffix().toLower().toLatin1()
                                                                       : QImageReader::imageFormat(out);
    // "jpeg" from the fetch and a "jpg" suffix count as the same, so a JPEG saved as cover.jpg is
    // written byte for byte.
    const bool same = wanted == kind || (kind == "jpeg" && wanted == "jpg");
    SaveFile file(out);
    bool written = file.open(QIODevice::WriteOnly);
    // A short write counts as failure; when converting, a path with no suffix is saved as PNG.
    written = written && (same ? file.write(fetch.bytes()) == fetch.bytes().size() : fetch.picture().save(&file, wanted.isEmpty() ? "png" : wanted.constData()));
    // Failing to open, write or commit all give the same cannot-create error naming the output
    // file.
    if (!written || !file.commit()) throw Exception(format(QStringLiteral("「%s」を作成できません"), {out}));
    return 0;
}

}  // namespace poremi
