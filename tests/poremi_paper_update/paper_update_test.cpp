// Paper database updates: the release descriptor, the paper file's download from a server
// inside the test (127.0.0.1 only) with every way it can go wrong, and the merge that keeps the
// user's papers.

#include "base/datetime.h"
#include "document/container/zlib_stream.h"
#include "paper/update/paper_update_download.h"
#include "platform/network/network_access.h"
#include "tests/poremi_network/fake_http_server.h"
#include "tests/poremi_paper/database_fixture.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>

namespace poremi::test {
namespace {

// The cases show the rules parseUpdateDescriptor keeps. The first line is compared without regard
// to case. The release and date may be split by a comma or a space. A quoted date keeps its time,
// while an unquoted one loses it. An impossible date reads as 0, and a release that is not a
// number reads as 0; in both cases the update is still offered. A missing final newline is
// accepted. A fourth line, another first line, HTML or empty input are refused.
TEST(UpdateDescriptor, ThreeLinesWithTheMagicReleaseAndDate) {
    // Builds the expected date value, with the time defaulting to midnight. For example, at(2003,
    // 4, 5) is 5 April 2003 at 00:00:00.
    const auto at = [](int y, int m, int d, int h = 0, int n = 0, int s = 0) { return joinDateTimeValue(QDate(y, m, d), QTime(h, n, s)); };
    const struct {
        const char* text;
        bool offered;
        int release;
        double date;
    } cases[] = {
        {"zorvatech version up file\r\n12,2003/4/5\r\npapers.ppz\r\n", true, 12, at(2003, 4, 5)},
        {"ZORVATECH VERSION UP FILE\n12,\"2003/4/5 6:07:08\"\npapers.ppz\n", true, 12, at(2003, 4, 5, 6, 7, 8)},
        {"ZORVATECH VERSION UP FILE\n12,2003/4/5 6:07:08\npapers.ppz", true, 12, at(2003, 4, 5)},
        {"ZORVATECH VERSION UP FILE\n12 \"2003/04/15 10:20:30\"\npapers.ppz\n", true, 12, at(2003, 4, 15, 10, 20, 30)},
        {"ZORVATECH VERSION UP FILE\n12,2003/2/30\npapers.ppz\n", true, 12, 0},
        {"ZORVATECH VERSION UP FILE\nnew,2003/1/1\npapers.ppz\n", true, 0, at(2003, 1, 1)},
        {"ZORVATECH VERSION UP FILE\n12,2003/4/5\npapers.ppz\nmore\n", false, 0, 0},
        {"ZORVATECH VERSION\n12,2003/4/5\npapers.ppz\n", false, 0, 0},
        {"<html>\n<body>\n</html>\n", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<UpdateDescriptor> descriptor = parseUpdateDescriptor(QByteArray(c.text));
        // ASSERT stops the test at the first case whose acceptance differs, so a refused
        // descriptor is never read below.
        ASSERT_EQ(descriptor.has_value(), c.offered) << c.text;
        if (!descriptor) continue;
        EXPECT_EQ(descriptor->release, c.release) << c.text;
        EXPECT_DOUBLE_EQ(descriptor->date, c.date) << c.text;
        EXPECT_EQ(descriptor->paperFile, QStringLiteral("papers.ppz"));
    }
    // Fields are split at commas and trimmed of surrounding spaces. A doubled quote inside quotes
    // becomes one quote, and an empty field between two commas is kept. So a, "b ""c""" ,,d gives
    // the four fields a, b "c", an empty field and d.
    EXPECT_EQ(descriptorFields(QStringLiteral("a, \"b \"\"c\"\"\" ,,d")), (QStringList{"a", "b \"c\"", "", "d"}));
    // The paper file's URL replaces the descriptor's last path segment and drops its query:
    // x.vup?v=1 becomes papers.ppz in the same folder.
    EXPECT_EQ(paperFileUrl(QUrl(QStringLiteral("https://h/ppr/fromPTN8/x.vup?v=1")), QStringLiteral("papers.ppz")),
              QUrl(QStringLiteral("https://h/ppr/fromPTN8/papers.ppz")));
}

class PaperUpdate : public PaperDatabaseTest {
protected:
    // The handler reads files only when a request arrives, so tests can fill the map after
    // construction.
    PaperUpdate() : network(poremiUserAgent(QStringLiteral("0.1"))), server([this](const FakeRequest& request) {
                        const QByteArray name = request.target.mid(request.target.lastIndexOf('/') + 1);
                        // "stall" never gets an answer, which leaves a download waiting until it
                        // is aborted.
                        if (name == "stall") return silence();
                        // Each redirect points at a new name (loop, looploop, looplooploop, ...),
                        // so the chain never repeats a URL and ends only when the download gives
                        // up on redirects.
                        if (name.startsWith("loop")) return answer(302, {}, {{"Location", "loop" + name}});
                        return files.contains(name) ? answer(200, files.value(name)) : answer(404, "missing");
                    }) {
        network.setProxy(ProxyChoice::direct());
    }
    void SetUp() override {
        PaperDatabaseTest::SetUp();
        // The cache location is pointed into the test's own folder, where QStandardPaths reads
        // XDG_CACHE_HOME. The checks that no temporary file remains then look at a folder only
        // this test uses.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(file(QStringLiteral("cache"))));
        // The update database holds the three system papers S1, S2 and Same, with the number 7
        // that the merge test later expects the user's database to take over.
        writeDatabase(file(QStringLiteral("update.ppr")), {{"S1", true}, {"S2", true}, {"Same", true}}, 7);
        QFile update(file(QStringLiteral("update.ppr")));
        update.open(QIODevice::ReadOnly);
        // The raw bytes are served either as they are or compressed, depending on the test.
        database = update.readAll();
    }
    QString cacheFolder() const { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation); }

    // Runs a check and, when it offered one, the download; whether both went through.
    bool fetch(PaperUpdateDownload& download, const QString& descriptor) {
        QEventLoop loop;
        bool ok = false;
        QObject::connect(&download, &PaperUpdateDownload::checkFinished, &loop, [&](bool offered) {
            ok = offered;
            loop.quit();
        });
        QObject::connect(&download, &PaperUpdateDownload::downloadFinished, &loop, [&](bool done) {
            ok = done;
            loop.quit();
        });
        download.check(server.url(QStringLiteral("/ppr/fromPTN8/") + descriptor));
        loop.exec();
        // When the check refuses, download() is never called, so downloadFinished would never come
        // and the loop must not run again.
        if (!ok) return false;
        download.download();
        loop.exec();
        return ok;
    }
    static QByteArray descriptorFor(const char* paperFile) {
        // The descriptor uses CRLF line ends and a quoted date with a time, and offers release 7.
        return QByteArray("ZORVATECH VERSION UP FILE\r\n7,\"2026/12/01 09:00:00\"\r\n") + paperFile + "\r\n";
    }

    NetworkAccess network;
    QMap<QByteArray, QByteArray> files;
    FakeHttpServer server;
    QByteArray database;
};

TEST_F(PaperUpdate, ACompressedOrPlainPaperFileArrivesAsADatabase) {
    files["x.vup"] = descriptorFor("papers.ppz");
    // x.vup leads to a compressed file and plain.vup to an uncompressed one; each must arrive as
    // the same database.
    files["papers.ppz"] = CompressBytes(database);
    files["plain.vup"] = descriptorFor("papers.ppr");
    files["papers.ppr"] = database;
    for (const char* descriptor : {"x.vup", "plain.vup"}) {
        PaperUpdateDownload download(network);
        ASSERT_TRUE(fetch(download, QString::fromLatin1(descriptor))) << download.error().toStdString();
        EXPECT_EQ(download.descriptor().release, 7);
        const auto opened = openPaperDatabase(download.downloadedFile(), true);
        // All three names from update.ppr (S1, S2 and Same) must be readable from the downloaded
        // file.
        EXPECT_EQ(names(*opened).size(), 3);
        const QString downloaded = download.downloadedFile();
        // The database is closed before the existence check, while the download object still
        // lives; the file stays until the download itself goes.
        opened->close();
        EXPECT_TRUE(QFile::exists(downloaded));
    }
    // Each download object is destroyed at the end of its loop iteration, so an empty cache folder
    // shows that its file went with it.
    EXPECT_TRUE(QDir(cacheFolder()).entryList(QDir::Files).isEmpty()) << "no temporary file outlives its download";
    // The user agent set on the network access must reach the server.
    EXPECT_TRUE(server.requests().first().headers.value("user-agent").startsWith("Poremi/"));
}

TEST_F(PaperUpdate, AnythingThatIsNotWhatItClaimsFailsAndLeavesNoFile) {
    // A compressed stream of four bytes gets a header claiming one byte more than
    // kMaxPaperUpdateBytes. The claimed size is written in native byte order into the four bytes
    // after the signature, so the size is refused from the header alone.
    QByteArray huge = CompressBytes("tiny");
    const quint32 claimed = quint32(kMaxPaperUpdateBytes + 1);
    std::memcpy(huge.data() + kCompressSignatureSize, &claimed, 4);
    const struct {
        const char* name;
        QByteArray descriptor;
        QByteArray paperFile;
        const char* error;
    } cases[] = {
        {"magic.vup", "ZORVATECH UPDATE\r\n7,2026/1/1\r\np.ppz\r\n", {}, "アップデートファイルが正しくありません"},
        {"raw.vup", descriptorFor("p.ppz"), database, "ダウンロードした用紙情報ファイルが正しくありません"},
        {"cut.vup", descriptorFor("p.ppz"), CompressBytes(database).left(200), "ダウンロードした用紙情報ファイルが正しくありません"},
        {"huge.vup", descriptorFor("p.ppz"), huge, "用紙情報ファイルが大きすぎます"},
        {"junk.vup", descriptorFor("p.ppr"), QByteArray(4096, 'j'), "ダウンロードした用紙情報ファイルが正しくありません"},
        {"gone.vup", descriptorFor("missing.ppz"), {}, "サーバーのエラー (404)"},
        {"loop.vup", descriptorFor("loop"), {}, "転送先が多すぎるか安全ではありません"},
    };
    for (const auto& c : cases) {
        files.clear();
        files[c.name] = c.descriptor;
        // The paper file is stored under the descriptor's third line, trimmed of its \r. Cases
        // with a null paper file serve nothing for it: the bad first line never gets that far, and
        // "gone" and "loop" take the server's 404 or redirect answers.
        if (!c.paperFile.isNull()) files[c.descriptor.split('\n').value(2).trimmed()] = c.paperFile;
        PaperUpdateDownload download(network);
        EXPECT_FALSE(fetch(download, QString::fromLatin1(c.name))) << c.name;
        EXPECT_EQ(download.error(), QString::fromUtf8(c.error)) << c.name;
        // A failed download gives no path and leaves no file in the cache folder.
        EXPECT_TRUE(download.downloadedFile().isEmpty()) << c.name;
        EXPECT_TRUE(QDir(cacheFolder()).entryList(QDir::Files).isEmpty()) << c.name;
    }
}

TEST_F(PaperUpdate, AnAbortedDownloadEndsAtOnce) {
    files["x.vup"] = descriptorFor("stall");
    PaperUpdateDownload download(network);
    // The stalled request would never answer; abort() after 300 ms must end fetch with a failure
    // and the abort message.
    QTimer::singleShot(300, &download, &PaperUpdateDownload::abort);
    EXPECT_FALSE(fetch(download, QStringLiteral("x.vup")));
    EXPECT_EQ(download.error(), QStringLiteral("中断しました"));
}

TEST_F(PaperUpdate, TheMergeKeepsEveryUserPaper) {
    // The user's database has S1 as a system paper, plus U1 and Same as the user's own papers,
    // with the number 3.
    writeDatabase(file(QStringLiteral("user.ppr")), {{"S1", true}, {"U1", false}, {"Same", false}}, 3);
    const auto user = openPaperDatabase(file(QStringLiteral("user.ppr")), false);
    const auto update = openPaperDatabase(file(QStringLiteral("update.ppr")), true);
    QList<int> steps;
    // The callback records the first argument of each progress call; the second argument is
    // ignored.
    const PaperUpdateCounts counts = mergeSystemPapers(*user, *update, [&steps](int number, int) { steps.append(number); });
    // The user's own Same clashes with the system paper of that name. The user's paper is kept as
    // Same$ and the system one is added beside S2, which gives the 2 added. S1 exists in both, so
    // it counts as changed.
    EXPECT_EQ(counts.added, 2) << "S2, and the system paper Same";
    EXPECT_EQ(counts.changed, 1) << "S1";
    // One progress step per paper in the update, numbered from 1.
    EXPECT_EQ(steps, (QList<int>{1, 2, 3}));
    QStringList kept = names(*user);
    kept.sort();
    EXPECT_EQ(kept, (QStringList{"S1", "S2", "Same", "Same$", "U1"}));
    EXPECT_TRUE(user->getPaper(user->indexOfPaper(QStringLiteral("Same"))).readOnly());
    EXPECT_FALSE(user->getPaper(user->indexOfPaper(QStringLiteral("Same$"))).readOnly());
    // The extra information record follows the user's paper to its new name Same$.
    const auto record = user->getExtraInfo(TExInfoBase::kName, QStringLiteral("Same$"));
    ASSERT_TRUE(record);
    EXPECT_EQ(static_cast<const TExPaperInfo&>(*record).company(), QStringLiteral("Me")) << "the user's records go along";
    // The user's database takes the update's number 7 in place of its own 3.
    EXPECT_EQ(user->getUpdateInfo().pprNo(), 7);
    user->close();
}

}  // namespace
}  // namespace poremi::test
