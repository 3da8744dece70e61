// The image packs: the cells of a matrix and the listed rectangles of a free pack, the LRU
// cache, the owner's events, files found by mask or list file, the error picture, and packs
// with resource pictures going through component streams without carrying the picture.

#include "document/stream/class_registry.h"
#include "document/stream/component_stream.h"
#include "imagelib/custom_image_pack.h"
#include "imagelib/cut_image_packs.h"
#include "imagelib/file_image_pack.h"
#include "imagelib/imagelib_classes.h"
#include "imagelib/resource_file.h"
#include "render/raster/graphic.h"
#include "tests/poremi_imagelib/image_fixtures.h"
#include "tests/poremi_imagelib/resource_builder.h"
#include "tests/support/test_environment.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::gradientImage;

std::unique_ptr<TGraphic> bitmapOf(const QImage& image)
{
    return std::make_unique<BitmapGraphic>(TSafetyBitmap(image));
}

// Cell edges are 100*k/3 and 50*k/2 rounded, giving columns 0, 33, 67, 100 and rows 0, 25, 50.
// Cell 4 is column 1, row 1, so it spans {33,25,67,50} and is 34 wide.
TEST(MatrixImagePack, cellsEdgesComeFromRoundedProportions) {
    TMatrixImagePack pack;
    pack.image().setGraphic(bitmapOf(gradientImage(100, 50)));
    pack.setCountCol(3);
    pack.setCountRow(2);
    EXPECT_EQ(pack.count(), 6);
    EXPECT_EQ(pack.imageRect(4), (TRect{33, 25, 67, 50}));
    EXPECT_EQ(pack.imageRect(0), (TRect{0, 0, 33, 25}));
    EXPECT_EQ(pack.width(4), 34);

    TPicture cell;
    pack.getImage(cell, 4);
    ASSERT_EQ(cell.width(), 34);
    ASSERT_EQ(cell.height(), 25);
    // The cell's corners map to (33,25) and (66,49) of the source, so the pixels are cut from the
    // right place.
    EXPECT_EQ(cell.image().pixelColor(0, 0), gradientImage(100, 50).pixelColor(33, 25));
    EXPECT_EQ(cell.image().pixelColor(33, 24), gradientImage(100, 50).pixelColor(66, 49));
}

// Without a picture, index 0 is invalid and getImage empties the target. With the default single
// cell, the picture keeps its PNG form, and its data equals the original byte for byte.
TEST(MatrixImagePack, aSingleCellSharesTheWholePictureAndAnEmptyPictureHasNoValidCell) {
    TMatrixImagePack pack;
    EXPECT_TRUE(pack.isInvalidIndex(0)) << "no picture yet";
    TPicture picture;
    pack.getImage(picture, 0);
    EXPECT_FALSE(picture.hasGraphic());

    const std::unique_ptr<TGraphic> png = EncodedGraphic::pngFromImage(gradientImage(20, 10));
    pack.image().setGraphic(png->clone());
    pack.getImage(picture, 0);
    ASSERT_TRUE(picture.hasGraphic());
    EXPECT_EQ(picture.graphic()->format(), GraphicFormat::Png);
    EXPECT_EQ(picture.data(), writePictureData(*png));
}

// Changing the column count and setting the graphic each produce one broadcast of
// msgImagePackChanged and one OnChange call.
TEST(MatrixImagePack, changesAreBroadcast) {
    TMatrixImagePack pack;
    int changes = 0;
    TListener listener([&](MessageSender, const Guid& message) {
        if (message == msgImagePackChanged)
            ++changes;
    });
    listener.listenTo(pack.broadcaster());
    int handlerCalls = 0;
    pack.OnChange = [&](TImagePack&) { ++handlerCalls; };
    pack.setCountCol(4);
    pack.image().setGraphic(bitmapOf(gradientImage(8, 8)));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(handlerCalls, 2);
}

