// "ジャケット画像" against a cover-art server inside the test (127.0.0.1 only): the fetched
// front cover is shown, handed to the chosen label, or saved byte for byte; every failure is
// told in the dialog and offers nothing; an id that is not a release id is never sent.

#include "music/album_info.h"
#include "music/albumscreen/album_screen.h"
#include "music/albumscreen/cover_art_dialog.h"
#include "music/music_classes.h"
#include "platform/network/network_access.h"
#include "tests/poremi_network/fake_http_server.h"
#include "tests/support/cover_pictures.h"
#include "tests/support/dialog_picture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_environment.h"

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::FakeRequest;
using test::FakeResponse;

// The one release id the fake server answers for; serving() builds its expected request path from
// it, so any other id falls to 404.
const QString kCoverRelease = QStringLiteral("0b3b0d4e-1111-4222-8333-944455556666");
// One label choice is offered per entry, and entry 0 is checked first (asserted below).
const QStringList kLabels{QStringLiteral("現在のラベル（1面目）"), QStringLiteral("CDケース表紙（2面目）")};

// Builds a handler that gives the body and status only for the exact target
// "/release/<kCoverRelease>/front-500", and an empty 404 for anything else; body and status are
// captured by value, so the handler outlives this call.
std::function<FakeResponse(const FakeRequest&)> serving(const QByteArray& body, int status = 200) {
    return [body, status](const FakeRequest& request) {
        // The whole target is compared, so a doubled "/" or an extra query would get 404 and show
        // as "no cover", which is what makes the trailing-"/" check in the first test meaningful.
        if (request.target != "/release/" + kCoverRelease.toLatin1() + "/front-500") return test::answer(404, "");
        return test::answer(status, body);
    };
}

class CoverArtDialogTest : public ::testing::Test {
protected:
    // Each test gets its own NetworkAccess set to a direct connection, so its requests go straight
    // to the in-test server's own address.
    CoverArtDialogTest() : network(poremiUserAgent(QStringLiteral("0.1"))) { network.setProxy(ProxyChoice::direct()); }

    // Runs the event loop for up to 15 s until the dialog reports the fetch ended; failures also
    // reach that state (the failure cases assert it), and a timeout gives false for the caller's
    // ASSERT.
    static bool waitFetched(TfrmCoverArt& dialog) {
        return QTest::qWaitFor([&] { return dialog.isFetched(); }, 15000);
    }

    // Answers the save dialog's file question and collects the messages the dialog would show.
    test::ScriptedUserInterface ui;
    NetworkAccess network;
};

TEST_F(CoverArtDialogTest, TheFetchedCoverIsShownAndBecomesTheChosenLabelsBackground) {
    test::FakeHttpServer server(serving(test::encodedPicture(test::halvesPicture({60, 40}), "PNG")));
    QList<std::pair<int, QImage>> applied;
    // The callback refuses the first picture and accepts every later one: std::exchange returns
    // true and stores false, so the first call returns !true = false, and the next returns !false
    // = true.
    bool refuseFirst = true;
    // A server named with a trailing "/" is asked without a doubled one.
    TfrmCoverArt dialog(network, server.url(QStringLiteral("/")), kCoverRelease, QStringLiteral("星の盤"), kLabels,
                        [&](int label, const QImage& picture) {
                            applied.append({label, picture});
                            return !std::exchange(refuseFirst, false);
                        });
    // Buttons are looked up by their visible text, so renaming a button breaks this lookup.
    QPushButton* apply = dialog.button(QStringLiteral("背景に設定"));
    EXPECT_FALSE(apply->isEnabled()) << "nothing to apply before the picture came";
    ASSERT_TRUE(waitFetched(dialog));
    // The status gives the decoded picture's width × height, here 60 × 40.
    EXPECT_EQ(dialog.status()->text(), QStringLiteral("60 × 40 ピクセル"));
    ASSERT_EQ(dialog.labelChoices().size(), 2);
    EXPECT_EQ(dialog.labelChoices()[0]->text(), kLabels[0]);
    EXPECT_TRUE(dialog.labelChoices()[0]->isChecked()) << "the label being edited is offered first";
    ASSERT_TRUE(apply->isEnabled());

    // The second label is chosen, so index 1 is what reaches the callback.
    dialog.labelChoices()[1]->click();
    apply->click();
    // The first apply is refused by the callback, so the dialog must stay open for a second try.
    EXPECT_NE(dialog.result(), QDialog::Accepted) << "a label that could not take the picture keeps the dialog open";
    apply->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Both applies reached the callback, the refused one included.
    ASSERT_EQ(applied.size(), 2);
    EXPECT_EQ(applied[1].first, 1);
    EXPECT_EQ(applied[1].second.size(), QSize(60, 40));
    // In the halves picture, x = 5 falls in the left half (red) and x = 55 in the right half
    // (blue) of the 60-pixel width, so a mirrored or scaled picture would fail here.
    EXPECT_EQ(applied[1].second.pixel(5, 20), qRgb(255, 0, 0));
    EXPECT_EQ(applied[1].second.pixel(55, 20), qRgb(0, 0, 255));
    // Applying twice did not fetch again: one request in all.
    ASSERT_EQ(server.requests().size(), 1);
}

