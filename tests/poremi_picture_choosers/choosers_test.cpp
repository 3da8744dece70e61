// The choosers: their pages by kind, OK enabled only while the page shown has something, a
// double click as OK, files read through the loader (a broken one reported with the chooser
// left open), the clipboard page with and without a picture, and the picture-file browser's
// folders and history.

#include "imagelib/browser/image_browser.h"
#include "imagelib/choosers/clipboard_page.h"
#include "imagelib/choosers/gallery_browsers.h"
#include "imagelib/choosers/image_file_browser.h"
#include "imagelib/choosers/picture_choice.h"
#include "imagelib/choosers/picture_choosers.h"
#include "imagelib/choosers/scanner_page.h"
#include "render/raster/picture_codecs.h"
#include "tests/poremi_picture_choosers/chooser_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_environment.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace poremi {
namespace {

// Collects the tab labels in order, so a chooser's pages can be compared as one list.
QStringList tabCaptions(const PictureChooser& chooser) {
    QStringList captions;
    for (int i = 0; i < chooser.tabs()->count(); ++i) captions << chooser.tabs()->tabText(i);
    return captions;
}

// The file page lists when it first shows.
GalleryPage& shownFilePage(PictureChooser& chooser) {
    // The file page is looked up by its tab caption, so renaming that tab breaks every test that
    // uses this helper.
    chooser.show();
    return *static_cast<GalleryPage*>(chooser.page(QStringLiteral("ファイル")));
}

class Choosers : public ::testing::Test {
protected:
    // The photos folder holds two real pictures, a one-byte .cbm and a PNG whose bytes are not a
    // picture. It is the only history folder, so every file page lists it.
    Choosers() {
        pictures_ = data_.root() + QStringLiteral("/photos");
        data_.addPicture(QStringLiteral("photos"), QStringLiteral("PICTURE.JPEG"), {50, 50});
        data_.addPicture(QStringLiteral("photos"), QStringLiteral("wide.png"), {3000, 1000}, Qt::blue);
        data_.addFile(QStringLiteral("photos\\old.cbm"), QByteArray("x"));
        data_.addFile(QStringLiteral("photos\\broken.png"), QByteArray("not a picture"));
        data_.history.folders = {pictures_};
        // Pictures are held to 1500 on their longer side. A 3000×1000 picture loads as 1500×500,
        // and a 3000×2000 scan as 1500×1000.
        data_.sources.loader = PictureLoader(1500);
    }
    ~Choosers() override { QGuiApplication::clipboard()->clear(); }

