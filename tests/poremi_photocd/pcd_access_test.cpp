// Photo CD files that ImageMagick writes decode as ImageMagick reads them back; damaged and
// foreign files are refused with their status, and the access raises its messages.

#include "imagelib/photocd/pcd_access.h"
#include "imagelib/photocd/photo_cd_transform.h"
#include "tests/support/photo_cd_fixture.h"

#include <QtCore/QDir>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// A display depth in bits. The depth test below shows 16 bits and more opening in true colour, and
// 8 bits and less opening with a 256-colour palette.
constexpr int fullColourDisplay = 24;

class PhotoCdFromImageMagick : public test::PhotoCdSuite {
protected:
    // One access object serves each test. Every open() replaces the file it had before, and the
    // object keeps the status of its last call.
    TPCDAccess access_;
};

TEST_F(PhotoCdFromImageMagick, EveryResolutionDecodesAsImageMagickReadsIt) {
    ASSERT_TRUE(access_.open(path(), fullColourDisplay));
    // Bit n is set when resolution n can be loaded. 0b1110 offers 1, 2 and 3, which are 192 × 128,
    // 384 × 256 and 768 × 512.
    EXPECT_EQ(access_.resolutionMask(), 0b1110u);
    for (int resolution = 1; resolution <= 3; ++resolution) {
        SCOPED_TRACE(resolution);
        access_.setResolution(resolution);
        const QImage ours = access_.load();
        // ImageMagick's own reading of the same file at the same resolution is the reference.
        const QImage theirs = test::readPhotoCdWithImageMagick(path(), resolution);
        ASSERT_FALSE(theirs.isNull());
        EXPECT_EQ(ours.size(), photoCdImageSize(resolution));
        const int difference = test::largestChannelDifference(ours, theirs);
        // Printed so that the measured margin shows in the log even when the check passes.
        std::cout << "resolution " << resolution << ": largest channel difference " << difference << '\n';
        EXPECT_GE(difference, 0);
        // Up to 3 levels of difference in any channel are allowed between the two decoders.
        EXPECT_LE(difference, 3);
    }
}

// The low two bits of the attribute byte are the file's quarter turns. 1 must open as Rotate270
// and 3 as Rotate90, and the 192 × 128 Base/16 picture comes out as 128 × 192.
TEST_F(PhotoCdFromImageMagick, TheFilesRotationStandsThePictureUpright) {
    struct Case {
        std::uint8_t attributes;
        int transform;
    };
    // ImageMagick turns only the quarter turns.
    for (const Case& c : {Case{1, pcdTransformRotate270}, Case{3, pcdTransformRotate90}}) {
        SCOPED_TRACE(int(c.attributes));
        // variant writes an edited copy of the fixture's file under the given name and returns its
        // path.
        const QString rotated = variant(QStringLiteral("rotated%1.pcd").arg(c.attributes), [&](QByteArray file) {
            return test::withPhotoCdAttributes(std::move(file), c.attributes);
        });
        ASSERT_TRUE(access_.open(rotated, fullColourDisplay));
        EXPECT_EQ(access_.transform(), c.transform);
        const QImage ours = access_.load();
        EXPECT_EQ(ours.size(), QSize(128, 192));
        const int difference = test::largestChannelDifference(ours, test::readPhotoCdWithImageMagick(rotated, 1));
        EXPECT_GE(difference, 0);
        EXPECT_LE(difference, 3);
    }
    // A half turn is checked by its transform only, since ImageMagick does not turn it to compare
    // against.
    const QString upsideDown = variant(QStringLiteral("upside_down.pcd"), [](QByteArray file) {
        return test::withPhotoCdAttributes(std::move(file), 2);
    });
    ASSERT_TRUE(access_.open(upsideDown, fullColourDisplay));
    EXPECT_EQ(access_.transform(), pcdTransformRotate180);
}

