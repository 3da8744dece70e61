// "--update-papers" against an update server inside the test (127.0.0.1 only), directly and
// through a proxy that wants the account of the settings: user papers survive, a check changes
// nothing, a broken update leaves the database byte for byte.

#include "app/cli/commands.h"
#include "app/cli/user_paper_database.h"
#include "app/module/main_data_module.h"
#include "base/error.h"
#include "core/password_scrambler.h"
#include "core/settings.h"
#include "document/container/zlib_stream.h"
#include "paper/database/paper_database_startup.h"
#include "paper/paper_info.h"
#include "tests/poremi_app/command_line_module.h"
#include "tests/poremi_network/fake_http_server.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::FakeRequest;

// Each test gets a copy of the shipped database in a fresh program folder, a user database holding
// one paper of the user's own, and files_, which the fake server hands out by name.
class UpdatePapers : public ::testing::Test {
protected:
    void SetUp() override {
        programFolder_ = test::freshFolder(QStringLiteral("update-program"));
        userFolder_ = test::freshFolder(QStringLiteral("update-user"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(POREMI_BINARY_DIR "/app/poremi.ppr"), programFolder_ + QStringLiteral("/poremi.ppr")));
        // Points the cache at the user folder so that ChecksThenMergesKeepingTheUsersPapers can
        // check nothing is left there.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(userFolder_ + QStringLiteral("/cache")));
        module_ = test::commandLineModule(programFolder_, userFolder_);
        // The user made a paper of their own.
        auto papers = openUserPaperDatabase();
        databaseFile_ = papers->fileName();
        std::unique_ptr<TPaperInfo> mine = papers->getPaper(0).clone();
        mine->setPaperName(QStringLiteral("わたしの用紙"));
        mine->setReadOnly(false);
        papers->savePaper(*mine);
        changed_ = papers->getPaper(1).paperName();
        papers->close();
        // The update description gives release 99 with a timestamp, then the file to fetch, which
        // the server also serves.
        files_["Tarvel.vup"] = "ZORVATECH VERSION UP FILE\r\n99,\"2026/12/01 09:00:00\"\r\npapers.ppz\r\n";
        files_["papers.ppz"] = CompressBytes(updateDatabase());
    }

