// The image screen: a picture from a file or the clipboard becomes the background of the whole
// label, cut to the label's shape; the screen leads on only once the label shows something.

#include "app/screens/image_background.h"
#include "app/screens/image_screen.h"
#include "document/model/owned_object_list.h"
#include "edit/draw_site.h"
#include "imagelib/browser/image_browser.h"
#include "imagelib/choosers/gallery_page.h"
#include "imagelib/choosers/picture_choosers.h"
#include "objects/picture_back_image.h"
#include "paper/paper_info.h"
#include "render/raster/picture_codecs.h"
#include "render/raster/picture_file.h"
#include "tests/poremi_app/window_fixture.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtCore/QMimeData>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace poremi {
namespace {

// Checks the image screen (TfrmQelImage) of the main window: faceClipOfPicture picks the centred
// part of a picture matching the label face's aspect, loadPictureFile keeps the old picture when
// it throws, and a picture from a file, the gallery or the clipboard becomes a single TLOBackImage
// covering the whole draw site. The fixture opens the screen through the window's actQelEditImage
// action and answers file questions through the test ui object, which queues replies and records
// every question and message. Going to the menu screen stores the label, and settle must run
// before a new screen is opened so the replaced one is deleted. The Next button and the ribbon's
// arrange button must agree, and both depend on the label showing something besides white.
struct ClipCase {
    const char* name;
    int faceWidth, faceHeight;
    QSize picture;
    TRect clip;
};

TEST(ImageScreenClip, TheLargestCentredPartWithTheFaceAspect) {
    // Traces as left, top, right, bottom: a 1000x500 face over 400x100 keeps height 100, width
    // 100*1000/500=200, x=(400-200)/2=100; 641x480 on a round face gives width 480, x=80; 6x3 on a
    // 3x2 face gives width 4.5 rounded to 5, x=0; 5x5 gives height 5*2/3=3, y=1. A zero face side
    // keeps the whole picture.
    const ClipCase cases[] = {
        {"wider picture", 1000, 500, {400, 100}, {100, 0, 300, 100}},
        {"taller picture", 1000, 500, {200, 300}, {0, 100, 200, 200}},
        {"same aspect", 1200, 1200, {300, 300}, {0, 0, 300, 300}},
        {"round face, landscape photo", 1180, 1180, {641, 480}, {80, 0, 560, 480}},
        // MulDiv(3, 3, 2) = 4.5 goes away from zero, to 5.
        {"half rounds away from zero", 3, 2, {6, 3}, {0, 0, 5, 3}},
        {"half on the height", 3, 2, {5, 5}, {0, 1, 5, 4}},
        {"zero width", 0, 500, {40, 30}, {0, 0, 40, 30}},
        {"zero height", 500, 0, {40, 30}, {0, 0, 40, 30}},
        {"empty picture", 1000, 500, {0, 0}, {0, 0, 0, 0}},
    };
    // The case name is streamed into each failure so the row that broke is reported.
    for (const ClipCase& c : cases)
        EXPECT_EQ(faceClipOfPicture(c.faceWidth, c.faceHeight, c.picture), c.clip) << c.name;
}

TEST(ImageScreenLoader, EveryFailureRaisesThePictureErrorAndKeepsThePicture) {
    const QString folder = test::freshFolder(QStringLiteral("loader"));
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder + QLatin1Char('/') + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // A 7-pixel-wide picture is loaded first, so any failing load that touched it would change the
    // width checked below.
    QImage kept(7, 5, QImage::Format_RGB32);
    kept.fill(Qt::red);
    ASSERT_TRUE(kept.save(folder + QStringLiteral("/kept.png")));
    TPicture picture;
    loadPictureFile(folder + QStringLiteral("/kept.png"), picture);
    ASSERT_EQ(picture.width(), 7);

    // Three ways to fail: a file that is not there, text under a picture name, and a file with a
    // picture signature but broken contents.
    const QString cases[] = {
        folder + QStringLiteral("/missing.png"),
        write(QStringLiteral("text.png"), "no picture at all"),
        write(QStringLiteral("cut.png"), QByteArray("\x89PNG\r\n\x1a\n", 8) + "broken"),
    };
    for (const QString& file : cases) {
        // Every failure must surface as PictureDecodeError, not as a silent empty picture.
        EXPECT_THROW(loadPictureFile(file, picture), PictureDecodeError) << file.toStdString();
        EXPECT_EQ(picture.width(), 7) << file.toStdString();
    }
}

// Lets the replaced screens go.
void settle() {
    QApplication::processEvents();
    // processEvents does not deliver deleteLater events, so they are sent here to destroy the
    // screen that was replaced.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QImage stripes(QSize size) {
    // Alternating 10-pixel blue and yellow bands with a red middle third, so no part of the
    // picture is white.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int x = 0; x < size.width(); x += 20) {
        painter.fillRect(QRect(x, 0, 10, size.height()), QColor(40, 110, 200));
        painter.fillRect(QRect(x + 10, 0, 10, size.height()), QColor(250, 200, 60));
    }
    painter.fillRect(QRect(size.width() / 3, size.height() / 3, size.width() / 3, size.height() / 3), QColor(220, 40, 60));
    return image;
}

