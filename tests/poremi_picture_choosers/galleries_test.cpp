// The gallery pages: genres from the catalogues, the built-in illustration genres, the
// background lists paired by position, the extension filters, the warning that names the
// missing folder, and the frame chooser's check box.

#include "base/text_codec.h"
#include "imagelib/browser/image_browser.h"
#include "imagelib/choosers/gallery_browsers.h"
#include "imagelib/choosers/select_frame.h"
#include "tests/poremi_picture_choosers/chooser_fixture.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace poremi {
namespace {

// Reduces full paths to file names, so lists compare without the temporary root.
QStringList names(const QStringList& files) {
    QStringList shown;
    for (const QString& file : files) shown << QFileInfo(file).fileName();
    return shown;
}

TEST(Galleries, illustrationGenresComeFromTheCatalogueAndAMissingFolderIsNamed) {
    test::ChooserData data(QStringLiteral("illust"));
    // A cp932 catalogue of two genres; the folder of the second one, Gone, is never created.
    data.addFile(QStringLiteral("Data\\Illust\\Illust.dat"),
                 cp932::encode(QStringLiteral("[Music]\r\nName=音楽\r\nDir=Data\\Illust\\Music\r\n"
                                              "[Gone]\r\nName=消えた\r\nDir=Data\\Illust\\Gone\r\n")));
    data.addPicture(QStringLiteral("Data\\Illust\\Music"), QStringLiteral("b_note.png"));
    data.addPicture(QStringLiteral("Data\\Illust\\Music"), QStringLiteral("A_clef.png"));
    TfrmOnePointBrowser page(data.sources);
    ASSERT_EQ(page.genreChoice()->count(), 2);
    EXPECT_EQ(page.genreChoice()->itemText(0), QStringLiteral("音楽"));
    // The files were written b_note then A_clef, but they are listed case-insensitively by name.
    EXPECT_EQ(names(page.files()), QStringList({QStringLiteral("A_clef.png"), QStringLiteral("b_note.png")}));
    EXPECT_FALSE(page.hasChoice());
    test::selectPicture(page, 1);
    EXPECT_EQ(QFileInfo(page.selectedFile()).fileName(), QStringLiteral("b_note.png"));

    // Genre 1 points at the folder that does not exist.
    page.chooseGenre(1);
    EXPECT_TRUE(page.showsWarning());
    EXPECT_FALSE(page.hasChoice());
    EXPECT_TRUE(page.warningText().startsWith(QStringLiteral("イラスト集が見つかりません")));
    // The warning gives the path with slashes, because the missing-data text converts it.
    EXPECT_TRUE(page.warningText().contains(QStringLiteral("Data/Illust/Gone"))) << page.warningText().toStdString();
    EXPECT_FALSE(page.warningText().contains(QStringLiteral("CD")));

    // The genre is remembered for the next gallery.
    TfrmOnePointBrowser again(data.sources);
    // The existing comment says the genre is remembered, so choosing 0 at the end makes genre 0
    // the one remembered.
    EXPECT_EQ(again.genreChoice()->currentIndex(), 1);
    again.chooseGenre(0);
}

// The colour marks: thumbnails in entry order, the picture an entry uses taken beside its
// thumbnail, an existing mark's entry selected, and missing data named.
TEST(Galleries, theMarkGalleryShowsThumbnailsUsesTheirPicturesAndFindsTheCurrentOne) {
    test::ChooserData data(QStringLiteral("marks"));
    // Each File entry lists a thumbnail, the picture used and an older name. The old name
    // OLDLEAF.BMP is never written to disk.
    data.addFile(QStringLiteral("Data\\Mark\\Mark.dat"),
                 cp932::encode(QStringLiteral("[基本]\r\nFolder=Data\\Mark\\Basic\r\nFile1=star_s.png,star.png\r\n"
                                              "File2=circle_s.png\r\n[季節]\r\nFolder=Data\\Mark\\Season\r\nFile1=leaf_s.png,leaf.png,OLDLEAF.BMP\r\n")));
    for (const char* name : {"star_s.png", "circle_s.png"}) data.addPicture(QStringLiteral("Data\\Mark\\Basic"), QString::fromLatin1(name), {50, 50});
    data.addPicture(QStringLiteral("Data\\Mark\\Basic"), QStringLiteral("star.png"), {400, 400}, Qt::white);
    data.addPicture(QStringLiteral("Data\\Mark\\Season"), QStringLiteral("leaf_s.png"), {50, 50});
    data.addPicture(QStringLiteral("Data\\Mark\\Season"), QStringLiteral("leaf.png"), {300, 200}, Qt::white);

    // An empty current mark preselects nothing, so genre 0 is shown.
    MarkGallery page(data.sources, QString());
    EXPECT_EQ(page.genreChoice()->count(), 2);
    // Entries keep catalogue order: star_s comes before circle_s, which is not alphabetical.
    EXPECT_EQ(names(page.files()), QStringList({QStringLiteral("star_s.png"), QStringLiteral("circle_s.png")})) << "in entry order";
    test::selectPicture(page, 0);
    EXPECT_EQ(QFileInfo(page.chosenPicture()).fileName(), QStringLiteral("star.png"));
    test::selectPicture(page, 1);
    // circle_s.png has no second name, so the thumbnail itself is the picture used.
    EXPECT_EQ(QFileInfo(page.chosenPicture()).fileName(), QStringLiteral("circle_s.png")) << "no second name: the thumbnail";

    // Opened on a mark whose picture carries the entry's old name.
    MarkGallery current(data.sources, QStringLiteral("/somewhere/oldleaf.bmp"));
    EXPECT_EQ(current.genreChoice()->currentIndex(), 1);
    ASSERT_TRUE(current.hasChoice());
    TPictureEx taken;
    // Loads leaf.png at 300×200, which is under the 1500 limit and is kept as is.
    current.takeChoice(PictureLoader(1500), taken);
    EXPECT_EQ(taken.image().size(), QSize(300, 200)) << "the picture used, not the thumbnail";

    test::ChooserData empty(QStringLiteral("marks_missing"));
    MarkGallery missing(empty.sources, QString());
    EXPECT_TRUE(missing.showsWarning());
    EXPECT_TRUE(missing.warningText().startsWith(QStringLiteral("カラーマークが見つかりません"))) << missing.warningText().toStdString();
    EXPECT_FALSE(missing.warningText().contains(QStringLiteral("CD")));
}

TEST(Galleries, withoutAnIllustrationCatalogueTheBuiltInGenresAreOffered) {
    test::ChooserData data(QStringLiteral("builtin"));
    data.addPicture(QStringLiteral("Data\\Illust\\Panel"), QStringLiteral("panel.png"));
    TfrmOnePointBrowser page(data.sources);
    // With no catalogue, exactly two built-in genres are offered.
    ASSERT_EQ(page.genreChoice()->count(), 2);
    EXPECT_EQ(page.genreChoice()->itemText(0), QStringLiteral("イラスト"));
    EXPECT_EQ(page.genreChoice()->itemText(1), QStringLiteral("パネル"));
    page.chooseGenre(1);
    EXPECT_EQ(names(page.files()), QStringList(QStringLiteral("panel.png")));
    // Choosing genre 0 last makes it the remembered genre again.
    page.chooseGenre(0);
}

TEST(Galleries, backgroundGenresPairNamesWithFoldersAndKeepThePictureExtensions) {
    test::ChooserData data(QStringLiteral("backgrounds"));
    data.addFile(QStringLiteral("Data\\BackGrnd\\BackGrnd.dat"),
                 cp932::encode(QStringLiteral("[BackGround]\r\nName=グラデーション,模様\r\n"
                                              "Dir=Data\\BackGrnd\\Gradient,Data\\BackGrnd\\Pattern\r\n")));
    data.addPicture(QStringLiteral("Data\\BackGrnd\\Gradient"), QStringLiteral("sky.png"));
    data.addFile(QStringLiteral("Data\\BackGrnd\\Gradient\\old.cbm"), QByteArray("x"));
    data.addFile(QStringLiteral("Data\\BackGrnd\\Gradient\\readme.txt"), QByteArray("x"));
    data.addPicture(QStringLiteral("Data\\BackGrnd\\Pattern"), QStringLiteral("dots.png"));
    TfrmBackGalleryBrowser gallery(data.sources);
    ASSERT_EQ(gallery.genres().size(), 2);
    gallery.chooseGenre(0);
    // old.cbm is kept and readme.txt is dropped, since only picture extensions are listed.
    EXPECT_EQ(names(gallery.files()), QStringList({QStringLiteral("old.cbm"), QStringLiteral("sky.png")}));
    EXPECT_EQ(gallery.browser()->thumbnailSize(), 70);
    gallery.chooseGenre(1);
    EXPECT_EQ(names(gallery.files()), QStringList(QStringLiteral("dots.png")));

    TfrmBackImageBrowser images(data.sources);
    ASSERT_NE(images.sizeChoice(), nullptr);
    // Size choice 3 gives 200-pixel thumbnails; the gallery above uses 70.
    images.sizeChoice()->setCurrentIndex(3);
    EXPECT_EQ(images.browser()->thumbnailSize(), 200);
}

TEST(Galleries, withoutABackgroundCatalogueTheWarningNamesIt) {
    test::ChooserData data(QStringLiteral("no_backgrounds"));
    TfrmBackGalleryBrowser gallery(data.sources);
    // Without a catalogue there are no genres, so the genre choice is hidden.
    EXPECT_FALSE(gallery.genreChoice()->isVisibleTo(&gallery));
    EXPECT_TRUE(gallery.showsWarning());
    EXPECT_TRUE(gallery.warningText().startsWith(QStringLiteral("背景集が見つかりません")));
    // The warning names the catalogue file, since the catalogue itself is what is missing.
    EXPECT_TRUE(gallery.warningText().contains(QStringLiteral("BackGrnd.dat")));
}

TEST(Galleries, theFrameChooserReturnsAFrameOnlyWhileItsBoxIsChecked) {
    test::ChooserData data(QStringLiteral("frames"));
    const QString frame = data.addPicture(QStringLiteral("Data\\trimming"), QStringLiteral("oval.png"));
    // false leaves the box unchecked. The frames are then hidden, and OK is enabled because no
    // frame is needed.
    TfrmSelectFrame chooser(data.sources, false);
    EXPECT_FALSE(chooser.frames()->isVisibleTo(&chooser));
    EXPECT_TRUE(chooser.okButton()->isEnabled());
    test::selectPicture(*chooser.frames(), 0);
    // A selection made while the box is unchecked gives no frame file.
    EXPECT_TRUE(chooser.frameFile().isEmpty());

    chooser.useFrameBox()->setChecked(true);
    EXPECT_TRUE(chooser.frames()->isVisibleTo(&chooser));
    EXPECT_EQ(chooser.frameFile(), frame);
    EXPECT_TRUE(chooser.okButton()->isEnabled());
    // -1 clears the selection; with the box checked, OK needs a selected frame.
    test::selectPicture(*chooser.frames(), -1);
    EXPECT_FALSE(chooser.okButton()->isEnabled());
}

TEST(Galleries, aMissingFrameFolderIsNamed) {
    test::ChooserData data(QStringLiteral("no_frames"));
    // true checks the box at once, so the missing frame folder disables OK.
    TfrmSelectFrame chooser(data.sources, true);
    EXPECT_TRUE(chooser.frames()->showsWarning());
    EXPECT_TRUE(chooser.frames()->warningText().startsWith(QStringLiteral("フレームデータが見つかりません")));
    EXPECT_TRUE(chooser.frames()->warningText().contains(QStringLiteral("Data/trimming")));
    EXPECT_FALSE(chooser.okButton()->isEnabled());
}

}  // namespace
}  // namespace poremi