TEST_F(CoverArtDialogTest, SavingWritesTheBytesAsTheyCameUnderTheAlbumsName) {
    const QByteArray jpeg = test::encodedPicture(test::halvesPicture({80, 80}), "JPG");
    test::FakeHttpServer server(serving(jpeg));
    // With no labels and an empty callback, there is nothing to apply to; the title holds '/', ':'
    // and '?' to test the suggested file name.
    TfrmCoverArt dialog(network, server.url(QString()), kCoverRelease, QStringLiteral("A/B: 星?"), {}, {});
    ASSERT_TRUE(waitFetched(dialog));
    EXPECT_FALSE(dialog.button(QStringLiteral("背景に設定"))->isEnabled()) << "no label to put it on";
    const QString path = test::freshFolder(QStringLiteral("cover_art_save")) + QStringLiteral("/cover.jpg");
    ui.answerFile(path);
    dialog.button(QStringLiteral("ファイルに保存..."))->click();
    ASSERT_EQ(ui.fileQuestions().size(), 1);
    // "A/B: 星?" becomes "A_B_ 星_.jpg": '/', ':' and '?' each turn into '_', the space stays, and
    // the JPEG bytes give ".jpg".
    EXPECT_EQ(ui.fileQuestions()[0].fileName, QStringLiteral("A_B_ 星_.jpg"));
    EXPECT_EQ(ui.fileQuestions()[0].defaultExtension, QStringLiteral("jpg"));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file must equal the response body exactly, so the picture is written as it came, not
    // decoded and encoded again.
    EXPECT_EQ(saved.readAll(), jpeg);
    // A successful save shows no message.
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();

    // A folder that cannot be written is told, and nothing is left behind.
    const QString nowhere = test::freshFolder(QStringLiteral("cover_art_save")) + QStringLiteral("/missing/cover.jpg");
    // The path lies under a folder that was never made, so the file cannot be created.
    ui.answerFile(nowhere);
    dialog.button(QStringLiteral("ファイルに保存..."))->click();
    // The message names the full path that could not be created.
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("「%1」を作成できません").arg(nowhere)});
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(CoverArtDialogTest, FailuresAreToldInTheDialogAndOfferNothing) {
    // Each case holds a label for failure output, the release id given, the server's handler, the
    // expected status text and how many requests the server should see.
    struct Case {
        const char* name;
        QString release;
        std::function<FakeResponse(const FakeRequest&)> server;
        QString status;
        int requests;
    };
    // Both malformed ids expect 0 requests, so the id is refused before anything is sent; the GIF
    // decodes as a picture yet gets the same text as the HTML page.
    const std::vector<Case> cases{
        {"no cover", kCoverRelease, serving("", 404), QStringLiteral("カバー画像がありません"), 1},
        {"not a picture", kCoverRelease, serving("<html>hello</html>"), QStringLiteral("カバー画像ではありません"), 1},
        {"a GIF is not a cover", kCoverRelease, serving(test::encodedPicture(test::halvesPicture({8, 8}), "GIF")), QStringLiteral("カバー画像ではありません"), 1},
        {"server error", kCoverRelease, serving("", 500), QStringLiteral("サーバーのエラー (500)"), 1},
        {"a path instead of an id", QStringLiteral("../../admin"), serving(""), QStringLiteral("リリースIDが正しくありません"), 0},
        {"an id with a query", kCoverRelease + QStringLiteral("?x=1"), serving(""), QStringLiteral("リリースIDが正しくありません"), 0},
    };
    // A new server and dialog per case, both gone at the end of each pass, so request counts never
    // mix.
    for (const Case& c : cases) {
        test::FakeHttpServer server(c.server);
        // The callback accepts everything, so only the fetch outcome decides the buttons.
        TfrmCoverArt dialog(network, server.url(QString()), c.release, QStringLiteral("x"), kLabels, [](int, const QImage&) { return true; });
        ASSERT_TRUE(waitFetched(dialog)) << c.name;
        EXPECT_EQ(dialog.status()->text(), c.status) << c.name;
        EXPECT_FALSE(dialog.button(QStringLiteral("背景に設定"))->isEnabled()) << c.name;
        EXPECT_FALSE(dialog.button(QStringLiteral("ファイルに保存..."))->isEnabled()) << c.name;
        EXPECT_EQ(server.requests().size(), c.requests) << c.name;
    }
}