TEST(FreeImagePack, linesAreLeftTopWidthHeight) {
    TFreeImagePack pack;
    pack.image().setGraphic(bitmapOf(gradientImage(100, 100)));
    // Each line is left,top,width,height, so "10,20,30,40" gives right 40 and bottom 60. An empty
    // line gives an empty rectangle, "5,x" keeps the left 5 with zeros for the rest, and spaces
    // around numbers are allowed.
    pack.setRectList({QStringLiteral("10,20,30,40"), QString(), QStringLiteral("5,x"), QStringLiteral(" 1 , 2 , 3 , 4 ")});
    EXPECT_EQ(pack.count(), 4);
    EXPECT_EQ(pack.imageRect(0), (TRect{10, 20, 40, 60}));
    EXPECT_TRUE(pack.imageRect(1).isEmpty());
    EXPECT_EQ(pack.imageRect(2), (TRect{5, 0, 5, 0}));
    EXPECT_EQ(pack.imageRect(3), (TRect{1, 2, 4, 6}));

    TPicture picture;
    pack.getImage(picture, 1);
    EXPECT_FALSE(picture.hasGraphic()) << "an empty rectangle gives no picture";
    pack.getImage(picture, 0);
    EXPECT_EQ(QSize(picture.width(), picture.height()), QSize(30, 40));
    EXPECT_EQ(picture.image().pixelColor(0, 0), gradientImage(100, 100).pixelColor(10, 20));
}

// Rectangles are written back as left,top,width,height, so {1,2,11,22} becomes "1,2,10,20".
// setLeft keeps the width (right 15), setHeight moves the bottom (2+3=5), and setCount(1) drops
// the second line.
TEST(FreeImagePack, countAndRectanglesCanBeSet) {
    TFreeImagePack pack;
    pack.setCount(2);
    pack.setImageRect(1, TRect{1, 2, 11, 22});
    EXPECT_EQ(pack.rectList(), (QStringList{QString(), QStringLiteral("1,2,10,20")}));
    pack.setLeft(1, 5);
    pack.setHeight(1, 3);
    EXPECT_EQ(pack.imageRect(1), (TRect{5, 2, 15, 5}));
    pack.setCount(1);
    EXPECT_EQ(pack.count(), 1);
}

// A matrix pack derives its count and cells from its columns and rows, so the generic setters
// throw EImagePack with these messages.
TEST(ImagePack, kindsWithoutSettersSayWhat) {
    TMatrixImagePack matrix;
    try {
        matrix.setCount(3);
        FAIL();
    } catch (const EImagePack& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Cannot set count of ImagePack"));
    }
    try {
        matrix.setImageRect(0, TRect{0, 0, 1, 1});
        FAIL();
    } catch (const EImagePack& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Cannot set ImageRect of ImagePack"));
    }
}

// A custom pack of 10 images that counts its loads. Each picture is index+1 by 5 pixels, and index
// 9 throws.
class CountingPack {
public:
    CountingPack()
    {
        pack.OnGetCount = [](TCustomImagePack&, int& count) { count = 10; };
        pack.OnGetImage = [this](TCustomImagePack&, TPictureEx& picture, int index) {
            ++loads;
            if (index == 9)
                throw PictureDecodeError();
            picture.setGraphic(bitmapOf(gradientImage(index + 1, 5)));
        };
    }
    TCustomImagePack pack;
    int loads = 0;
};

TEST(CachedImagePack, theLeastRecentlyUsedPictureGoesFirst) {
    CountingPack owner;
    owner.pack.setCacheLimit(2);
    TPicture picture;
    // With room for 2, the order 0, 1, 0, 2 makes the second 0 a hit that refreshes it, so 2
    // evicts 1 and 3 loads happen. Lowering the limit to 1 keeps only 0, the most recent, and a
    // limit of 0 is raised to 1.
    for (int index : {0, 1, 0, 2})
        owner.pack.getImage(picture, index);
    EXPECT_EQ(owner.pack.cachedIndices(), (std::vector<int>{0, 2}));
    EXPECT_EQ(owner.loads, 3);
    owner.pack.getImage(picture, 0);
    EXPECT_EQ(owner.loads, 3) << "a hit is not loaded again";
    EXPECT_EQ(picture.width(), 1);

    owner.pack.setCacheLimit(1);
    EXPECT_EQ(owner.pack.cachedIndices(), (std::vector<int>{0}));
    owner.pack.setCacheLimit(0);
    EXPECT_EQ(owner.pack.cacheLimit(), 1);
}

