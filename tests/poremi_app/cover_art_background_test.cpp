// A release's cover art as a label's background: on the label being edited it is one undo
// step on the screen's site; on a jewel-case front of the sheet it goes into the document,
// behind that label's design. The picture is held to the picture size limit and cut to the
// label's aspect. The album screen's command reaches it through the window's own services,
// fetching from a cover-art server inside the test (127.0.0.1 only).

#include "app/module/album_screen_setup.h"
#include "app/module/cddb_settings.h"
#include "app/screens/image_background.h"
#include "app/screens/document_label_backgrounds.h"
#include "core/settings.h"
#include "edit/draw_site.h"
#include "music/albums.h"
#include "music/albumscreen/album_screen.h"
#include "music/albumscreen/cover_art_dialog.h"
#include "objects/picture_back_image.h"
#include "paper/database/papers.h"
#include "render/raster/image_data.h"
#include "tests/poremi_app/window_fixture.h"
#include "tests/poremi_network/fake_http_server.h"
#include "tests/support/cover_pictures.h"
#include "tests/support/modal_answer.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace poremi {
namespace {

// The same release id serves as the cover server's path and as the album database key in the last
// test.
const QString kCoverRelease = QStringLiteral("0b3b0d4e-1111-4222-8333-944455556666");

// The picture a background shows is the image data of its bitmap fill.
const TImageData& shownPicture(const TLOBackImage& background) { return background.fillColor().imageData(); }

class CoverArtBackgroundTest : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A limit of 100 scales every test cover down, so that, for example, a 500×500 cover is
        // held at 100×100.
        setting::write(setting::ImageLimitSize, 100);
        window->newDocument();
        // Both callbacks look up the document and the label site at call time, so they keep
        // working after useSheet applies another paper.
        backgrounds = std::make_unique<DocumentLabelBackgrounds>([this]() -> TLabelData& { return window->document(); },
                                                                 [this] { return window->hostedScreen()->labelSite(); });
        useSheet(true);
    }

    // The A3 sheet with a disc, a jewel-case front and a tray card.
    void useSheet(bool separatelyDesign) {
        const TPapersV2& papers = module->papers();
        // With separatelyDesign true, each face keeps its own design, so the jewel-case front is
        // offered besides the edited label.
        window->applyPaper(papers.getPaper(papers.indexOfPaper(QStringLiteral("A3 CDラベル+表紙+裏表紙"))), nullptr, nullptr,
                           separatelyDesign);
        // An ASSERT in this void helper only leaves the helper; the calling test goes on.
        ASSERT_TRUE(window->showScreen(ScreenKind::FreeDesign));
    }
    TDrawSite& site() { return *window->hostedScreen()->labelSite(); }

    std::unique_ptr<DocumentLabelBackgrounds> backgrounds;
};

TEST_F(CoverArtBackgroundTest, OnTheEditedLabelTheCoverIsOneUndoStepEachTime) {
    EXPECT_EQ(backgrounds->captions(), (QStringList{QStringLiteral("現在のラベル（1面目）"), QStringLiteral("CDケース表紙（2面目）")}));
    ASSERT_EQ(findBackground(site()), nullptr);

    // Index 0 is the label being edited, which is the first caption above.
    backgrounds->apply(0, test::halvesPicture({500, 500}));
    TLOBackImage* background = findBackground(site());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->fillColor().kind(), TColorSpecKind::cskBitmap);
    EXPECT_FALSE(background->fillColor().tile());
    EXPECT_EQ(shownPicture(*background).picture().width(), 100) << "held to the picture size limit";
    // The clip covers the whole square picture because the round label is square too.
    EXPECT_EQ(shownPicture(*background).clipFilter().clipRect(), (TRect{0, 0, 100, 100})) << "a square cover on a round label";
    TActionList& history = window->editor().history();
    EXPECT_EQ(history.undoCaption(), QStringLiteral("ジャケット画像"));
    EXPECT_TRUE(window->hostedScreen()->isModified());

    // A second cover changes the same background.
    backgrounds->apply(0, test::halvesPicture({200, 100}));
    // The second cover changes the same background object instead of adding one.
    ASSERT_EQ(findBackground(site()), background);
    EXPECT_EQ(shownPicture(*background).picture().width(), 100);
    EXPECT_EQ(shownPicture(*background).picture().height(), 50);
    EXPECT_EQ(shownPicture(*background).clipFilter().clipRect(), (TRect{25, 0, 75, 50}));

    // Each apply was its own undo step, so two undos return through the first cover to no
    // background, and two redos restore the second cover.
    history.undo();
    background = findBackground(site());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(shownPicture(*background).picture().height(), 100) << "undo brings the first cover back";
    history.undo();
    EXPECT_EQ(findBackground(site()), nullptr) << "and then the label without background";
    history.redo();
    history.redo();
    background = findBackground(site());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(shownPicture(*background).picture().height(), 50);

    // The screen's label is stored into the document so that loadLabelObjects reads the edited
    // objects.
    window->storeScreen();
    OwnedObjectList stored;
    window->document().loadLabelObjects(0, stored.list());
    ASSERT_EQ(stored.count(), 1);
    ASSERT_NE(dynamic_cast<TLOBackImage*>(stored.item(0)), nullptr);
}

