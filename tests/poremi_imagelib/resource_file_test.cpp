// The picture resource file: entries found by ordinal or named types and names, headers and
// data rounded to four bytes, a clear message for a missing entry, hostile sizes refused
// without reading outside the file; the loader filling a pack's picture from it.

#include "imagelib/cut_image_packs.h"
#include "imagelib/resource_file.h"
#include "imagelib/resource_image_loader.h"
#include "render/raster/bmp_reader.h"
#include "render/raster/picture_codecs.h"
#include "tests/poremi_imagelib/image_fixtures.h"
#include "tests/poremi_imagelib/resource_builder.h"
#include "tests/support/test_environment.h"

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::ResourceFileBuilder;

// findResource also takes the name to use in its error message. This helper passes the looked-up
// name's text for it.
QByteArray found(const QByteArray& file, const ResourceId& type, const ResourceId& name)
{
    return findResource(file, type, name, name.text);
}

// The built file mixes ordinal and text keys. The lookups expect the symbolic types RT_BITMAP and
// RT_ICON to match ordinals 2 and 3. They also expect "#7" to match ordinal name 7, and text keys
// to match regardless of case. As an example of the rounding, "JPEG" (10 bytes), "PHOTO1" (14) and
// 2 filler bytes give a header of 34, which is padded to 36. The data "jpg" is padded from 3 bytes
// to 4.
TEST(ResourceFile, findsEntriesByOrdinalAndNamedTypesAndNames) {
    // Odd name lengths and data sizes make every header and every data block need rounding.
    const QByteArray file = ResourceFileBuilder()
                                .add(std::uint16_t(2), QStringLiteral("GENRE"), "bitmap-a")
                                .add(QStringLiteral("JPEG"), QStringLiteral("PHOTO1"), "jpg", 2)
                                .add(QStringLiteral("FreeImagePack"), std::uint16_t(7), "pack-7")
                                .add(std::uint16_t(3), std::uint16_t(1), "icon-one!")
                                .add(QStringLiteral("CBM"), QStringLiteral("Z"), "last")
                                .bytes();
    struct Case {
        ResourceId type;
        ResourceId name;
        QByteArray data;
    } cases[] = {
        {ResourceId::ofType(QStringLiteral("RT_BITMAP")), ResourceId::ofName(QStringLiteral("genre")), "bitmap-a"},
        {ResourceId::ofType(QStringLiteral("jpeg")), ResourceId::ofName(QStringLiteral("Photo1")), "jpg"},
        {ResourceId::ofType(QStringLiteral("FREEIMAGEPACK")), ResourceId::ofName(QStringLiteral("#7")), "pack-7"},
        {ResourceId::ofType(QStringLiteral("RT_ICON")), ResourceId::ofName(QStringLiteral("#1")), "icon-one!"},
        {ResourceId::ofType(QStringLiteral("cbm")), ResourceId::ofName(QStringLiteral("z")), "last"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(file, c.type, c.name), c.data) << c.name.text.toStdString();
}

// Both entries are named "A". Only the entry whose type also matches is returned.
TEST(ResourceFile, aTypeMustMatchAsWellAsTheName) {
    const QByteArray file = ResourceFileBuilder()
                                .add(QStringLiteral("JPEG"), QStringLiteral("A"), "jpeg-a")
                                .add(std::uint16_t(2), QStringLiteral("A"), "bitmap-a")
                                .bytes();
    EXPECT_EQ(found(file, ResourceId::ofType(QStringLiteral("RT_BITMAP")), ResourceId::ofName(QStringLiteral("A"))), "bitmap-a");
    // A text "2" is not the ordinal 2, and a text name is not a prefix match.
    EXPECT_THROW(found(file, ResourceId::ofType(QStringLiteral("2")), ResourceId::ofName(QStringLiteral("A"))), EResNotFound);
    EXPECT_THROW(found(file, ResourceId::ofType(QStringLiteral("JPEG")), ResourceId::ofName(QStringLiteral("AB"))), EResNotFound);
}

// The message is built from the name given as the last argument followed by fixed text.
TEST(ResourceFile, aMissingEntryNamesItInTheMessage) {
    const QByteArray file = ResourceFileBuilder().add(std::uint16_t(2), QStringLiteral("A"), "x").bytes();
    try {
        findResource(file, ResourceId::ofType(QStringLiteral("RT_BITMAP")), ResourceId::ofName(QStringLiteral("BTN_OK")),
                     QStringLiteral("BTN_OK"));
        FAIL() << "no error";
    } catch (const EResNotFound& error) {
        EXPECT_EQ(error.message(), QStringLiteral("BTN_OK リソースが見つかりません"));
    }
}

// Each hostile file must fail with EResNotFound rather than read past its end. hugeData claims
// nearly 4 GiB of data, and hugeHeader claims a header of 0xFFFFFFFF bytes. tinyHeader claims a
// header of 4, smaller than its own two size fields; the good entry after it is still not found,
// so the walk stops there instead of skipping ahead. The last two inputs are a good entry cut
// short by one byte and 3 bytes too short to hold the size fields.
TEST(ResourceFile, hostileSizesEndTheWalkInsideTheFile) {
    const QByteArray good = ResourceFileBuilder().add(std::uint16_t(2), QStringLiteral("A"), "good").bytes();
    const QByteArray hugeData = test::le32(0xFFFFFFF0u) + test::le32(16) + QByteArray("\xFF\xFF\x02\x00\xFF\xFF\x01\x00", 8);
    const QByteArray hugeHeader = test::le32(4) + test::le32(0xFFFFFFFFu) + QByteArray(8, '\0');
    const QByteArray tinyHeader = test::le32(0) + test::le32(4) + good;
    // A name without its terminator runs into the end of its header.
    const QByteArray unterminated = test::le32(0) + test::le32(14) + QByteArray("\xFF\xFF\x02\x00" "A\0B\0", 8) + QByteArray(2, '\0');
    for (const QByteArray& hostile : {hugeData, hugeHeader, tinyHeader, unterminated, good.left(good.size() - 1),
                                      QByteArray("\x01\x02\x03", 3)}) {
        // These lookups use the ordinal and text constructors directly, not the symbolic names.
        EXPECT_THROW(found(hostile, ResourceId::ofOrdinal(2), ResourceId::ofText(QStringLiteral("A"))), EResNotFound);
    }
    // An entry after a broken one is never reached, an entry before it is.
    EXPECT_EQ(found(good + hugeData, ResourceId::ofOrdinal(2), ResourceId::ofText(QStringLiteral("A"))), "good");
}

// Each test points the resource lookup at its own fresh folder. TearDown resets the lookup to an
// empty folder so later tests do not read this one.
class ResourceFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = test::freshFolder(QStringLiteral("resources"));
        setResourceFolder(folder_);
    }
    void TearDown() override { setResourceFolder(QString()); }
    QString path(const QString& name) const { return folder_ + QLatin1Char('/') + name; }

    QString folder_;
};