class ImageScreenTest : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QDir(root).mkpath(QStringLiteral("pictures/summer"));
        QDir(root).mkpath(QStringLiteral("pictures/winter"));
        // Each test starts from a new document so labels from earlier tests do not carry over.
        window->newDocument();
    }

    TfrmQelImage* showImageScreen() {
        window->action(QStringLiteral("actQelEditImage"))->trigger();
        // Null when the hosted screen is not the image screen; the tests assert on that.
        auto* screen = qobject_cast<TfrmQelImage*>(window->hostedScreen());
        // Refreshes at once so button states do not wait for a deferred update.
        if (screen) screen->refreshNow();
        return screen;
    }
    QString picture(const QString& name, QSize size = {600, 200}) const {
        const QString path = root + QStringLiteral("/pictures/") + name;
        // The size defaults to 600x200, a 3:1 picture that is wider than the faces used here.
        EXPECT_TRUE(stripes(size).save(path, "PNG"));
        return path;
    }
    QString brokenPicture(const QString& name) const {
        const QString path = root + QStringLiteral("/pictures/") + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The data starts like a picture file but does not decode, so the loader is reached and
        // fails.
        file.write("\x89PNG\r\n\x1a\n this is no picture");
        return path;
    }
    template <class Button = QPushButton>
    static Button* button(const TfrmQelImage& screen, const char* name) {
        // Looks the widget up by object name; a wrong name or type gives null.
        return screen.findChild<Button*>(QString::fromLatin1(name));
    }
    static bool nextEnabled(TfrmQelImage& screen) {
        // The refresh comes before reading, so the state reflects the latest change.
        screen.refreshNow();
        const bool next = button(screen, "NextButton")->isEnabled();
        // The Next button and the ribbon's arrange button must always agree.
        EXPECT_EQ(button<QToolButton>(screen, "RibbonArrange")->isEnabled(), next);
        return next;
    }
    TFaceInfo currentFace() {
        return window->document().paper()->getFaceInfo(window->document().currentLabelNo());
    }
    // Puts a background with a solid fill of the colour on the current label.
    void storeSolidBackground(TColor color) {
        OwnedObjectList objects;
        // A 100x100 rectangle is enough, since the test only cares whether its fill shows more
        // than white.
        auto* background = new TLOBackImage;
        background->setRect({0, 0, 100, 100});
        background->fillColor().setColor(color);
        objects.list().add(background);
        // Written straight to the document, so a screen opened afterwards reads it as the stored
        // background.
        window->document().saveLabelObjects(window->document().currentLabelNo(), objects.list());
    }
};