    // Declared before pictures_, so the constructor body can use data_.root().
    test::ChooserData data_{QStringLiteral("choosers")};
    QString pictures_;
    // Records the messages shown and answers file questions from a script; ui_.texts() and
    // ui_.fileQuestions() read them back.
    test::ScriptedUserInterface ui_;
};

TEST(PictureStartFolder, theNewestHistoryFolderThenThePictureAndDocumentFoldersThatExistThenTheProgramsFolder) {
    // A non-empty history wins over every folder lookup.
    EXPECT_EQ(pictureStartFolder({QStringLiteral("/pictures/new"), QStringLiteral("/pictures/old")}),
              QStringLiteral("/pictures/new"));

    // The user's folders as the XDG user-dirs file names them.
    const QString home = test::freshFolder(QStringLiteral("home"));
    const QString pictures = home + QStringLiteral("/Bilder");
    const QString documents = home + QStringLiteral("/Dokumente");
    // The user-dirs file under XDG_CONFIG_HOME names the pictures and documents folders, but none
    // of them exists yet.
    QFile userDirs(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/user-dirs.dirs"));
    ASSERT_TRUE(userDirs.open(QIODevice::WriteOnly));
    userDirs.write(QStringLiteral("XDG_PICTURES_DIR=\"%1\"\nXDG_DOCUMENTS_DIR=\"%2\"\n").arg(pictures, documents).toUtf8());
    userDirs.close();

    // With no history and none of the named folders present, the program's own folder is answered.
    EXPECT_EQ(pictureStartFolder({}), QCoreApplication::applicationDirPath());
    ASSERT_TRUE(QDir().mkpath(documents));
    // Once the documents folder exists it is answered. A "My Pictures" folder inside it then takes
    // precedence, and the pictures folder beats both.
    EXPECT_EQ(pictureStartFolder({}), documents);
    ASSERT_TRUE(QDir().mkpath(documents + QStringLiteral("/My Pictures")));
    EXPECT_EQ(pictureStartFolder({}), documents + QStringLiteral("/My Pictures"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    EXPECT_EQ(pictureStartFolder({}), pictures);
    EXPECT_EQ(pictureStartFolder({QStringLiteral("/pictures/new")}), QStringLiteral("/pictures/new"));
    // Removed so later tests do not read these folder names.
    userDirs.remove();
}

TEST_F(Choosers, eachChooserOffersItsPages) {
    EXPECT_EQ(tabCaptions(TfrmIllust2(data_.sources, PictureSourceKind::File)),
              QStringList({QStringLiteral("ファイル"), QStringLiteral("クリップボード")}));
    EXPECT_EQ(tabCaptions(TfrmIllust2(data_.sources, PictureSourceKind::Illustration)), QStringList(QStringLiteral("イラスト集")));
    // No scanner is set here, so asking for the Twain kind falls back to File.
    EXPECT_EQ(TfrmIllust2(data_.sources, PictureSourceKind::Twain).sourceKind(), PictureSourceKind::File);
    EXPECT_EQ(tabCaptions(TfrmSelectUserImage(data_.sources)), QStringList({QStringLiteral("ファイル"), QStringLiteral("クリップボード")}));
    TfrmBackground2 background(data_.sources);
    EXPECT_EQ(tabCaptions(background),
              QStringList({QStringLiteral("背景集"), QStringLiteral("ファイル"), QStringLiteral("クリップボード")}));
    EXPECT_EQ(background.windowTitle(), QStringLiteral("背景柄の選択"));
    // The background chooser opens on its second page, the file page.
    EXPECT_EQ(background.tabs()->currentIndex(), 1);
    EXPECT_EQ(tabCaptions(TfrmIllustView(data_.sources)), QStringList(QStringLiteral("ファイル")));
}

// With a scanner, the user's and the background choosers offer its page; its picture is held
// to the size limit. Asked by the scanner's source kind, the scanner is asked without a chooser.
TEST_F(Choosers, aScannerAddsItsPageAndItsPictureKeepsToTheLimit) {
    std::optional<QImage> scan;
    int scans = 0;
    // Counts the calls and answers whatever scan holds at that moment; an empty optional plays a
    // cancelled scan.
    data_.sources.acquireScan = [&](QWidget*) {
        ++scans;
        return scan;
    };
    // Only with acquireScan set does a scanner tab appear after the clipboard tab.
    EXPECT_EQ(tabCaptions(TfrmSelectUserImage(data_.sources)), QStringList({"ファイル", "クリップボード", "SANE"}));
    EXPECT_EQ(tabCaptions(TfrmBackground2(data_.sources)), QStringList({"背景集", "ファイル", "クリップボード", "SANE"}));

    TfrmSelectUserImage chooser(data_.sources);
    chooser.tabs()->setCurrentIndex(2);
    auto* page = static_cast<ScannerPage*>(chooser.page(QStringLiteral("SANE")));
    EXPECT_FALSE(chooser.okButton()->isEnabled());
    page->acquire();
    EXPECT_FALSE(chooser.okButton()->isEnabled()) << "a cancelled scan gives nothing";
    QImage scanned(3000, 2000, QImage::Format_RGB888);
    scanned.fill(Qt::darkCyan);
    scan = scanned;
    // The 3000×2000 scan is held to 1500 on its longer side, which gives the 1500×1000 checked
    // below.
    page->acquire();
    EXPECT_TRUE(chooser.okButton()->isEnabled());
    chooser.accept();
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.picture().image().size(), QSize(1500, 1000));

    ModalPictureChoice choice(data_.sources);
    PictureSourceKind kind = PictureSourceKind::Twain;
    TPictureEx picture;
    // For the Twain kind the scan is asked for directly, and kind stays Twain.
    EXPECT_TRUE(choice.chooseBySourceKind(kind, picture, nullptr));
    EXPECT_EQ(kind, PictureSourceKind::Twain);
    EXPECT_EQ(picture.image().pixelColor(10, 10), QColor(Qt::darkCyan));
    scan.reset();
    EXPECT_FALSE(choice.chooseBySourceKind(kind, picture, nullptr));
    // Four calls: two acquire() calls on the page and two chooseBySourceKind() calls.
    EXPECT_EQ(scans, 4);
}

// A Photo CD file asks how it is to be read; cancelling leaves the chooser open and silent.
// Without anyone to ask, it is read at its smallest size.
TEST_F(Choosers, aPhotoCdFileIsReadThroughItsChooser) {
    const QString pcd = pictures_ + QStringLiteral("/roll.PCD");
    // Copies a Photo CD sample into the history folder under an upper-case extension.
    ASSERT_TRUE(QFile::copy(QStringLiteral(POREMI_SOURCE_DIR "/fuzz/corpus/photo_cd/sound_base16_turned.pcd"), pcd));
    std::optional<QImage> answer;
    QStringList asked;
    // Records each file asked about and returns answer; an empty answer acts as a cancel.
    data_.sources.loader.setPhotoCdChooser([&](const QString& path) {
        asked << QFileInfo(path).fileName();
        return answer;
    });
    TfrmIllustView chooser(data_.sources);
    GalleryPage& files = shownFilePage(chooser);
    const qsizetype at = files.files().indexOf(pcd);
    ASSERT_GE(at, 0) << "listed with the picture files";
    test::selectPicture(files, int(at));
    // The answer is still empty, so the chooser stays open, and ui_.texts() being empty shows no
    // message was given.
    chooser.accept();
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_TRUE(ui_.texts().isEmpty());
    answer = QImage(384, 256, QImage::Format_RGB888);
    answer->fill(Qt::magenta);
    chooser.accept();
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.picture().image().size(), QSize(384, 256));
    EXPECT_EQ(chooser.picture().imageID(), pcd);
    // Asked once per accept, so twice.
    EXPECT_EQ(asked, QStringList({"roll.PCD", "roll.PCD"}));

    TPictureEx plain;
    // A loader with no Photo CD chooser reads the smallest size, here turned to portrait as
    // 128×192.
    PictureLoader(1500).load(pcd, plain);
    EXPECT_EQ(plain.image().size(), QSize(128, 192)) << "Base/16, turned as the file asks";
}

TEST_F(Choosers, theFileBrowserListsPictureFilesOfTheNewestHistoryFolder) {
    TfrmIllustView chooser(data_.sources);
    GalleryPage& files = shownFilePage(chooser);
    QStringList names;
    for (const QString& file : files.files()) names << QFileInfo(file).fileName();
    // old.cbm does not appear in the list. The rest are ordered case-insensitively: "broken"
    // before "PICTURE" before "wide".
    EXPECT_EQ(names, QStringList({QStringLiteral("broken.png"), QStringLiteral("PICTURE.JPEG"), QStringLiteral("wide.png")}));
}

TEST_F(Choosers, okFollowsTheSelectionAndTakesTheFileThroughTheLoader) {
    TfrmIllustView chooser(data_.sources);
    GalleryPage& files = shownFilePage(chooser);
    EXPECT_FALSE(chooser.okButton()->isEnabled());
    // Index 2 is wide.png, 3000×1000, so it loads as 1500×500.
    test::selectPicture(files, 2);
    EXPECT_TRUE(chooser.okButton()->isEnabled());
    chooser.accept();
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.picture().image().size(), QSize(1500, 500));
    EXPECT_EQ(chooser.picture().imageID(), files.files().at(2));
}

TEST_F(Choosers, aFileThatDoesNotLoadIsReportedAndTheChooserStaysOpen) {
    TfrmSelectUserImage chooser(data_.sources);
    GalleryPage& files = shownFilePage(chooser);
    // Index 0 is broken.png, whose bytes do not decode.
    test::selectPicture(files, 0);
    chooser.accept();
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(ui_.texts(), QStringList(QStringLiteral("イメージの読み込みに失敗しました")));
    EXPECT_FALSE(chooser.picture().hasGraphic());
}

TEST_F(Choosers, aDoubleClickOnAThumbnailIsOk) {
    TfrmIllustView chooser(data_.sources);
    GalleryPage& files = shownFilePage(chooser);
    // activated stands in for a double click. Index 1 is PICTURE.JPEG, 50×50.
    emit files.browser()->activated(1);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.picture().image().size(), QSize(50, 50));
}