TEST_F(CoverArtBackgroundTest, AJewelCaseFrontGetsItInTheDocumentBehindItsDesign) {
    // A barcode on face 1 gives that label a design for the background to sit behind.
    test::putBarcode(window->document(), 1);
    backgrounds->apply(1, test::halvesPicture({600, 300}));
    EXPECT_EQ(findBackground(site()), nullptr) << "the edited label is left alone";
    // A face other than the edited one is changed in the document directly, so the undo history
    // stays empty.
    EXPECT_FALSE(window->editor().history().canUndo());
    EXPECT_TRUE(window->document().modified());

    OwnedObjectList stored;
    window->document().loadLabelObjects(1, stored.list());
    // The background comes first in the stored list, under the barcode.
    ASSERT_EQ(stored.count(), 2);
    const auto* background = dynamic_cast<TLOBackImage*>(stored.item(0));
    ASSERT_NE(background, nullptr) << "the background lies behind the label's design";
    EXPECT_NE(dynamic_cast<TLOJANCode*>(stored.item(1)), nullptr);
    EXPECT_FALSE(background->selectable()) << "a background is not picked on the label";
    const TRect outer = window->document().paper()->getFaceInfo(1).outerRect();
    // The background spans the face's whole outer rectangle, measured from its own origin.
    EXPECT_EQ(background->rect(), (TRect{0, 0, rectWidth(outer), rectHeight(outer)}));
    EXPECT_EQ(shownPicture(*background).picture().width(), 100);
    // The 600×300 cover becomes 100×50 and is cut to the same 50×50 square as on the disc.
    EXPECT_EQ(shownPicture(*background).clipFilter().clipRect(), (TRect{25, 0, 75, 50}));

    // A second cover replaces the picture of that background.
    backgrounds->apply(1, test::halvesPicture({100, 100}));
    OwnedObjectList again;
    window->document().loadLabelObjects(1, again.list());
    // Still two objects: the existing background's picture is replaced.
    ASSERT_EQ(again.count(), 2);
    EXPECT_EQ(shownPicture(*dynamic_cast<TLOBackImage*>(again.item(0))).picture().height(), 100);
}

TEST_F(CoverArtBackgroundTest, OneDesignForEveryFaceOffersOnlyTheEditedLabel) {
    // With one design for every face, only the edited label can take the cover.
    useSheet(false);
    EXPECT_EQ(backgrounds->captions(), QStringList{QStringLiteral("現在のラベル（1面目）")});
}