TEST_F(PhotoCdFromImageMagick, AFileOfferingFiveResolutionsOpensAtTheSmallest) {
    // 16Base scanned: the file goes on past the Base image with the residuals.
    const QString fiveResolutions = variant(QStringLiteral("five.pcd"), [](QByteArray file) {
        // The value 2 is placed in bits 2 and 3 of the attributes. Together with the data appended
        // below, this makes the file offer resolutions 1 to 5.
        file = test::withPhotoCdAttributes(std::move(file), 2 << 2);
        // 64 sectors of 2048 zero bytes stand in for the data after the Base image.
        file.append(QByteArray(64 * 2048, '\0'));
        return file;
    });
    ASSERT_TRUE(access_.open(fiveResolutions, fullColourDisplay));
    // Bits 1 to 5 are set, but the file still opens at resolution 1, 192 × 128.
    EXPECT_EQ(access_.resolutionMask(), 0b111110u);
    EXPECT_EQ(access_.resolution(), 1);
    EXPECT_EQ(access_.load().size(), QSize(192, 128));
    // setResolution(4) must throw EPCDError with the not-decoded status; if nothing is thrown,
    // ADD_FAILURE marks the test failed.
    try {
        access_.setResolution(4);
        ADD_FAILURE() << "4Base is not decoded";
    } catch (const EPCDError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("cannot set Resolution from PCD(%1)").arg(int(pcdResolutionNotDecoded)));
    }
    // The failed change leaves the resolution as it was.
    EXPECT_EQ(access_.resolution(), 1);
}

TEST_F(PhotoCdFromImageMagick, TheDisplayDepthChoosesTheFormat) {
    // Reopening with each depth shows that 1 and 8 bits give a 256-colour palette, while 16 and 32
    // bits give true colour. The unturned file has no transform.
    for (const auto& [depth, format] : {std::pair{1, pcdFormatPalette256}, std::pair{8, pcdFormatPalette256},
                                        std::pair{16, pcdFormatTrueColor}, std::pair{32, pcdFormatTrueColor}}) {
        SCOPED_TRACE(depth);
        ASSERT_TRUE(access_.open(path(), depth));
        EXPECT_EQ(access_.format(), format);
        EXPECT_EQ(access_.transform(), pcdTransformNone);
    }
}

TEST_F(PhotoCdFromImageMagick, GreyAndPaletteFormatsFollowTheColours) {
    ASSERT_TRUE(access_.open(path(), fullColourDisplay));
    // Resolution 2 gives a 384 × 256 picture to compare in three formats.
    access_.setResolution(2);
    const QImage colour = access_.load();
    access_.setFormat(pcdFormatGrey256);
    const QImage grey = access_.load();
    access_.setFormat(pcdFormatPalette256);
    const QImage palette = access_.load();
    ASSERT_EQ(grey.format(), QImage::Format_Indexed8);
    ASSERT_EQ(palette.format(), QImage::Format_Indexed8);
    EXPECT_LE(palette.colorCount(), 256);
    int largestGrey = 0;
    double colourSum[3] = {};
    double paletteSum[3] = {};
    double paletteError = 0;
    for (int y = 0; y < colour.height(); ++y) {
        for (int x = 0; x < colour.width(); ++x) {
            const QRgb pixel = colour.pixel(x, y);
            // Every grey pixel must have equal red, green and blue.
            EXPECT_TRUE(qIsGray(grey.pixel(x, y)));
            // The luma is the weighted sum of the gamma-corrected colours, where none was cut off.
            const bool clipped = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) == 0 ||
                                 std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) == 255;
            const double luma = 0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel);
            // Off by one at most, after rounding, from the 0.299, 0.587 and 0.114 weighted sum.
            if (!clipped) largestGrey = std::max(largestGrey, int(std::lround(std::abs(qGray(grey.pixel(x, y)) - luma))));
            const QRgb mapped = palette.pixel(x, y);
            for (int channel = 0; channel < 3; ++channel) {
                // QRgb holds the channels as 0xAARRGGBB, so shifts of 16, 8 and 0 pick red, green
                // and blue for channels 0, 1 and 2.
                const int shift = 16 - 8 * channel;
                colourSum[channel] += (pixel >> shift) & 0xFF;
                paletteSum[channel] += (mapped >> shift) & 0xFF;
                paletteError += std::abs(int((mapped >> shift) & 0xFF) - int((pixel >> shift) & 0xFF));
            }
        }
    }
    EXPECT_LE(largestGrey, 1);
    // Dithered onto 256 colours, each pixel stays near its colour and the picture keeps its
    // colours on average.
    const double pixels = double(colour.width()) * colour.height();
    // The total error is divided over three channels of every pixel. The mean error per channel
    // value must stay under 16.
    EXPECT_LT(paletteError / (3 * pixels), 16);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(paletteSum[channel] / pixels, colourSum[channel] / pixels, 3) << channel;
}

