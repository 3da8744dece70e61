// "用紙情報の自動更新" against an update server inside the test (127.0.0.1 only): its pages in
// order, a release with nothing new, a failure and a retry, an abort, the merge; every page as
// a picture.

#include "document/container/zlib_stream.h"
#include "paper/dialogs/paper_update_dialog.h"
#include "platform/network/network_access.h"
#include "tests/poremi_network/fake_http_server.h"
#include "tests/poremi_paper_dialogs/paper_dialog_fixture.h"
#include "tests/support/dialog_picture.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace poremi::test {
namespace {

// Runs a local HTTP server that answers by the request's last path segment. stall.ppz never gets a
// reply, known files get 200 with their bytes, and every other name gets 404.
class PaperUpdateDialogTest : public PaperDialogTest {
protected:
    PaperUpdateDialogTest()
        : network(poremiUserAgent(QStringLiteral("0.1"))), server([this](const FakeRequest& request) {
              // Only the part after the last '/' is used, so the folder prefix added by url()
              // never affects the lookup.
              const QByteArray name = request.target.mid(request.target.lastIndexOf('/') + 1);
              if (name == "stall.ppz") return silence();
              return files.contains(name) ? answer(200, files.value(name)) : answer(404, "");
          }) {
        // A direct proxy keeps any proxy setting from sitting between the dialog and the local
        // server.
        network.setProxy(ProxyChoice::direct());
    }
    // Builds an offered database holding one read-only paper, 届いた用紙, cloned from paper 0, with
    // release number 42. The scope closes that database before its file is read and compressed
    // into papers.ppz.
    void SetUp() override {
        PaperDialogTest::SetUp();
        const QString path = root + QStringLiteral("/offered.ppr");
        {
            auto offered = createPaperDatabase(path);
            std::unique_ptr<TPaperInfo> paper = db->getPaper(0).clone();
            paper->setPaperName(QStringLiteral("届いた用紙"));
            paper->setReadOnly(true);
            offered->savePaper(*paper);
            TPaperUpdate release;
            release.setPprNo(42);
            offered->setUpdateInfo(release);
            offered->close();
        }
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files["papers.ppz"] = CompressBytes(file.readAll());
        // The offers differ in the number after the header line and in the file they name. 42
        // equals the release set above, an offer of 0 makes the dialog report nothing new, and
        // stall.vup names stall.ppz, which is never answered.
        files["Tarvel.vup"] = "ZORVATECH VERSION UP FILE\r\n42,\"2026/12/01 09:00:00\"\r\npapers.ppz\r\n";
        files["nothing.vup"] = "ZORVATECH VERSION UP FILE\r\n0,2026/12/01\r\npapers.ppz\r\n";
        files["stall.vup"] = "ZORVATECH VERSION UP FILE\r\n43,2026/12/02\r\nstall.ppz\r\n";
    }
    QUrl url(const char* name) { return server.url(QStringLiteral("/updater/Poremi/ppr/fromPTN8/") + QString::fromLatin1(name)); }
    QPushButton* button(QDialog& dialog, const char* name) { return dialog.findChild<QPushButton*>(QString::fromLatin1(name)); }

