// The gallery catalogues: genres and folders read from CP932 INI text, the built-in
// illustration genres, the background lists paired by position, and hostile files.

#include "base/text_codec.h"
#include "imagelib/gallery_catalogue.h"
#include "tests/poremi_imagelib/image_fixtures.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace poremi {

void PrintTo(const GalleryGenre& genre, std::ostream* out) {
    *out << genre.name.toStdString() << "," << genre.folder.toStdString();
}

namespace {

QByteArray cp932(const char* text) { return cp932::encode(QString::fromUtf8(text)); }

TEST(GalleryCatalogue, illustrationGenresAreTheSectionsInFileOrder) {
    const QByteArray bytes = cp932(
        "; 目録\r\n[Music]\r\nName=音楽\r\nDir=Data\\Illust\\Music\r\n\r\n"
        "[Seasons]\r\ndir = Data\\Illust\\Seasons \r\nNAME= 季節\r\n[NoFolder]\r\nName=名前だけ\r\n");
    const QList<GalleryGenre> expected{{QStringLiteral("音楽"), QStringLiteral("Data\\Illust\\Music")},
                                       {QStringLiteral("季節"), QStringLiteral("Data\\Illust\\Seasons")}};
    EXPECT_EQ(readIllustrationCatalogue(bytes), expected);
}

TEST(GalleryCatalogue, anIllustrationCatalogueWithoutSectionsHasNoGenresAndAMissingOneTheBuiltIns) {
    EXPECT_TRUE(readIllustrationCatalogue(cp932("Name=x\r\nDir=y\r\n")).isEmpty());
    const QString folder = test::freshFolder(QStringLiteral("catalogue_missing"));
    const QList<GalleryGenre> builtIn{{QStringLiteral("イラスト"), QStringLiteral("Data\\Illust\\OnePoint")},
                                      {QStringLiteral("パネル"), QStringLiteral("Data\\Illust\\Panel")}};
    EXPECT_EQ(loadIllustrationGenres(QDir(folder).filePath(QStringLiteral("Illust.dat"))), builtIn);
    const QString empty = test::writeTestFile(folder, QStringLiteral("Empty.dat"), QByteArray());
    EXPECT_TRUE(loadIllustrationGenres(empty).isEmpty());
    EXPECT_TRUE(loadBackgroundGenres(QDir(folder).filePath(QStringLiteral("BackGrnd.dat"))).isEmpty());
}

TEST(GalleryCatalogue, backgroundNamesAndFoldersArePairedByPosition) {
    const QByteArray bytes = cp932(
        "[BackGround]\r\nName=グラデーション,模様\r\nDir=Data\\BackGrnd\\Gradient,Data\\BackGrnd\\Pattern\r\n"
        "[More]\r\nName=風景,余り\r\nDir=Data\\BackGrnd\\Scene\r\n");
    const QList<GalleryGenre> all{{QStringLiteral("グラデーション"), QStringLiteral("Data\\BackGrnd\\Gradient")},
                                  {QStringLiteral("模様"), QStringLiteral("Data\\BackGrnd\\Pattern")},
                                  {QStringLiteral("風景"), QStringLiteral("Data\\BackGrnd\\Scene")}};
    EXPECT_EQ(readBackgroundCatalogue(bytes), all);
    EXPECT_EQ(readBackgroundCatalogue(bytes, QStringLiteral("more")), all.mid(2));
    EXPECT_TRUE(readBackgroundCatalogue(bytes, QStringLiteral("Other")).isEmpty());
}

TEST(GalleryCatalogue, anOversizedCatalogueIsRefusedByName) {
    const QString folder = test::freshFolder(QStringLiteral("catalogue_large"));
    const QString large = test::writeTestFile(folder, QStringLiteral("BackGrnd.dat"), QByteArray(maxCatalogueBytes + 1, 'x'));
    try {
        loadBackgroundGenres(large);
        ADD_FAILURE() << "read";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), QStringLiteral("BackGrnd.datを読み込めません"));
    }
}

}  // namespace
}  // namespace poremi