TEST_F(ImageScreenTest, AChosenFileBecomesTheWholeLabelsBackgroundAndTheStoreKeepsIt) {
    TfrmQelImage* screen = showImageScreen();
    ASSERT_NE(screen, nullptr);
    // A new document has no background, so the screen cannot lead on and is not yet modified.
    EXPECT_FALSE(nextEnabled(*screen));
    EXPECT_FALSE(screen->isModified());

    const QString file = picture(QStringLiteral("summer/beach.png"));
    // Queues the answer the next file question receives; the click below then consumes it.
    ui.answerFile(file);
    button(*screen, "FileButton")->click();
    ASSERT_EQ(ui.fileQuestions().size(), 1);
    EXPECT_EQ(ui.fileQuestions()[0].kind, FileQuestion::Kind::Open);
    EXPECT_EQ(ui.fileQuestions()[0].filter, TfrmQelImage::kPictureFilter);
    // No message was shown, so the load succeeded.
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join('\n').toStdString();

    const TDrawSite& site = screen->site();
    const TLOBackImage* background = findBackground(site);
    ASSERT_NE(background, nullptr);
    // The background covers the whole draw site in logical units, and is disabled, unselectable
    // and without a frame, so it cannot be edited on the label.
    EXPECT_EQ(background->rect(), (TRect{0, 0, site.logWidth(), site.logHeight()}));
    EXPECT_FALSE(background->isEnabled());
    EXPECT_FALSE(background->selectable());
    EXPECT_EQ(background->frameWidth(), 0);
    EXPECT_EQ(background->faceInfo(), currentFace());
    const TColorSpec& fill = background->fillColor();
    EXPECT_EQ(fill.kind(), TColorSpecKind::cskBitmap);
    EXPECT_FALSE(fill.tile());
    EXPECT_FALSE(fill.tileShift());
    EXPECT_EQ(fill.imageData().picture().width(), 600);
    const TRect outer = currentFace().outerRect();
    // The expected clip is computed from the face's outer rectangle, so the test follows whatever
    // face the paper gives.
    const TRect clip = faceClipOfPicture(rectWidth(outer), rectHeight(outer), {600, 200});
    EXPECT_EQ(fill.imageData().clipFilter().clipRect(), clip);
    EXPECT_EQ(screen->picture().clipFilter().clipRect(), clip);
    EXPECT_TRUE(screen->isModified());
    EXPECT_TRUE(nextEnabled(*screen));

    // Through the menu screen and back: the store wrote the label, the new screen finds it.
    window->showScreen(ScreenKind::Menu);
    OwnedObjectList stored;
    window->document().loadLabelObjects(window->document().currentLabelNo(), stored.list());
    ASSERT_EQ(stored.count(), 1);
    EXPECT_NE(dynamic_cast<TLOBackImage*>(stored.item(0)), nullptr);
    // The old screen is deleted before reopening so the new one reads the stored label, not shared
    // state.
    settle();
    screen = showImageScreen();
    ASSERT_NE(screen, nullptr);
    // A picture read back from the store leaves the screen unmodified, yet Next is still allowed.
    EXPECT_FALSE(screen->isModified());
    EXPECT_EQ(screen->picture().picture().width(), 600);
    EXPECT_EQ(screen->picture().clipFilter().clipRect(), clip);
    EXPECT_TRUE(nextEnabled(*screen));
}

TEST_F(ImageScreenTest, OnlyABackgroundThatShowsMoreThanWhiteLeadsOn) {
    struct Case {
        const char* name;
        std::optional<TColor> background;
        bool next;
    };
    // White alone shows nothing and does not lead on; any other solid colour does.
    const Case cases[] = {
        {"no background", std::nullopt, false},
        {"white solid", 0xFFFFFF, false},
        {"yellow solid", 0x00FFFF, true},
    };
    for (const Case& c : cases) {
        window->newDocument();
        // Only cases with a colour get a stored background; the first case leaves the label bare.
        if (c.background) storeSolidBackground(*c.background);
        TfrmQelImage* screen = showImageScreen();
        ASSERT_NE(screen, nullptr) << c.name;
        EXPECT_EQ(nextEnabled(*screen), c.next) << c.name;
        // A stored solid background is not taken as the screen's picture.
        EXPECT_TRUE(screen->picture().isEmpty()) << c.name;

        // Any picture leads on, also over a white background.
        ui.answerFile(picture(QStringLiteral("summer/any.png")));
        // chooseFile returns true only when a picture was loaded and placed.
        ASSERT_TRUE(screen->chooseFile(screen->startFolder())) << c.name;
        EXPECT_TRUE(nextEnabled(*screen)) << c.name;
        int backgrounds = 0;
        // Exactly one background after choosing shows that the picture replaced the stored
        // background instead of adding another.
        for (TDrawObject* object : screen->site().drawObjects()) backgrounds += dynamic_cast<TLOBackImage*>(object) != nullptr;
        EXPECT_EQ(backgrounds, 1) << c.name;
        window->showScreen(ScreenKind::Menu);
        // Leaving and settling stops screens of one case from lingering into the next.
        settle();
    }
}