TEST_F(Choosers, theClipboardPageOffersAPictureOnlyWhileTheClipboardHoldsOne) {
    // Starts from an empty clipboard whatever an earlier test left there.
    QGuiApplication::clipboard()->clear();
    TfrmIllust2 chooser(data_.sources, PictureSourceKind::File);
    chooser.tabs()->setCurrentIndex(1);
    auto* clipboard = static_cast<ClipboardPage*>(chooser.currentPage());
    EXPECT_FALSE(clipboard->hasChoice());
    EXPECT_FALSE(chooser.okButton()->isEnabled());
    EXPECT_EQ(clipboard->preview()->text(), QStringLiteral("クリップボードに画像がありません"));

    QImage copied(30, 20, QImage::Format_RGB888);
    copied.fill(Qt::green);
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("image/png"), encodePng(copied));
    QGuiApplication::clipboard()->setMimeData(mime);
    // refresh() rereads the clipboard before hasChoice() is checked.
    clipboard->refresh();
    EXPECT_TRUE(clipboard->hasChoice());
    EXPECT_TRUE(chooser.okButton()->isEnabled());
    chooser.accept();
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    // A picture taken from the clipboard still reports the File kind.
    EXPECT_EQ(chooser.sourceKind(), PictureSourceKind::File);
    EXPECT_EQ(chooser.picture().image().size(), QSize(30, 20));

    // Text alone on the clipboard gives no picture.
    QGuiApplication::clipboard()->setText(QStringLiteral("文字だけ"));
    clipboard->refresh();
    EXPECT_FALSE(clipboard->hasChoice());
}