using test::gradientImage;

// A named resource file is read from the folder. If that file is missing, or no name is given, the
// default resource file in the same folder is used.
TEST_F(ResourceFolder, aNamedFileIsReadAndAMissingOneFallsBackToTheProgramsOwn) {
    ASSERT_TRUE(ResourceFileBuilder().add(QStringLiteral("JPEG"), QStringLiteral("A"), "own").save(path(defaultResourceFileName)));
    ASSERT_TRUE(ResourceFileBuilder().add(QStringLiteral("JPEG"), QStringLiteral("A"), "extra").save(path(QStringLiteral("Extra.res"))));
    EXPECT_EQ(TResStream(QStringLiteral("Extra.res"), QStringLiteral("JPEG"), QStringLiteral("A")).bytes(), "extra");
    EXPECT_EQ(TResStream(QStringLiteral("Gone.res"), QStringLiteral("JPEG"), QStringLiteral("A")).bytes(), "own");
    EXPECT_EQ(TResStream(QString(), QStringLiteral("JPEG"), QStringLiteral("A")).bytes(), "own");
}

// RT_BITMAP resources hold a DIB without the 14-byte BMP file header, so the header is cut from
// writeBmp's output. The pack loads as soon as both the type and the name are set, in either
// order.
TEST_F(ResourceFolder, theLoaderReadsBitmapsWithoutFileHeaderAndJpegs) {
    const QImage image = gradientImage(30, 20);
    const QByteArray packedDib = writeBmp(image).mid(14);
    ASSERT_TRUE(ResourceFileBuilder()
                    .add(std::uint16_t(2), QStringLiteral("STRIP"), packedDib)
                    .add(QStringLiteral("JPEG"), QStringLiteral("PHOTO"), encodeJpeg(gradientImage(16, 8)))
                    .save(path(defaultResourceFileName)));

    TMatrixImagePack pack;
    pack.imageLoader().setResType(QStringLiteral("RT_BITMAP"));
    EXPECT_FALSE(pack.image().hasGraphic()) << "no name yet: nothing loads";
    pack.imageLoader().setResName(QStringLiteral("STRIP"));
    ASSERT_TRUE(pack.image().hasGraphic());
    EXPECT_EQ(pack.image().image().convertToFormat(QImage::Format_RGB888), image);
    EXPECT_TRUE(pack.image().isFromResource());

    // The name is set before the type here, and the type is given in lower case, and the load
    // still happens.
    TMatrixImagePack photo;
    photo.imageLoader().setResName(QStringLiteral("PHOTO"));
    photo.imageLoader().setResType(QStringLiteral("jpeg"));
    EXPECT_EQ(photo.image().graphic()->format(), GraphicFormat::Jpeg);
    EXPECT_EQ(photo.image().width(), 16);

    // A change of the picture by anyone else makes it the owner's own again.
    pack.image().setGraphic(EncodedGraphic::pngFromImage(image));
    EXPECT_FALSE(pack.image().isFromResource());

    // With auto-load on, a name that is not in the file throws from the setter itself.
    EXPECT_THROW(pack.imageLoader().setResName(QStringLiteral("NOTHERE")), EResNotFound);
}