TEST_F(CoverArtBackgroundTest, TheAlbumScreensCommandFetchesTheCoverAndPutsItOnTheChosenLabel) {
    const QByteArray png = test::encodedPicture(test::halvesPicture({300, 300}), "PNG");
    // Only the front-500 image of the test release exists; every other path gets a 404.
    test::FakeHttpServer server([&png](const test::FakeRequest& request) {
        return request.target == "/release/" + kCoverRelease.toLatin1() + "/front-500" ? test::answer(200, png)
                                                                                  : test::answer(404, "");
    });
    SettingsCddb settings;
    CddbAccount account = settings.account();
    // The album screen's services read the cover server from the CDDB settings, so the test points
    // it at the local server.
    account.coverArtServer = server.url(QString());
    settings.setAccount(account);

    const AlbumScreenServices services = albumScreenServices(backgrounds.get());
    ASSERT_TRUE(services.showCoverArt);
    bool answered = false;
    // The handler runs while the modal dialog is shown; the scope guard rejects the dialog if an
    // ASSERT leaves the handler early.
    test::whenShown<TfrmCoverArt>([&answered](TfrmCoverArt& dialog) {
        // A failed check must not leave the modal dialog waiting.
        const auto closeAnyway = qScopeGuard([&dialog] {
            if (dialog.isVisible()) dialog.reject();
        });
        // Fetching can take up to 15 seconds before the label choices are ready.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isFetched(); }, 15000));
        ASSERT_EQ(dialog.labelChoices().size(), 2);
        // The second choice is the jewel-case front, so the picture should end up in the document
        // at face 1.
        dialog.labelChoices()[1]->click();
        dialog.button(QStringLiteral("背景に設定"))->click();
        answered = true;
    });
    services.showCoverArt(kCoverRelease, QStringLiteral("星の盤"), window.get());
    ASSERT_TRUE(answered);
    // No message was put to the user on the way.
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
    OwnedObjectList stored;
    window->document().loadLabelObjects(1, stored.list());
    ASSERT_EQ(stored.count(), 1);
    const auto* background = dynamic_cast<TLOBackImage*>(stored.item(0));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(shownPicture(*background).picture().width(), 100);
    // Exactly one request, so the dialog fetched the cover only once.
    ASSERT_EQ(server.requests().size(), 1);

    // Without labels to offer the command is not given.
    EXPECT_FALSE(albumScreenServices().showCoverArt);
}

TEST_F(CoverArtBackgroundTest, TheCoverOnTheEditedLabelUnderX) {
    ASSERT_EQ(QGuiApplication::platformName(), u"xcb") << "needs an X server";
    window->resize(900, 640);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QImage cover = test::eveningCover();
    // A limit of 1500 keeps the cover's 500 pixels, as a user would have it.
    setting::write(setting::ImageLimitSize, 1500);  // as a user has it: the cover keeps its 500 pixels
    backgrounds->apply(0, cover);
    // The short wait lets the label repaint before the screen is grabbed.
    QTest::qWait(300);
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    QDir().mkpath(test::outputFolder());
    ASSERT_TRUE(shot.save(test::outputFolder() + QStringLiteral("/cover_art_label.png")));
    // Off the centre, where the disc has its hole, the label shows the cover's colours.
    const QRect area = site().rect();
    // A quarter of the height below the centre stays clear of the disc's hole, and scaling by the
    // device pixel ratio turns the point into pixels of the grabbed image.
    const QPoint onLabel = site().mapTo(window.get(), area.center() + QPoint(0, area.height() / 4));
    const QColor seen = shot.pixelColor(onLabel * shot.devicePixelRatio());
    EXPECT_GT(seen.red(), seen.blue()) << "the warm lower part of the cover";
}

// The text dialog's and the text-input step's album screens offer the command for the labels
// they are given.
TEST_F(CoverArtBackgroundTest, TheAlbumScreensOfTheImportsOfferTheCommand) {
    {
        // The album stored under the test release gives the album screens a release to fetch
        // covers for.
        TAlbums albums;
        albums.open(albumScreenServices().databaseFile, false);
        TAlbumInfo album;
        album.setTitle(QStringLiteral("星の盤"));
        albums.put(album, -1, kCoverRelease);
    }
    QList<bool> offered;
    const auto look = [&offered](TfrmAlbumData& screen) {
        offered.append(screen.button(QStringLiteral("ジャケット画像"))->isEnabled());
        screen.reject();
    };
    // Before each of the three screens opens, the handler records whether its cover-art button is
    // enabled and then closes the screen.
    test::whenShown<TfrmAlbumData>(look);
    makeTextMusicImports(backgrounds.get())->importLines(TextMusicImports::Source::Album, window.get());
    test::whenShown<TfrmAlbumData>(look);
    makeTextMusicImports()->importLines(TextMusicImports::Source::Album, window.get());
    test::whenShown<TfrmAlbumData>(look);
    TAlbumInfo chosen;
    chooseAlbum(chosen, window.get(), backgrounds.get());
    // The text import with backgrounds offers the command, the one without does not, and
    // chooseAlbum with backgrounds does.
    EXPECT_EQ(offered, (QList<bool>{true, false, true}));
}

}  // namespace
}  // namespace poremi