TEST_F(ImageScreenTest, AnUnreadableFileShowsTheLoadersErrorAndChangesNothing) {
    TfrmQelImage* screen = showImageScreen();
    ASSERT_NE(screen, nullptr);
    const QString startFolder = screen->startFolder();
    ui.answerFile(brokenPicture(QStringLiteral("winter/broken.png")));
    EXPECT_FALSE(screen->chooseFile(startFolder));
    // The loader's failure is shown as exactly one message.
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("イメージの読み込みに失敗しました")});
    EXPECT_EQ(findBackground(screen->site()), nullptr);
    EXPECT_TRUE(screen->picture().isEmpty());
    EXPECT_FALSE(screen->isModified());
    // A failed load neither moves the start folder nor adds its folder to the history.
    EXPECT_EQ(screen->startFolder(), startFolder);
    EXPECT_TRUE(screen->imageFolders().items().isEmpty());
    EXPECT_FALSE(nextEnabled(*screen));

    // Over a chosen picture a broken one leaves the first in place.
    ui.answerFile(picture(QStringLiteral("summer/beach.png"), {300, 300}));
    ASSERT_TRUE(screen->chooseFile(startFolder));
    ui.answerFile(brokenPicture(QStringLiteral("summer/broken.png")));
    // The broken file's folder is the same as the good one's, so only the load failure keeps the
    // first picture.
    EXPECT_FALSE(screen->chooseFile(screen->startFolder()));
    EXPECT_EQ(findBackground(screen->site())->fillColor().imageData().picture().width(), 300);
    EXPECT_EQ(screen->picture().picture().width(), 300);

    // A cancelled question changes nothing either.
    ui.cancelFile();
    EXPECT_FALSE(screen->chooseFile(screen->startFolder()));
    EXPECT_EQ(screen->picture().picture().width(), 300);
}

TEST_F(ImageScreenTest, TheListChoiceTakesAPictureOfTheNewestFolderHeldToTheSizeLimit) {
    TfrmQelImage* screen = showImageScreen();
    ASSERT_NE(screen, nullptr);
    // A 3000x1500 picture is over the size limit and is expected back as 1500x750, half on each
    // side with its 2:1 aspect kept.
    const QString large = picture(QStringLiteral("summer/large.png"), {3000, 1500});
    // Adding the folder makes it the newest, which the chooser opens on.
    screen->imageFolders().add(QFileInfo(large).absolutePath());
    // The chooser runs modally inside the click, so this timer fires within its event loop to pick
    // the first icon and close it.
    QTimer::singleShot(50, [] {
        auto* chooser = qobject_cast<TfrmIllustView*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->windowTitle(), QStringLiteral("イラストの選択"));
        auto* files = static_cast<GalleryPage*>(chooser->currentPage());
        QListView* view = files->browser()->iconView();
        view->setCurrentIndex(view->model()->index(0, 0));
        chooser->accept();
        // Rejects if accept left the chooser open, so the click returns and the test does not
        // hang.
        if (chooser->isVisible()) chooser->reject();
    });
    button(*screen, "GalleryButton")->click();
    EXPECT_EQ(screen->picture().picture().width(), 1500);
    EXPECT_EQ(screen->picture().picture().height(), 750);
    ASSERT_NE(findBackground(screen->site()), nullptr);
    EXPECT_TRUE(screen->isModified());
}

