// The gallery catalogues: genres and folders read from CP932 INI text, the built-in
// illustration genres, the background lists paired by position, and hostile files.

#include "base/text_codec.h"
#include "imagelib/gallery_catalogue.h"
#include "tests/poremi_imagelib/image_fixtures.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace poremi {

// Lets gtest print a genre as "name,folder" in failure messages instead of raw bytes.
void PrintTo(const GalleryGenre& genre, std::ostream* out) {
    *out << genre.name.toStdString() << "," << genre.folder.toStdString();
}

namespace {

// Test texts are written as UTF-8 in the source and encoded to CP932, the encoding the catalogue
// files are read in.
QByteArray cp932(const char* text) { return cp932::encode(QString::fromUtf8(text)); }

TEST(GalleryCatalogue, illustrationGenresAreTheSectionsInFileOrder) {
    // Keys match regardless of case ("dir", "NAME"), spaces around values are trimmed, and ";"
    // lines are comments. The NoFolder section has a name but no Dir and yields no genre.
    const QByteArray bytes = cp932(
        "; 目録\r\n[Music]\r\nName=音楽\r\nDir=Data\\Illust\\Music\r\n\r\n"
        "[Seasons]\r\ndir = Data\\Illust\\Seasons \r\nNAME= 季節\r\n[NoFolder]\r\nName=名前だけ\r\n");
    const QList<GalleryGenre> expected{{QStringLiteral("音楽"), QStringLiteral("Data\\Illust\\Music")},
                                       {QStringLiteral("季節"), QStringLiteral("Data\\Illust\\Seasons")}};
    EXPECT_EQ(readIllustrationCatalogue(bytes), expected);
}

TEST(GalleryCatalogue, anIllustrationCatalogueWithoutSectionsHasNoGenresAndAMissingOneTheBuiltIns) {
    // Keys outside any section give no genre at all.
    EXPECT_TRUE(readIllustrationCatalogue(cp932("Name=x\r\nDir=y\r\n")).isEmpty());
    const QString folder = test::freshFolder(QStringLiteral("catalogue_missing"));
    const QList<GalleryGenre> builtIn{{QStringLiteral("イラスト"), QStringLiteral("Data\\Illust\\OnePoint")},
                                      {QStringLiteral("パネル"), QStringLiteral("Data\\Illust\\Panel")}};
    // Only a missing illustration catalogue falls back to the two built-in genres. An existing
    // empty file gives none, and a missing background catalogue also gives none.
    EXPECT_EQ(loadIllustrationGenres(QDir(folder).filePath(QStringLiteral("Illust.dat"))), builtIn);
    const QString empty = test::writeTestFile(folder, QStringLiteral("Empty.dat"), QByteArray());
    EXPECT_TRUE(loadIllustrationGenres(empty).isEmpty());
    EXPECT_TRUE(loadBackgroundGenres(QDir(folder).filePath(QStringLiteral("BackGrnd.dat"))).isEmpty());
}

TEST(GalleryCatalogue, backgroundNamesAndFoldersArePairedByPosition) {
    // Name and Dir hold comma-separated lists paired by position. In [More] the second name, 余り,
    // has no folder and is dropped, so all holds 3 genres.
    const QByteArray bytes = cp932(
        "[BackGround]\r\nName=グラデーション,模様\r\nDir=Data\\BackGrnd\\Gradient,Data\\BackGrnd\\Pattern\r\n"
        "[More]\r\nName=風景,余り\r\nDir=Data\\BackGrnd\\Scene\r\n");
    const QList<GalleryGenre> all{{QStringLiteral("グラデーション"), QStringLiteral("Data\\BackGrnd\\Gradient")},
                                  {QStringLiteral("模様"), QStringLiteral("Data\\BackGrnd\\Pattern")},
                                  {QStringLiteral("風景"), QStringLiteral("Data\\BackGrnd\\Scene")}};
    EXPECT_EQ(readBackgroundCatalogue(bytes), all);
    // The optional section name matches regardless of case ("more" finds [More]); an unknown
    // section gives an empty list.
    EXPECT_EQ(readBackgroundCatalogue(bytes, QStringLiteral("more")), all.mid(2));
    EXPECT_TRUE(readBackgroundCatalogue(bytes, QStringLiteral("Other")).isEmpty());
}

TEST(GalleryCatalogue, anOversizedCatalogueIsRefusedByName) {
    const QString folder = test::freshFolder(QStringLiteral("catalogue_large"));
    // One byte over maxCatalogueBytes is enough for a refusal. The exception's message is built
    // from the file's name, not from its full path.
    const QString large = test::writeTestFile(folder, QStringLiteral("BackGrnd.dat"), QByteArray(maxCatalogueBytes + 1, 'x'));
    try {
        loadBackgroundGenres(large);
        ADD_FAILURE() << "read";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), QStringLiteral("BackGrnd.datを読み込めません"));
    }
}

// The colour-mark catalogue: genres in file order with their folder and "File…" entries, an
// entry naming a thumbnail alone or with a picture used instead, and the search by the picture
// an existing mark carries.
TEST(GalleryCatalogue, markEntriesNameTheirThumbnailThePictureUsedAndAnOldName) {
    // Each section is a genre with a Folder and File entries of thumbnail, picture used and old
    // name. The key "Other" is ignored, and File3, with an empty thumbnail, is left out.
    const QByteArray bytes = cp932(
        "[基本図形]\r\nFolder=Data\\Mark\\Basic\r\nFile1=circle_s.png,circle.png\r\nFile2=star_s.png,,STAR_OLD.BMP\r\n"
        "Other=ignored.png\r\nFile3=,nothing.png\r\n[季節]\r\nFolder=Data\\Mark\\Season\r\nFile1=leaf.png\r\n");
    const TShadeList marks = readMarkCatalogue(bytes);
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0].name, QStringLiteral("基本図形"));
    EXPECT_EQ(marks[0].folder, QStringLiteral("Data\\Mark\\Basic"));
    ASSERT_EQ(marks[0].files.size(), 2) << "an entry without a thumbnail is left out";
    EXPECT_EQ(marks[0].files[0].usedPicture(), QStringLiteral("circle.png"));
    EXPECT_EQ(marks[0].files[1].usedPicture(), QStringLiteral("star_s.png")) << "no second name: the thumbnail is used";
    // findMark compares only file names, regardless of case and of the folder or separator style.
    // It matches the picture used (CIRCLE.PNG), the old name (star_old.bmp) or the thumbnail
    // (circle_s.png, star_s.png). An unknown or empty id gives genre and file -1.
    const struct {
        QString imageId;
        int genre;
        int file;
    } searches[] = {{QStringLiteral("/data/Mark/Basic/CIRCLE.PNG"), 0, 0},   {QStringLiteral("C:\\old\\star_old.bmp"), 0, 1},
                    {QStringLiteral("star_s.png"), 0, 1},                    {QStringLiteral("leaf.png"), 1, 0},
                    {QStringLiteral("circle_s.png"), 0, 0},                  {QStringLiteral("square.png"), -1, -1},
                    {QString(), -1, -1}};
    for (const auto& search : searches) {
        const MarkPlace place = findMark(marks, search.imageId);
        EXPECT_EQ(place.genre, search.genre) << search.imageId.toStdString();
        EXPECT_EQ(place.file, search.file) << search.imageId.toStdString();
    }
    // A mark catalogue that cannot be found gives an empty list rather than throwing.
    EXPECT_TRUE(loadMarkCatalogue(QStringLiteral("/nonexistent/Mark.dat")).isEmpty());
}

}  // namespace
}  // namespace poremi