    // Two new system papers and a changed one, release 99.
    QByteArray updateDatabase() {
        const QString path = userFolder_ + QStringLiteral("/made.ppr");
        {
            auto update = createPaperDatabase(path);
            auto shipped = openPaperDatabase(programFolder_ + QStringLiteral("/poremi.ppr"), true);
            // Three clones of shipped paper 1. The first two names are new, and changed_ already
            // exists, which gives the merge's "2 added, 1 updated".
            for (const QString& name : {QStringLiteral("新しい用紙 1"), QStringLiteral("新しい用紙 2"), changed_}) {
                std::unique_ptr<TPaperInfo> paper = shipped->getPaper(1).clone();
                paper->setPaperName(name);
                // Update papers are read-only system papers, unlike the user's writable one.
                paper->setReadOnly(true);
                update->savePaper(*paper);
            }
            TPaperUpdate release;
            release.setPprNo(99);
            update->setUpdateInfo(release);
            update->close();
        }
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // The raw file bytes, so a test can show the database is byte for byte unchanged.
    QByteArray databaseBytes() const {
        QFile file(databaseFile_);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    test::FakeResponse serve(const FakeRequest& request) {
        // Only the last path segment picks the file, so any URL prefix works; an unknown name gets
        // a 404.
        const QByteArray name = request.target.mid(request.target.lastIndexOf('/') + 1);
        return files_.contains(name) ? test::answer(200, files_.value(name)) : test::answer(404, "");
    }

    // Captures stdout while the command runs. If it throws, output gets the error message and the
    // call returns 1.
    int run(const QStringList& arguments, QString& output) {
        testing::internal::CaptureStdout();
        int exitCode = -1;
        try {
            exitCode = runUpdatePapersCommand(arguments);
        } catch (const Exception& error) {
            output = error.message();
            // Ends the capture even though its text is discarded.
            testing::internal::GetCapturedStdout();
            return 1;
        }
        output = QString::fromStdString(testing::internal::GetCapturedStdout());
        return exitCode;
    }

    QString programFolder_, userFolder_, databaseFile_, changed_;
    QMap<QByteArray, QByteArray> files_;
    std::unique_ptr<MainDataModule> module_;
};

TEST_F(UpdatePapers, ChecksThenMergesKeepingTheUsersPapers) {
    test::FakeHttpServer server([this](const FakeRequest& request) { return serve(request); });
    const QString url = server.url(QStringLiteral("/updater/Poremi/ppr/fromPTN8/Tarvel.vup")).toString();
    const QByteArray before = databaseBytes();
    QString output;
    // --check prints only the release number and the file date.
    ASSERT_EQ(run({url, QStringLiteral("--check")}, output), 0) << output.toStdString();
    EXPECT_EQ(output, QStringLiteral("最新のパターン番号：0099\n最新のファイル日付：2026年12月1日\n"));
    EXPECT_EQ(databaseBytes(), before) << "a check changes nothing";

    ASSERT_EQ(run({url}, output), 0) << output.toStdString();
    EXPECT_TRUE(output.endsWith(QStringLiteral("追加した用紙：2件、更新した用紙：1件\n用紙情報のアップデートが正常に終了しました。\n")))
        << output.toStdString();
    const auto papers = openUserPaperDatabase();
    EXPECT_GE(papers->indexOfPaper(QStringLiteral("新しい用紙 2")), 0);
    const int mine = papers->indexOfPaper(QStringLiteral("わたしの用紙"));
    ASSERT_GE(mine, 0);
    EXPECT_FALSE(papers->getPaper(mine).readOnly());
    EXPECT_EQ(papers->getUpdateInfo().pprNo(), 99);
    papers->close();
    EXPECT_TRUE(QDir(userFolder_ + QStringLiteral("/cache")).entryList(QDir::Files).isEmpty());
}

TEST_F(UpdatePapers, ABrokenUpdateLeavesTheDatabaseAsItWas) {
    test::FakeHttpServer server([this](const FakeRequest& request) { return serve(request); });
    // Still compressed, so the download unpacks, but the content is not a database.
    files_["papers.ppz"] = CompressBytes("not a database at all");
    const QByteArray before = databaseBytes();
    QString output;
    EXPECT_EQ(run({server.url(QStringLiteral("/ppr/Tarvel.vup")).toString()}, output), 1);
    EXPECT_EQ(output, QStringLiteral("アップデートファイルの取得に失敗しました（ダウンロードした用紙情報ファイルが正しくありません）"));
    EXPECT_EQ(databaseBytes(), before);
}

// The settings name a proxy with an account; it answers only with that account.
TEST_F(UpdatePapers, GoesThroughTheProxyOfTheSettingsWithItsAccount) {
    // Basic credentials are base64 of account:password, taken as UTF-8, matching the charset the
    // 407 challenge announces.
    const QByteArray expected = "Basic " + QByteArray("taro:秘密").toBase64();
    test::FakeHttpServer proxy([this, expected](const FakeRequest& request) {
        if (request.headers.value("proxy-authorization") != expected)
            return test::answer(407, "", {{"Proxy-Authenticate", "Basic realm=\"proxy\", charset=\"UTF-8\""}});
        return serve(request);
    });
    // ProxyUse is written as false, yet the run below goes through the proxy at this address.
    setting::write(setting::ProxyUse, false);
    setting::write(setting::ProxyAddress, QStringLiteral("127.0.0.1"));
    setting::write(setting::ProxyPort, QString::number(proxy.port()));
    setting::write(setting::ProxyUseAccount, true);
    setting::write(setting::ProxyAccount, QStringLiteral("taro"));
    // The password is stored in scrambled form, as the command reads it from the settings.
    writeScrambledSetting(QString::fromLatin1(setting::ProxyPassword), QStringLiteral("秘密"));
    QString output;
    // The host need not exist: the proxy is asked.
    EXPECT_EQ(run({QStringLiteral("http://updates.invalid/ppr/Tarvel.vup"), QStringLiteral("--check")}, output), 0) << output.toStdString();
    EXPECT_TRUE(output.startsWith(QStringLiteral("最新のパターン番号：0099"))) << output.toStdString();
    ASSERT_FALSE(proxy.requests().isEmpty());
    // The proxy receives the absolute URL as the request target.
    EXPECT_EQ(proxy.requests().last().target, "http://updates.invalid/ppr/Tarvel.vup");
}

}  // namespace
}  // namespace poremi