TEST(CachedImagePack, aFailedPictureIsCachedAsTheErrorPicture) {
    CountingPack owner;
    TPicture picture;
    // The cached pack catches the failure itself and stores the error picture, so getImageSafe
    // still answers true. The failed index stays cached until clearCache, and only then is it
    // loaded again.
    EXPECT_TRUE(owner.pack.getImageSafe(picture, 9)) << "the pack's own cache catches the failure";
    TPicture error;
    setErrorPicture(error);
    EXPECT_EQ(picture.data(), error.data());
    EXPECT_GT(error.width(), error.height());
    owner.pack.getImage(picture, 9);
    EXPECT_EQ(owner.loads, 1) << "not retried until the cache is cleared";
    owner.pack.clearCache();
    owner.pack.getImage(picture, 9);
    EXPECT_EQ(owner.loads, 2);
}

TEST(CustomImagePack, rectanglesAreThePictureSizesAndInvalidIndicesGiveNothing) {
    CountingPack owner;
    EXPECT_EQ(owner.pack.count(), 10);
    // A custom pack's rectangle is its picture's size at the origin, so index 3 gives 4 by 5. An
    // index out of range gives an empty rectangle, and getImage with -1 empties the picture.
    EXPECT_EQ(owner.pack.imageRect(3), (TRect{0, 0, 4, 5}));
    EXPECT_TRUE(owner.pack.imageRect(10).isEmpty());
    TPicture picture;
    picture.setGraphic(bitmapOf(gradientImage(2, 2)));
    owner.pack.getImage(picture, -1);
    EXPECT_FALSE(picture.hasGraphic());
}

// A pack whose getImage always throws, for the base class's getImageSafe.
class FailingPack : public TImagePack {
public:
    int count() override { return 1; }
    TRect imageRect(int) override { return {}; }
    void getImage(TPicture&, int) override { throw PictureDecodeError(); }
};

TEST(ImagePack, getImageSafeTurnsAFailureIntoTheErrorPicture) {
    FailingPack pack;
    TPicture picture;
    // getImageSafe answers false and fills in the error picture, while getImage lets the exception
    // through.
    EXPECT_FALSE(pack.getImageSafe(picture, 0));
    TPicture error;
    setErrorPicture(error);
    EXPECT_EQ(picture.data(), error.data());
    EXPECT_THROW(pack.getImage(picture, 0), PictureDecodeError);
}

// More than 50 strongly red pixels show red text. The bounding box of all non-white pixels lies
// within 3 pixels of the left, top and right edges, and within 7 of the bottom, where the descent
// may stay empty. The picture is saved to the output folder for inspection.
TEST(ImagePack, theErrorPictureIsRedTextOnWhiteAsLargeAsTheText) {
    TPicture error;
    setErrorPicture(error);
    const QImage image = error.image();
    ASSERT_FALSE(image.isNull());
    image.save(test::outputFolder() + QStringLiteral("/error_picture.png"));
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 80 ? 1 : 0;
    EXPECT_GT(red, 50);
    // Ink comes within a few pixels of every edge: the picture is the text's bounding box.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                ink |= QRect(x, y, 1, 1);
    EXPECT_LE(ink.left(), 3);
    EXPECT_LE(ink.top(), 3);
    EXPECT_GE(ink.right(), image.width() - 4);
    // Below the last line its descent may stay empty.
    EXPECT_GE(ink.bottom(), image.height() - 8);
}

// Fixture with a fresh folder; picture writes the BMP file of a gradient of the given size.
class Files : public ::testing::Test {
protected:
    void SetUp() override { folder_ = test::freshFolder(QStringLiteral("files")); }
    QString write(const QString& name, const QByteArray& bytes) { return test::writeTestFile(folder_, name, bytes); }
    QString picture(const QString& name, int w = 12, int h = 8) { return write(name, test::bmpFileOf(gradientImage(w, h))); }
    QString folder_;
};