    NetworkAccess network;
    QMap<QByteArray, QByteArray> files;
    // Members are built in declaration order, so files exists before the server whose handler
    // reads it at request time.
    FakeHttpServer server;
};

// Steps through QueryConnect, Connecting and QueryUpdate, then downloads and merges. qWaitFor runs
// the event loop for up to 10 seconds while network replies arrive.
TEST_F(PaperUpdateDialogTest, ChecksTheOfferThenDownloadsAndMergesIt) {
    TfrmPaperUpdate dialog(*db, &network, url("Tarvel.vup"));
    EXPECT_EQ(dialog.page(), TfrmPaperUpdate::QueryConnect);
    EXPECT_EQ(button(dialog, "Proceed")->text(), QStringLiteral("接続"));
    dialog.proceed();
    EXPECT_EQ(dialog.page(), TfrmPaperUpdate::Connecting);
    EXPECT_EQ(button(dialog, "Cancel")->text(), QStringLiteral("キャンセル"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.page() == TfrmPaperUpdate::QueryUpdate; }, 10000));
    EXPECT_EQ(button(dialog, "Proceed")->text(), QStringLiteral("更新"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Question"))->text(), QStringLiteral("更新しますか？"));
    dialog.proceed();
    // On timeout, the failure message shows every text the dialog displayed, so a silent error
    // page can be seen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.result() == QDialog::Accepted; }, 10000)) << ui.texts().join(u'|').toStdString();
    EXPECT_EQ(ui.texts().last(), QStringLiteral("用紙情報のアップデートが正常に終了しました。"));
    EXPECT_GE(db->indexOfPaper(QStringLiteral("届いた用紙")), 0);
    EXPECT_EQ(db->getUpdateInfo().pprNo(), 42);
}

// Covers four runs: an offer with nothing new, which disables Proceed; a 404, which reaches
// ConnectionFailure with a retry button; a stalled download aborted only after Yes; and a dialog
// with no network, which starts on DisableConnect. The paper count is unchanged throughout.
TEST_F(PaperUpdateDialogTest, NothingNewAFailureAndAnAbortKeepTheDatabase) {
    const int papers = db->getPaperCount();
    TfrmPaperUpdate nothing(*db, &network, url("nothing.vup"));
    nothing.proceed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return nothing.page() == TfrmPaperUpdate::QueryUpdate; }, 10000));
    EXPECT_EQ(nothing.findChild<QLabel*>(QStringLiteral("Question"))->text(), QStringLiteral("新しい更新情報はありません"));
    EXPECT_FALSE(button(nothing, "Proceed")->isEnabled());

    TfrmPaperUpdate missing(*db, &network, url("missing.vup"));
    missing.proceed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return missing.page() == TfrmPaperUpdate::ConnectionFailure; }, 10000));
    EXPECT_EQ(button(missing, "Proceed")->text(), QStringLiteral("再接続"));
    EXPECT_EQ(missing.findChild<QLabel*>(QStringLiteral("FailureReason"))->text(), QStringLiteral("サーバーのエラー (404)"));

    TfrmPaperUpdate stalled(*db, &network, url("stall.vup"));
    stalled.proceed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stalled.page() == TfrmPaperUpdate::QueryUpdate; }, 10000));
    stalled.proceed();
    EXPECT_EQ(stalled.page(), TfrmPaperUpdate::DownLoading);
    // Answering No to the abort question keeps the download page open. Only the second reject,
    // answered Yes, aborts.
    ui.answer(mrNo);
    stalled.reject();
    EXPECT_EQ(stalled.page(), TfrmPaperUpdate::DownLoading) << "No goes on";
    ui.answer(mrYes);
    stalled.reject();
    EXPECT_EQ(ui.questions().last().text, QStringLiteral("中断しますか？"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stalled.page() == TfrmPaperUpdate::ConnectionFailure; }, 10000));
    EXPECT_EQ(db->getPaperCount(), papers);

    TfrmPaperUpdate offline(*db, nullptr, url("Tarvel.vup"));
    EXPECT_EQ(offline.page(), TfrmPaperUpdate::DisableConnect);
    EXPECT_FALSE(button(offline, "Proceed")->isEnabled());
}

// Shows each page in turn and saves a picture of it. names is indexed by the page value, so it
// must list the pages in enum order with QueryConnect at index 0.
TEST_F(PaperUpdateDialogTest, EveryPageScreenshotsUnderX) {
    TfrmPaperUpdate dialog(*db, &network, url("Tarvel.vup"));
    dialog.proceed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.page() == TfrmPaperUpdate::QueryUpdate; }, 10000));
    const char* names[] = {"query_connect", "disable_connect", "connection_failure", "connecting",
                           "query_update", "downloading", "merging", "finish"};
    for (int page = TfrmPaperUpdate::QueryConnect; page <= TfrmPaperUpdate::Finish; ++page) {
        dialog.showPage(TfrmPaperUpdate::Page(page));
        keepDialogPicture(dialog, QStringLiteral("paper_update_") + QString::fromLatin1(names[page]));
    }
}

}  // namespace
}  // namespace poremi::test
