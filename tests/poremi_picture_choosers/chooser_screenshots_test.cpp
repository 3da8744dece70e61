// Under Xvfb: every chooser page over the shipped galleries, and a gallery whose data is
// missing, pictured for people to look at.

#include "imagelib/browser/image_browser.h"
#include "imagelib/choosers/clipboard_page.h"
#include "imagelib/choosers/gallery_browsers.h"
#include "imagelib/choosers/image_file_browser.h"
#include "imagelib/choosers/picture_choosers.h"
#include "imagelib/choosers/select_frame.h"
#include "render/raster/picture_codecs.h"
#include "tests/poremi_picture_choosers/chooser_fixture.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace poremi {
namespace {

// The sources over the galleries the build made beside the executable.
PictureSources shippedSources(const std::shared_ptr<FolderHistory>& history) {
    // Set up like ChooserData's sources, but rooted at the build's app folder, and with no
    // missing-data text.
    PictureSources sources;
    sources.locateDataFolder = [](const QString& relativePath) {
        // Relies on POREMI_BINARY_DIR being a string literal pasted before "/app/". A path that
        // does not exist answers empty.
        const QString path = QStringLiteral(POREMI_BINARY_DIR "/app/") + QString(relativePath).replace(QLatin1Char('\\'), QLatin1Char('/'));
        return QFileInfo::exists(path) ? path : QString();
    };
    sources.pictureExtensions = QStringLiteral(".bmp;.jpg;.jpeg;.pcd;.cbm;.gif;.png;.wmf;.emf");
    sources.folderHistory = history;
    return sources;
}

void shoot(QWidget& widget, const QString& name) {
    widget.show();
    // An ASSERT inside a void helper returns only from shoot, so the calling test goes on after a
    // failed exposure.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    // The thumbnails arrive from the loader thread.
    QTest::qWait(2500);
    // Creates the output folder before the save, which would fail without it.
    QDir().mkpath(test::outputFolder());
    EXPECT_TRUE(widget.grab().save(test::outputFolder() + QLatin1Char('/') + name + QStringLiteral(".png")));
}

class ChooserScreenshots : public ::testing::Test {
protected:
    // Clears the clipboard so a picture left there cannot enable a clipboard page in a later test.
    ~ChooserScreenshots() override { QGuiApplication::clipboard()->clear(); }
    std::shared_ptr<test::ListFolderHistory> history_ = std::make_shared<test::ListFolderHistory>();
    // history_ is declared above, so it already exists when its pointer is handed to the sources.
    PictureSources sources_ = shippedSources(history_);
};

TEST_F(ChooserScreenshots, IllustrationGalleryUnderX) {
    TfrmIllust2 chooser(sources_, PictureSourceKind::Illustration);
    auto* gallery = static_cast<TfrmOnePointBrowser*>(chooser.currentPage());
    // The shipped illustration catalogue lists six genres.
    ASSERT_EQ(gallery->genreChoice()->count(), 6);
    gallery->chooseGenre(0);
    test::selectPicture(*gallery, 2);
    EXPECT_TRUE(chooser.okButton()->isEnabled());
    shoot(chooser, QStringLiteral("chooser_illustrations"));
}

TEST_F(ChooserScreenshots, BackgroundChooserPagesUnderX) {
    // The history folder seeded here is the folder the file page lists.
    history_->folders = {QStringLiteral(POREMI_BINARY_DIR "/app/Data/BackGrnd/Scene")};
    QImage copied(320, 200, QImage::Format_RGB888);
    copied.fill(QColor(80, 160, 220));
    // setMimeData takes ownership of the QMimeData, so it is never deleted here.
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("image/png"), encodePng(copied));
    QGuiApplication::clipboard()->setMimeData(mime);

    TfrmBackground2 chooser(sources_);
    const QString names[] = {QStringLiteral("chooser_background_gallery"), QStringLiteral("chooser_background_files"),
                             QStringLiteral("chooser_background_clipboard")};
    // Each tab is made current in turn and pictured after shoot's wait.
    for (int page = 0; page < 3; ++page) {
        chooser.tabs()->setCurrentIndex(page);
        shoot(chooser, names[page]);
    }
    // The clipboard tab is the last one shown, and its PNG is what enables OK.
    EXPECT_TRUE(chooser.okButton()->isEnabled()) << "the clipboard holds a picture";
}

TEST_F(ChooserScreenshots, PictureFileBrowserUnderX) {
    history_->folders = {QStringLiteral(POREMI_BINARY_DIR "/app/Data/Illust/Symbols")};
    TfrmIllustView chooser(sources_);
    shoot(chooser, QStringLiteral("chooser_picture_files"));
    // The shipped Symbols folder holds ten pictures.
    EXPECT_EQ(static_cast<GalleryPage*>(chooser.currentPage())->files().size(), 10);
}

TEST_F(ChooserScreenshots, BackgroundDialogGalleryAndFramesUnderX) {
    TfrmBackGalleryBrowser gallery(sources_);
    gallery.chooseGenre(3);
    gallery.resize(560, 420);
    shoot(gallery, QStringLiteral("background_dialog_gallery"));

    TfrmSelectFrame frames(sources_, true);
    // Passing true turns the frame choice on, so the first frame can be selected and pictured.
    test::selectPicture(*frames.frames(), 0);
    shoot(frames, QStringLiteral("chooser_frames"));
}

// Opened on a mark chosen before: its genre and entry are selected.
TEST_F(ChooserScreenshots, ColourMarkGalleryUnderX) {
    // The chooser is given only a file name; its genre and entry are found from that name.
    TfrmSelectMark chooser(sources_, QStringLiteral("butterfly.png"));
    auto* gallery = static_cast<MarkGallery*>(chooser.currentPage());
    EXPECT_EQ(gallery->genreChoice()->currentText(), QStringLiteral("自然"));
    ASSERT_TRUE(gallery->hasChoice());
    EXPECT_EQ(QFileInfo(gallery->chosenPicture()).fileName(), QStringLiteral("butterfly.png"));
    EXPECT_TRUE(chooser.okButton()->isEnabled());
    shoot(chooser, QStringLiteral("chooser_colour_marks"));
}

TEST_F(ChooserScreenshots, MissingGalleryUnderX) {
    test::ChooserData empty(QStringLiteral("no_galleries"));
    TfrmIllust2 chooser(empty.sources, PictureSourceKind::Illustration);
    shoot(chooser, QStringLiteral("chooser_missing_gallery"));
    // Over an empty data root the gallery finds nothing, so OK stays disabled.
    EXPECT_FALSE(chooser.okButton()->isEnabled());
}

}  // namespace
}  // namespace poremi