TEST_F(Choosers, anotherFolderJoinsTheHistoryAndTheSameOneDoesNot) {
    // The folder of x.gif, a sibling of photos under the root.
    const QString other = QFileInfo(data_.addPicture(QStringLiteral("more"), QStringLiteral("x.gif"))).absolutePath();
    TfrmImageFileBrowser page(data_.sources);
    page.show();
    // Opening the folder that is already newest leaves the history with one entry, not two.
    page.openFolder(pictures_);
    EXPECT_EQ(data_.history.folders, QStringList(pictures_));
    // Scripts the answer to the folder question that the browse button asks.
    ui_.answerFile(other);
    page.browseButton()->click();
    ASSERT_EQ(ui_.fileQuestions().size(), 1);
    EXPECT_EQ(ui_.fileQuestions().first().kind, FileQuestion::Kind::Folder);
    EXPECT_EQ(page.folder(), other);
    // The new folder is put in front of the older one.
    EXPECT_EQ(data_.history.folders, QStringList({other, pictures_}));
    EXPECT_EQ(page.files().size(), 1);

    // Enter in the field takes a folder typed there.
    page.folderField()->setText(pictures_);
    emit page.folderField()->returnPressed();
    EXPECT_EQ(page.folder(), pictures_);
    // Back in photos, the three listed files appear again.
    EXPECT_EQ(page.files().size(), 3);
}

TEST_F(Choosers, theIllustrationChooserTakesTheGalleryPictureAsIllustration) {
    // With no illustration catalogue the built-in genres apply, and star.png is written to the
    // folder that genre 0 shows.
    data_.addPicture(QStringLiteral("Data\\Illust\\OnePoint"), QStringLiteral("star.png"));
    TfrmIllust2 chooser(data_.sources, PictureSourceKind::Illustration);
    auto* gallery = static_cast<TfrmOnePointBrowser*>(chooser.currentPage());
    gallery->chooseGenre(0);
    // Choosing a genre selects nothing, so OK stays disabled until a thumbnail is selected.
    EXPECT_FALSE(chooser.okButton()->isEnabled());
    test::selectPicture(*gallery, 0);
    chooser.accept();
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.sourceKind(), PictureSourceKind::Illustration);
    EXPECT_EQ(QFileInfo(chooser.picture().imageID()).fileName(), QStringLiteral("star.png"));
}

}  // namespace
}  // namespace poremi