TEST_F(ImageScreenTest, TheFolderOfAChosenFileLeadsTheHistoryAndStartsTheNextChoice) {
    TfrmQelImage* screen = showImageScreen();
    ASSERT_NE(screen, nullptr);
    const QString summer = root + QStringLiteral("/pictures/summer");
    const QString winter = root + QStringLiteral("/pictures/winter");
    EXPECT_FALSE(button<QToolButton>(*screen, "FolderHistoryButton")->isEnabled());

    ui.answerFile(picture(QStringLiteral("summer/a.png")));
    ui.answerFile(picture(QStringLiteral("summer/b.png")));
    ui.answerFile(picture(QStringLiteral("winter/c.png")));
    // Each click consumes one queued answer, in the order they were queued.
    for (int i = 0; i < 3; ++i) button(*screen, "FileButton")->click();
    ASSERT_EQ(ui.fileQuestions().size(), 3);
    // The second and third questions start in summer, the folder of the file chosen before each.
    EXPECT_EQ(ui.fileQuestions()[1].folder, summer);
    EXPECT_EQ(ui.fileQuestions()[2].folder, summer);
    // The same folder again is not added twice.
    EXPECT_EQ(screen->imageFolders().items(), (QStringList{winter, summer}));
    // The latest folder leads the history and becomes the next start folder.
    EXPECT_EQ(screen->startFolder(), winter);
    EXPECT_TRUE(button<QToolButton>(*screen, "FolderHistoryButton")->isEnabled());

    // The menu lists the folders with accelerators, then the clear item.
    QStringList captions;
    for (QAction* item : screen->folderMenu()->actions())
        if (item->isVisible() && !item->isSeparator()) captions << item->text();
    // Two folders plus the clear item; separators and hidden items are skipped.
    ASSERT_EQ(captions.size(), 3);
    // The newest folder gets the accelerator &0.
    EXPECT_TRUE(captions[0].startsWith(QStringLiteral("&0"))) << captions[0].toStdString();
    EXPECT_TRUE(captions[0].contains(QStringLiteral("winter")));
    EXPECT_EQ(captions[2], QStringLiteral("履歴の消去"));

    // A folder from the menu starts the question there and moves to the top.
    ui.answerFile(picture(QStringLiteral("summer/d.png")));
    for (QAction* item : screen->folderMenu()->actions())
        if (item->text().contains(QStringLiteral("summer"))) item->trigger();
    ASSERT_EQ(ui.fileQuestions().size(), 4);
    EXPECT_EQ(ui.fileQuestions()[3].folder, summer);
    EXPECT_EQ(screen->imageFolders().items(), (QStringList{summer, winter}));

    // A new screen starts in the newest folder.
    window->showScreen(ScreenKind::Menu);
    settle();
    screen = showImageScreen();
    ASSERT_NE(screen, nullptr);
    // The start folder comes from the history kept across screens, not from the closed screen.
    EXPECT_EQ(screen->startFolder(), summer);

    for (QAction* item : screen->folderMenu()->actions())
        if (item->text() == QStringLiteral("履歴の消去")) item->trigger();
    EXPECT_TRUE(screen->imageFolders().items().isEmpty());
    EXPECT_FALSE(button<QToolButton>(*screen, "FolderHistoryButton")->isEnabled());
}

TEST_F(ImageScreenTest, TheClipboardButtonFollowsTheClipboardAndTakesItsPicture) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Text only on the clipboard, so the clipboard button starts disabled.
    clipboard->setText(QStringLiteral("文字だけ"));
    TfrmQelImage* screen = showImageScreen();
    ASSERT_NE(screen, nullptr);
    QPushButton* take = button(*screen, "ClipboardButton");
    EXPECT_FALSE(take->isEnabled());

    clipboard->setImage(stripes({320, 240}));
    // Events are processed so the clipboard change reaches the screen before the refresh reads it.
    QApplication::processEvents();
    screen->refreshNow();
    ASSERT_TRUE(take->isEnabled());
    take->click();
    const TLOBackImage* background = findBackground(screen->site());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->fillColor().imageData().picture().width(), 320);
    EXPECT_TRUE(nextEnabled(*screen));

    // Clearing the clipboard must disable the button again.
    clipboard->clear();
    QApplication::processEvents();
    screen->refreshNow();
    EXPECT_FALSE(take->isEnabled());
}