// An RT_ICON resource holds only the image data of an icon. The 32-bit value at byte 18 of the
// .ico file is the first directory entry's data offset (6-byte file header + 12). The entry is the
// file from that offset on.
TEST_F(ResourceFolder, anIconResourceIsReadAsAnIconFileOfOneImage) {
    QBuffer ico;
    ico.open(QIODevice::WriteOnly);
    ASSERT_TRUE(gradientImage(16, 16).convertToFormat(QImage::Format_ARGB32).save(&ico, "ICO"));
    const QByteArray file = ico.data();
    const auto offset = qFromLittleEndian<quint32>(file.constData() + 18);
    ASSERT_TRUE(ResourceFileBuilder().add(std::uint16_t(3), QStringLiteral("APP"), file.mid(offset)).save(path(defaultResourceFileName)));
    TMatrixImagePack pack;
    pack.imageLoader().setResName(QStringLiteral("APP"));
    pack.imageLoader().setResType(QStringLiteral("RT_ICON"));
    EXPECT_EQ(pack.image().image().size(), QSize(16, 16));
    // The red channel at the top-right pixel checks that the picture was not mirrored.
    EXPECT_EQ(pack.image().image().pixelColor(15, 0).red(), gradientImage(16, 16).pixelColor(15, 0).red());
}

// With auto-load off, the setters only record the type and name. The picture stays empty until
// load() is called.
TEST_F(ResourceFolder, withoutAutoLoadNothingLoadsUntilAsked) {
    ASSERT_TRUE(ResourceFileBuilder().add(QStringLiteral("JPEG"), QStringLiteral("P"), encodeJpeg(gradientImage(8, 8))).save(path(defaultResourceFileName)));
    TMatrixImagePack pack;
    pack.imageLoader().setAutoLoad(false);
    pack.imageLoader().setResType(QStringLiteral("JPEG"));
    pack.imageLoader().setResName(QStringLiteral("P"));
    EXPECT_FALSE(pack.image().hasGraphic());
    pack.imageLoader().load();
    EXPECT_TRUE(pack.image().hasGraphic());
}

}  // namespace
}  // namespace poremi
