// The reading of chosen picture files: the size limit with the reduced JPEG decoding, the
// file name kept as ImageID, and files that do not load.

#include "imagelib/picture_loader.h"
#include "render/raster/graphic.h"
#include "render/raster/picture_codecs.h"
#include "tests/poremi_imagelib/image_fixtures.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace poremi {
namespace {

// The cases show the longer side being brought down to the limit and the other side scaled by the
// same ratio. For example, 4000x3000 gives 3000*1500/4000 = 1125, and 1000x4000 gives a width of
// 375. 1501x1 keeps a height of 1 rather than dropping to 0. Sizes at or under the limit, such as
// 1500x1000 and 20x20, come back unchanged and are never enlarged.
TEST(PictureLoader, sizesBeyondTheLimitAreFittedIntoIt) {
    struct Case {
        QSize picture;
        QSize limited;
    } cases[] = {
        {{4000, 3000}, {1500, 1125}}, {{3000, 2000}, {1500, 1000}}, {{1500, 1000}, {1500, 1000}},
        {{1000, 4000}, {375, 1500}},  {{1501, 1}, {1500, 1}},       {{20, 20}, {20, 20}},
    };
    // The picture size is streamed after the check, so a failure names the case that broke.
    for (const Case& c : cases)
        EXPECT_EQ(limitedPictureSize(c.picture, 1500), c.limited) << c.picture.width() << "x" << c.picture.height();
}

// Each test gets a fresh folder. jpegFile writes a gradient picture as a quality-90 JPEG into it
// and returns the full path that the loader is given.
class PictureLoaderFiles : public ::testing::Test {
protected:
    QString jpegFile(const QString& name, QSize size) {
        return test::writeTestFile(folder_, name, encodeJpeg(test::gradientImage(size.width(), size.height()), 90));
    }
    QString folder_ = test::freshFolder(QStringLiteral("picture_loader"));
};

// load returns the reduction it decoded the JPEG at. The picture is then stored as a Bitmap
// graphic whose image is RGB888 (24-bit) and has the limited size. For example, 6000x4000 is more
// than twice 1500 wide, so it is decoded at reduction 2 and stored at 1500x1000.
TEST_F(PictureLoaderFiles, aLargeJpegIsDecodedReducedAndStoredAsA24BitBitmapOfTheLimitedSize) {
    struct Case {
        QSize jpeg;
        int reduction;
        QSize stored;
    } cases[] = {
        {{6000, 4000}, 2, {1500, 1000}},
        {{4000, 3000}, 2, {1500, 1125}},
        // Twice 1500 is not below 3000: decoded whole.
        {{3000, 2000}, 1, {1500, 1000}},
        {{1000, 4000}, 2, {375, 1500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jpeg.width() << "x" << c.jpeg.height());
        // Every case writes over the same file name, so each load reads only the current case's
        // picture.
        const QString path = jpegFile(QStringLiteral("photo.jpg"), c.jpeg);
        TPictureEx picture;
        EXPECT_EQ(PictureLoader(1500).load(path, picture), c.reduction);
        ASSERT_TRUE(picture.hasGraphic());
        EXPECT_EQ(picture.graphic()->format(), GraphicFormat::Bitmap);
        EXPECT_EQ(picture.image().size(), c.stored);
        EXPECT_EQ(picture.image().format(), QImage::Format_RGB888);
        // The ImageID is the exact path that was passed to load.
        EXPECT_EQ(picture.imageID(), path);
        // The gradient survives the reduction: red grows to the right, green downwards.
        const QImage stored = picture.image();
        // The sample points sit two pixels inside the borders, and the 40 and 215 bounds leave
        // room for JPEG loss and scaling. So only the gradient's direction is checked.
        EXPECT_LT(qRed(stored.pixel(2, 2)), 40);
        EXPECT_GT(qRed(stored.pixel(stored.width() - 3, 2)), 215);
        EXPECT_GT(qGreen(stored.pixel(2, stored.height() - 3)), 215);
    }
}

// At exactly the limit the file's own JPEG is kept, not converted to a bitmap. The graphic still
// reports Jpeg at 1500x1000. The upper-case .JPG extension is read as a JPEG too.
TEST_F(PictureLoaderFiles, aPictureWithinTheLimitIsKeptAsItsFileHoldsIt) {
    const QString path = jpegFile(QStringLiteral("small.JPG"), {1500, 1000});
    TPictureEx picture;
    EXPECT_EQ(PictureLoader(1500).load(path, picture), 1);
    EXPECT_EQ(picture.graphic()->format(), GraphicFormat::Jpeg);
    EXPECT_EQ(picture.graphic()->size(), QSize(1500, 1000));
    EXPECT_EQ(picture.imageID(), path);
}

// With limit 80, the 40x160 BMP has its longer height brought to 80, so the width becomes 20. A
// non-JPEG reports reduction 1.
TEST_F(PictureLoaderFiles, aSmallerLimitShrinksOtherFormatsToo) {
    const QString path = test::writeTestFile(folder_, QStringLiteral("tall.bmp"), test::bmpFileOf(test::gradientImage(40, 160)));
    TPictureEx picture;
    EXPECT_EQ(PictureLoader(80).load(path, picture), 1);
    EXPECT_EQ(picture.image().size(), QSize(20, 80));
    EXPECT_EQ(picture.imageID(), path);
}

// Each broken or missing file is loaded into a picture that already holds good.jpg. The load must
// throw, and the picture must keep good.jpg's ID and 30x20 size.
TEST_F(PictureLoaderFiles, aFileThatDoesNotLoadLeavesThePictureAsItWas) {
    const QString good = jpegFile(QStringLiteral("good.jpg"), {30, 20});
    // A JPEG whose frame header ends before its size.
    const QByteArray broken("\xFF\xD8\xFF\xC0\x00\x11\x08", 7);
    const QString files[] = {
        test::writeTestFile(folder_, QStringLiteral("broken.jpg"), broken),
        test::writeTestFile(folder_, QStringLiteral("noise.png"), QByteArray("not a picture")),
        test::writeTestFile(folder_, QStringLiteral("notes.txt"), QByteArray("text")),
        QDir(folder_).filePath(QStringLiteral("missing.png")),
    };
    for (const QString& file : files) {
        TPictureEx picture;
        PictureLoader(1500).load(good, picture);
        try {
            // Every file must throw PictureDecodeError. That covers a truncated JPEG, a
            // non-picture .png, a .txt and a file that does not exist. Any other exception type
            // leaves the loop and fails the test.
            PictureLoader(20).load(file, picture);
            ADD_FAILURE() << file.toStdString() << " loaded";
        } catch (const PictureDecodeError& error) {
            // The message is the same fixed text for every kind of failure.
            EXPECT_EQ(error.message(), QStringLiteral("イメージの読み込みに失敗しました"));
        }
        // This check runs after the catch, so it verifies that a failed load changes nothing in
        // the picture.
        EXPECT_EQ(picture.imageID(), good) << file.toStdString();
        EXPECT_EQ(picture.graphic()->size(), QSize(30, 20)) << file.toStdString();
    }
}

}  // namespace
}  // namespace poremi