TEST_F(ImageScreenTest, CommandsOfTheScreenAndItsEditMenu) {
    TfrmQelImage* screen = showImageScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(window->action(QStringLiteral("actQelEditImage"))->isEnabled());

    // Shown, but the picture editor is not there yet.
    ASSERT_NE(button(*screen, "RetouchButton"), nullptr);
    // The retouch button is present but disabled.
    EXPECT_FALSE(button(*screen, "RetouchButton")->isEnabled());
    EXPECT_TRUE(button(*screen, "GalleryButton")->isEnabled());
    EXPECT_TRUE(button(*screen, "TwainButton")->isEnabled());
    EXPECT_EQ(button(*screen, "TwainButton")->text(), QStringLiteral("SANE"));
    EXPECT_EQ(button(*screen, "GalleryButton")->text(), QStringLiteral("一覧選択"));
    EXPECT_EQ(button(*screen, "FileButton")->text(), QStringLiteral("ファイル選択"));
    EXPECT_EQ(button(*screen, "ClipboardButton")->text(), QStringLiteral("クリップボード"));
    EXPECT_EQ(button(*screen, "RetouchButton")->text(), QStringLiteral("画像レタッチ..."));

    // The edit menu sits after the file menu while the screen is shown.
    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_GE(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("編集(&E)"));
    QStringList items;
    for (QAction* item : screen->editMenu()->actions()) {
        items << item->text();
        // Every edit-menu item is disabled on this screen.
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }
    EXPECT_EQ(items, (QStringList{QStringLiteral("切り取り(&T)"), QStringLiteral("コピー(&C)"),
                                  QStringLiteral("貼り付け(&P)"), QStringLiteral("クリア(&D)")}));

    // The navigation runs the window's screen commands.
    struct Route {
        const char* button;
        const char* command;
    };
    ui.answerFile(picture(QStringLiteral("summer/a.png")));
    // A picture is chosen first so Next and the ribbon's arrange button are enabled for the
    // routes.
    ASSERT_TRUE(screen->chooseFile(screen->startFolder()));
    screen->refreshNow();
    for (const Route& route : {Route{"BackButton", "actQelMenu"}, Route{"NextButton", "actQelEditFree"},
                               Route{"RibbonMenu", "actQelMenu"}, Route{"RibbonArrange", "actQelEditFree"}}) {
        QAction* command = window->action(QString::fromLatin1(route.command));
        // Enabled by hand so triggering is not blocked by the window's own state.
        command->setEnabled(true);
        QSignalSpy runs(command, &QAction::triggered);
        // Disconnected so that the screen stays while every route is tried.
        command->disconnect(window.get());
        screen->findChild<QAbstractButton*>(QString::fromLatin1(route.button))->click();
        // Each button triggers its window command exactly once.
        EXPECT_EQ(runs.size(), 1) << route.button;
    }

    window->showScreen(ScreenKind::Menu);
    settle();
    // After leaving, any edit menu left in the bar is the menu screen's own.
    for (QAction* menu : window->menuBar()->actions()) EXPECT_TRUE(menu->text() != QStringLiteral("編集(&E)") || menu->menu()->objectName() == u"MenuScreenEditMenu");
}

// Under a real X server: the screen with a chosen picture, left for people to look at.
TEST_F(ImageScreenTest, ScreenshotUnderX) {
    // Fails rather than skips when not running under X.
    ASSERT_EQ(QGuiApplication::platformName(), u"xcb") << "needs an X server";
    window->resize(900, 640);
    window->show();
    TfrmQelImage* screen = showImageScreen();
    ASSERT_NE(screen, nullptr);
    ui.answerFile(picture(QStringLiteral("summer/beach.png"), {800, 500}));
    ASSERT_TRUE(screen->chooseFile(screen->startFolder()));
    screen->refreshNow();
    // Waits so the window is painted before grabbing.
    QTest::qWait(300);
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    const QString dir = test::outputFolder();
    QDir().mkpath(dir);
    ASSERT_TRUE(shot.save(dir + QStringLiteral("/image_screen.png")));
    // The label shows the picture's colours (off the centre, where a disc has its hole).
    const QRect site = screen->site().rect();
    // A point a quarter width right of the site's centre, mapped into window coordinates.
    const QPoint onLabel = screen->site().mapTo(window.get(), site.center() + QPoint(site.width() / 4, 0));
    // The grab is in device pixels, so the point is scaled by the image's pixel ratio.
    EXPECT_NE(shot.pixelColor(onLabel * shot.devicePixelRatio()), QColor(Qt::white));
}

}  // namespace
}  // namespace poremi