// Extensions are a ";"-separated list matched regardless of case; a file without an extension is
// dropped.
TEST(FilterByExtensions, keepsListedExtensionsIgnoringCase) {
    QStringList files{QStringLiteral("/p/A.JPG"), QStringLiteral("/p/b.png"), QStringLiteral("/p/noext"), QStringLiteral("/p/c.bmp")};
    filterByExtensions(files, QStringLiteral(".bmp;.jpg"));
    EXPECT_EQ(files, (QStringList{QStringLiteral("/p/A.JPG"), QStringLiteral("/p/c.bmp")}));
}

// The listing skips the dot file and the folder named sub.bmp and comes sorted. "*.*" also matches
// "noext", so the count is 3. An empty mask gives no files.
TEST_F(Files, aMaskListsTheFolderSortedWithoutHiddenFilesOrFolders) {
    picture(QStringLiteral("b.bmp"));
    picture(QStringLiteral("A.bmp"));
    picture(QStringLiteral(".hidden.bmp"));
    picture(QStringLiteral("noext"));
    QDir(folder_).mkdir(QStringLiteral("sub.bmp"));
    TFolderImagePack pack;
    pack.setFileMask(folder_ + QStringLiteral("/*.bmp"));
    EXPECT_EQ(pack.fileNames(), (QStringList{folder_ + QStringLiteral("/A.bmp"), folder_ + QStringLiteral("/b.bmp")}));
    pack.setFileMask(folder_ + QStringLiteral("/*.*"));
    EXPECT_EQ(pack.count(), 3) << "every file, also one without an extension";
    pack.setFileMask(QString());
    EXPECT_EQ(pack.count(), 0);
}

TEST_F(Files, aListFileNamesEntriesBelowItsFolders) {
    // FOLDER= sets the folder, relative to the list file, for the entries that follow; the key
    // matches regardless of case, and the value is trimmed with backslashes turned into slashes.
    // ";" lines and blank lines are skipped, and "[Section]" is kept as an entry after trimming.
    const QString list = write(QStringLiteral("list.txt"), "FOLDER=img\r\n; a comment\r\na.bmp\r\n\r\n  [Section]  \r\nfolder = other\\deep \r\nb.bmp\r\n");
    TFolderImagePack pack;
    pack.setFileMask(list);
    EXPECT_EQ(pack.fileNames(), (QStringList{folder_ + QStringLiteral("/img/a.bmp"), QStringLiteral("[Section]"),
                                             folder_ + QStringLiteral("/other/deep/b.bmp")}));
}

// A truncated BMP and a JPEG with only a header both give the error picture through getImage,
// without throwing.
TEST_F(Files, aFilePackLoadsItsFilesAndShowsTheErrorPictureForABrokenOne) {
    TFileImagePack pack;
    pack.setFileNames({picture(QStringLiteral("good.bmp"), 12, 8), write(QStringLiteral("bad.bmp"), "BM broken"),
                       write(QStringLiteral("bad.jpg"), QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(40, '\x11'))});
    TPicture picture;
    EXPECT_TRUE(pack.getImageSafe(picture, 0));
    EXPECT_EQ(picture.width(), 12);
    TPicture error;
    setErrorPicture(error);
    for (int broken : {1, 2}) {
        pack.getImage(picture, broken);
        EXPECT_EQ(picture.data(), error.data()) << broken;
    }
}

// OnFileLoad is asked for each file first. A picture it fills is used as it is, so the missing
// file gives the 3-by-3 gradient. Otherwise the file is loaded, and with transparency on, the
// light grey corner pixel becomes fully transparent while the others stay opaque.
TEST_F(Files, theFileHandlerComesFirstAndTransparencyKeysOutTheLightGrey) {
    QImage keyed = gradientImage(4, 4);
    keyed.setPixelColor(0, 0, QColor(240, 240, 240));
    const QString path = write(QStringLiteral("keyed.bmp"), test::bmpFileOf(keyed));
    TFileImagePack pack;
    pack.setFileNames({path, QStringLiteral("/no/such/file.bmp")});
    pack.setTransparent(true);
    QStringList asked;
    pack.OnFileLoad = [&](TFileImagePackBase&, const QString& file, TPictureEx& picture) {
        asked.append(file);
        if (file.startsWith(QLatin1String("/no/")))
            picture.setGraphic(bitmapOf(gradientImage(3, 3)));
    };
    TPicture picture;
    pack.getImage(picture, 1);
    EXPECT_EQ(picture.width(), 3) << "what the handler fills is not loaded from the file";
    pack.getImage(picture, 0);
    const auto* bitmap = dynamic_cast<const BitmapGraphic*>(picture.graphic());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->bitmap().transparent());
    EXPECT_EQ(bitmap->paintedImage().pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(bitmap->paintedImage().pixelColor(1, 1).alpha(), 255);
    EXPECT_EQ(asked.size(), 2);
}