TEST_F(PhotoCdFromImageMagick, ShortAndForeignFilesOfferWhatTheyHold) {
    constexpr qsizetype sector = 2048;
    struct Case {
        const char* name;
        std::function<QByteArray(QByteArray)> edit;
        bool opens;
        std::uint32_t mask;
        std::uint16_t status;
    };
    // Each case cuts or edits the file and gives what must still be offered. Cutting at 23 sectors
    // plus 384 × 256 × 3 / 2 = 147456 bytes keeps resolutions 1 and 2. A cut at 200 sectors also
    // keeps 1 and 2, and one at 40 sectors keeps only 1. Cuts at 10 sectors and at 0xE03 bytes
    // open as a Photo CD with no image. A cut at 0x900 bytes, an empty file, a changed signature
    // at 0x800 or a PNG are not a Photo CD at all.
    const Case cases[] = {
        {"whole.pcd", [](QByteArray file) { return file; }, true, 0b1110, pcdSuccess},
        {"to_base4_end.pcd", [](QByteArray file) { return file.left(23 * sector + 384 * 256 * 3 / 2); }, true, 0b0110,
         pcdSuccess},
        {"into_base.pcd", [](QByteArray file) { return file.left(200 * sector); }, true, 0b0110, pcdSuccess},
        {"into_base4.pcd", [](QByteArray file) { return file.left(40 * sector); }, true, 0b0010, pcdSuccess},
        {"into_base16.pcd", [](QByteArray file) { return file.left(10 * sector); }, false, 0, pcdNoImage},
        {"header_only.pcd", [](QByteArray file) { return file.left(0xE03); }, false, 0, pcdNoImage},
        {"into_header.pcd", [](QByteArray file) { return file.left(0x900); }, false, 0, pcdNotPhotoCd},
        {"empty.pcd", [](QByteArray) { return QByteArray(); }, false, 0, pcdNotPhotoCd},
        {"signature.pcd", [](QByteArray file) { return file.replace(0x800, 7, "PCD_OPA"); }, false, 0, pcdNotPhotoCd},
        {"png.pcd", [](QByteArray) { return test::readAllOf(path() + QStringLiteral(".source.png")); }, false, 0,
         pcdNotPhotoCd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = variant(QString::fromLatin1(c.name), c.edit);
        EXPECT_EQ(access_.open(file, fullColourDisplay), c.opens);
        EXPECT_EQ(access_.status(), c.status);
        EXPECT_EQ(access_.resolutionMask(), c.mask);
        if (c.opens) {
            // bit_width(mask) - 1 is the highest resolution offered: 0b1110 gives 3, 0b0110 gives
            // 2 and 0b0010 gives 1.
            access_.setResolution(std::bit_width(c.mask) - 1);
            EXPECT_EQ(access_.load().size(), photoCdImageSize(std::bit_width(c.mask) - 1));
        } else {
            // After a failed open, load() gives a null image instead of throwing.
            EXPECT_TRUE(access_.load().isNull());
        }
    }
    EXPECT_FALSE(access_.open(inFolder(QStringLiteral("missing.pcd")), fullColourDisplay));
    // A file that cannot be read has its own status, apart from one that is not a Photo CD.
    EXPECT_EQ(access_.status(), pcdCannotRead);
}

TEST_F(PhotoCdFromImageMagick, AHugeFileIsReadOnlyAsFarAsItsImages) {
    const QString huge = variant(QStringLiteral("huge.pcd"), [](QByteArray file) { return file; });
    QFile file(huge);
    // Sparse: the file system stores only the written head.
    ASSERT_TRUE(file.resize(qint64(6) << 30));
    file.close();
    ASSERT_TRUE(access_.open(huge, fullColourDisplay));
    access_.setResolution(3);
    EXPECT_EQ(access_.load().size(), QSize(768, 512));
    // Removed at once so the 6 GB file does not stay in the test folder.
    QFile::remove(huge);
}

TEST_F(PhotoCdFromImageMagick, ValuesThatCannotBeHadRaiseTheirMessages) {
    // Gives the message of the EPCDError the step throws, or an empty string when it throws
    // nothing, so a missing throw shows as a mismatch.
    auto message = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const EPCDError& e) {
            return e.message();
        }
        return QString();
    };
    // Before any open, each getter and setter throws with the not-open status in its message.
    const QString notOpen = QString::number(pcdNotOpen);
    EXPECT_EQ(message([&] { access_.resolution(); }), QStringLiteral("cannot get Resolution from PCD(%1)").arg(notOpen));
    EXPECT_EQ(message([&] { access_.format(); }), QStringLiteral("cannot get Format from PCD(%1)").arg(notOpen));
    EXPECT_EQ(message([&] { access_.transform(); }), QStringLiteral("cannot get Transform from PCD(%1)").arg(notOpen));
    EXPECT_EQ(message([&] { access_.setFormat(pcdFormatGrey256); }),
              QStringLiteral("cannot set Format from PCD(%1)").arg(notOpen));
    EXPECT_EQ(message([&] { access_.setTransform(0); }), QStringLiteral("cannot set Transform to PCD(%1)").arg(notOpen));
    // A resolution the access does not offer is named in the message; no status is given.
    EXPECT_EQ(message([&] { access_.setResolution(1); }), QStringLiteral("cannot support specified Resolution(1)"));

    // Keeping 100 sectors drops resolution 3 but keeps 1.
    const QString shortFile = variant(QStringLiteral("short.pcd"), [](QByteArray file) { return file.left(100 * 2048); });
    ASSERT_TRUE(access_.open(shortFile, fullColourDisplay));
    const QString invalid = QString::number(pcdInvalidValue);
    EXPECT_EQ(message([&] { access_.setResolution(3); }), QStringLiteral("cannot support specified Resolution(3)"));
    EXPECT_EQ(message([&] { access_.setResolution(-1); }), QStringLiteral("cannot support specified Resolution(-1)"));
    EXPECT_EQ(message([&] { access_.setFormat(12); }), QStringLiteral("cannot set Format from PCD(%1)").arg(invalid));
    // Transform codes run from 0 to 7, so 8 is an invalid value, as is the format 12.
    EXPECT_EQ(message([&] { access_.setTransform(8); }), QStringLiteral("cannot set Transform to PCD(%1)").arg(invalid));
    // The status still shows the last failure until the next successful call.
    EXPECT_EQ(access_.status(), pcdInvalidValue);
    // What failed changed nothing.
    EXPECT_EQ(access_.resolution(), 1);
    EXPECT_EQ(access_.format(), pcdFormatTrueColor);
    EXPECT_EQ(access_.transform(), pcdTransformNone);
    // The getters above succeeded, so the status is success again.
    EXPECT_EQ(access_.status(), pcdSuccess);
}

}  // namespace
}  // namespace poremi