TEST_F(CoverArtDialogTest, ClosingWhileTheServerIsSilentEndsTheFetch) {
    test::FakeHttpServer server([](const FakeRequest&) { return test::silence(); });
    // The dialog is held by unique_ptr so it can be destroyed at a chosen moment while the server
    // is watched.
    auto dialog = std::make_unique<TfrmCoverArt>(network, server.url(QString()), kCoverRelease, QStringLiteral("x"), kLabels,
                                                 [](int, const QImage&) { return true; });
    // Closing waits until the request has arrived, so it happens with the fetch still in flight.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 15000));
    EXPECT_FALSE(dialog->isFetched());
    dialog->button(QStringLiteral("閉じる"))->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // After the dialog is destroyed, the server must see its one connection closed within 5 s.
    dialog.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.closedConnections() == 1; }, 5000))
        << "the request in flight ends with the dialog";
}

// No assertion past the fetch: it keeps a picture of the dialog showing a JPEG cover, under the
// name "cover_art".
TEST_F(CoverArtDialogTest, AFetchedCoverUnderX) {
    const QImage cover = test::eveningCover();
    test::FakeHttpServer server(serving(test::encodedPicture(cover, "JPG")));
    TfrmCoverArt dialog(network, server.url(QString()), kCoverRelease, QStringLiteral("星の盤"), kLabels, [](int, const QImage&) { return true; });
    ASSERT_TRUE(waitFetched(dialog));
    test::keepDialogPicture(dialog, QStringLiteral("cover_art"));
}

TEST(AlbumScreenCoverArt, TheCommandFollowsTheReleaseAndHandsItOn) {
    // The music classes are registered before any album screen is built.
    registerMusicClasses();
    test::ScriptedUserInterface ui;
    TAlbumInfo found;
    found.setTitle(QStringLiteral("星の盤"));
    // The loop runs twice: with showCoverArt set, and with it left empty, in which case the button
    // stays off even once a release is known.
    for (const bool offered : {true, false}) {
        AlbumScreenServices services;
        // A fresh database file per pass, so the passes do not share albums.
        services.databaseFile = test::freshFolder(QStringLiteral("album_cover_art")) + QStringLiteral("/Albums.dat");
        // The lookup hands over the album and release at once, inside the click, so the state can
        // be asserted right after it.
        services.lookUpAlbum = [&found](QWidget*, const std::function<void(const FoundAlbum&)>& take) {
            take(FoundAlbum{&found, kCoverRelease});
        };
        QStringList asked;
        if (offered)
            services.showCoverArt = [&](const QString& release, const QString& title, QWidget*) { asked << release << title; };
        AlbumScreenMemory memory;
        TfrmAlbumData screen(services, memory);
        QPushButton* cover = screen.button(QStringLiteral("ジャケット画像"));
        ASSERT_NE(cover, nullptr);
        EXPECT_FALSE(cover->isEnabled()) << "an album without a release has no cover to fetch";
        // "CDDB取得" runs lookUpAlbum, which gives the screen a release id.
        screen.button(QStringLiteral("CDDB取得"))->click();
        EXPECT_EQ(cover->isEnabled(), offered);
        if (offered) {
            cover->click();
            // showCoverArt receives the release first, then the album's title.
            EXPECT_EQ(asked, (QStringList{kCoverRelease, QStringLiteral("星の盤")}));
        }
        // Each screen is closed before the next pass builds another.
        screen.reject();
    }
}

}  // namespace
}  // namespace poremi