// Resources are looked up in the test folder, and the image-library classes are registered so that
// ReadComponent can recreate packs. TearDown clears the folder again.
class ResourcePacks : public Files {
protected:
    void SetUp() override
    {
        Files::SetUp();
        setResourceFolder(folder_);
        registerImageLibClasses();
    }
    void TearDown() override { setResourceFolder(QString()); }

    static QByteArray streamOf(const TComponent& component) { return componentStreamBytes(component); }
    // Answers null when the stream held a component of another class.
    template <class T>
    static std::unique_ptr<T> readBack(QByteArray bytes)
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        auto component = ReadComponent(buffer);
        return std::unique_ptr<T>(dynamic_cast<T*>(component.release()));
    }
};

TEST_F(ResourcePacks, aResourcePictureTravelsAsItsReferenceAndLoadsAgainWhenRead) {
    const QImage strip = gradientImage(40, 10);
    // The bitmap resource holds the BMP file bytes after the first 14.
    ASSERT_TRUE(test::ResourceFileBuilder()
                    .add(std::uint16_t(2), QStringLiteral("STRIP"), test::bmpFileOf(strip).mid(14))
                    .save(folder_ + QStringLiteral("/Images.res")));
    TMatrixImagePack pack;
    pack.setCountCol(4);
    pack.imageLoader().setResType(QStringLiteral("RT_BITMAP"));
    pack.imageLoader().setResName(QStringLiteral("STRIP"));
    // A pack whose picture comes from a resource writes only the reference, so the stream stays
    // under 200 bytes. Reading it back loads the picture again, and four 10-pixel columns put cell
    // 3 at {30,0,40,10}.
    const QByteArray stream = streamOf(pack);
    EXPECT_LT(stream.size(), 200) << "the picture itself is not written";

    const auto read = readBack<TMatrixImagePack>(stream);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->countCol(), 4);
    ASSERT_TRUE(read->image().hasGraphic());
    EXPECT_TRUE(read->image().isFromResource());
    EXPECT_EQ(read->imageRect(3), (TRect{30, 0, 40, 10}));

    // A picture of the owner's own is written.
    pack.image().setGraphic(bitmapOf(strip));
    // Once the pack holds a picture of its own, more than the 1200 raw pixel bytes are written.
    EXPECT_GT(streamOf(pack).size(), 40 * 10 * 3);
}

TEST_F(ResourcePacks, aFreePackResourceBringsPictureAndRectangles) {
    const std::unique_ptr<TGraphic> png = EncodedGraphic::pngFromImage(gradientImage(50, 30));
    // A free-pack resource is the picture data followed by rectangle lines. "10,0,20,30" gives
    // {10,0,30,30}, and the rectangles are taken from the resource again when the pack is read
    // back.
    const QByteArray resource = writePictureData(*png) + "0,0,10,10\r\n10,0,20,30\r\n";
    ASSERT_TRUE(test::ResourceFileBuilder()
                    .add(QStringLiteral("FreeImagePack"), QStringLiteral("BUTTONS"), resource)
                    .save(folder_ + QStringLiteral("/Images.res")));
    TFreeImagePack pack;
    pack.imageLoader().setResType(QStringLiteral("FreeImagePack"));
    pack.imageLoader().setResName(QStringLiteral("BUTTONS"));
    EXPECT_EQ(pack.count(), 2);
    EXPECT_EQ(pack.imageRect(1), (TRect{10, 0, 30, 30}));
    EXPECT_EQ(pack.image().width(), 50);

    const auto read = readBack<TFreeImagePack>(streamOf(pack));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->rectList(), pack.rectList()) << "the rectangles come from the resource, not the stream";
}

}  // namespace
}  // namespace poremi
