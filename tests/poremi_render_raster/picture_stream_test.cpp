// Pictures of every format through picture data and component streams, byte for byte, and the
// picture data reader's refusal of broken data.

#include "base/error.h"
#include "render/raster/bmp_reader.h"
#include "render/raster/cbm.h"
#include "render/raster/graphic.h"
#include "render/raster/picture_codecs.h"
#include "tests/poremi_render_raster/picture_holder.h"

#include <gtest/gtest.h>

using namespace poremi;
using namespace poremi::test;

namespace {

// The classic 1 × 1 GIF with a transparent index.
const QByteArray tinyGif = QByteArray::fromHex(
    "47494638396101000100800000000000ffffff21f90401000000002c000000000100010000020144003b");

// A lone 108-byte EMR_HEADER record. Its bounds 0…9 by 0…4 give the 10 × 5 size the samples
// expect.
QByteArray minimalEmf()
{
    QByteArray emf(108, '\0');
    emf[0] = 1;                            // EMR_HEADER
    emf[4] = 108;                          // record size
    emf[16] = 9;                           // bounds right
    emf[20] = 4;                           // bounds bottom
    emf.replace(40, 4, " EMF");
    return emf;
}

struct Sample {
    const char* name;
    QByteArray data;
    QSize size;
};

// One sample per class. PNG and GIF data follow the class name directly, while the others carry a
// 4-byte length, and the metafile's length states 4 bytes more than its 108.
std::vector<Sample> samples()
{
    const QByteArray bmp = writeBmp(samplePhoto());
    return {
        {"TBitmap BMP", pictureData("TBitmap", lengthPrefixed(bmp)), {16, 12}},
        {"TSafetyBitmap CBM", pictureData("TSafetyBitmap", lengthPrefixed(deflateToCbm(bmp))), {16, 12}},
        {"TJPEGImage", pictureData("TJPEGImage", lengthPrefixed(encodeJpeg(samplePhoto()))), {16, 12}},
        {"TPNGObject", pictureData("TPNGObject", encodePng(samplePhoto())), {16, 12}},
        {"TGIFImage", pictureData("TGIFImage", tinyGif), {1, 1}},
        {"TMetafile", pictureData("TMetafile", lengthPrefixed(minimalEmf(), 4)), {10, 5}},
    };
}

}  // namespace

TEST(PictureData, EveryFormatRoundTripsByteForByte)
{
    for (const Sample& s : samples()) {
        SCOPED_TRACE(s.name);
        const auto graphic = readPictureData(s.data);
        ASSERT_TRUE(graphic);
        EXPECT_EQ(graphic->size(), s.size);
        // Writing back, also from a clone, must give exactly the input bytes.
        EXPECT_EQ(writePictureData(*graphic), s.data);
        EXPECT_EQ(writePictureData(*graphic->clone()), s.data);
    }
}

TEST(PictureData, ThroughComponentStreams)
{
    for (const Sample& s : samples()) {
        SCOPED_TRACE(s.name);
        TPictureHolder holder;
        holder.picture().setData(s.data);
        const QByteArray stream = streamOf(holder);
        // 0x0c is the length byte of the 12-character property name Picture.Data.
        EXPECT_TRUE(stream.contains("\x0cPicture.Data"));
        const auto back = holderFrom(stream);
        EXPECT_EQ(back->picture().data(), s.data);
        // Reading the stream and writing it again must reproduce it unchanged.
        EXPECT_EQ(streamOf(*back), stream);
    }
    TPictureHolder empty;
    // A holder without picture data writes no Picture.Data property.
    EXPECT_FALSE(streamOf(empty).contains("Picture.Data"));
}

TEST(PictureData, DecodedPixelsMatchTheSource)
{
    // Samples 1, 3 and 4 are the CBM bitmap, the PNG and the GIF. Only these lossless ones are
    // compared pixel for pixel, and the GIF's single pixel uses its transparent index.
    const auto bitmap = readPictureData(samples()[1].data);
    EXPECT_EQ(bitmap->image().convertToFormat(QImage::Format_RGB32), samplePhoto().convertToFormat(QImage::Format_RGB32));
    const auto png = readPictureData(samples()[3].data);
    EXPECT_EQ(png->image().convertToFormat(QImage::Format_RGB32), samplePhoto().convertToFormat(QImage::Format_RGB32));
    const auto gif = readPictureData(samples()[4].data);
    EXPECT_EQ(qAlpha(gif->image().pixel(0, 0)), 0);
}

TEST(PictureData, NewPicturesAreWrittenUnderTheirClassNames)
{
    BitmapGraphic bitmap{TSafetyBitmap(samplePhoto())};
    const QByteArray data = writePictureData(bitmap);
    // 0x0d and 0x0a are the lengths of TSafetyBitmap (13) and of TJPEGImage and TPNGObject (10).
    EXPECT_TRUE(data.startsWith("\x0dTSafetyBitmap"));
    EXPECT_EQ(readPictureData(data)->image().convertToFormat(QImage::Format_RGB32),
              samplePhoto().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(writePictureData(*EncodedGraphic::jpegFromImage(samplePhoto())).startsWith("\x0aTJPEGImage"));
    EXPECT_TRUE(writePictureData(*EncodedGraphic::pngFromImage(samplePhoto())).startsWith("\x0aTPNGObject"));
}

TEST(PictureData, JpegDecodesAtReducedScale)
{
    QImage big(64, 48, QImage::Format_BGR888);
    big.fill(QColor(200, 100, 50));
    EncodedGraphic jpeg(GraphicFormat::Jpeg, encodeJpeg(big), QStringLiteral("TJPEGImage"));
    for (int d : {2, 4, 8}) {
        // Each scale divides the decoded image's sides by d, e.g. 64 × 48 at 8 gives 8 × 6, while
        // size() still reports the full frame.
        jpeg.setJpegScale(d);
        EXPECT_EQ(jpeg.image().size(), QSize(64 / d, 48 / d));
    }
    EXPECT_EQ(jpeg.size(), QSize(64, 48));
}

TEST(PictureData, BrokenDataRaisesCleanErrors)
{
    QByteArray hugeJpeg = encodeJpeg(samplePhoto());
    // Frame header dimensions (SOF0 after the quantisation tables) raised to 30000 × 30000.
    const qsizetype sof = hugeJpeg.indexOf("\xFF\xC0");
    ASSERT_GT(sof, 0);
    // After the marker come a 2-byte length and a 1-byte precision, so bytes 5…8 are the
    // big-endian height and width; 0x7530 is 30000.
    hugeJpeg[sof + 5] = char(0x75);
    hugeJpeg[sof + 6] = char(0x30);
    hugeJpeg[sof + 7] = char(0x75);
    hugeJpeg[sof + 8] = char(0x30);
    QByteArray hugeGif = tinyGif;
    hugeGif[6] = hugeGif[7] = hugeGif[8] = hugeGif[9] = char(0xFF);  // 65535 × 65535 screen
    // Each case must throw an Exception, whichever reader detects the problem.
    const QByteArray cases[] = {
        QByteArray("\x05TBit"),                                          // name beyond the data
        pictureData("TNoSuchGraphic", "x"),
        pictureData("TBitmap", "\x01\x02"),                              // length cut off
        pictureData("TBitmap", lengthPrefixed("BM").left(5)),                  // length beyond the data
        pictureData("TBitmap", lengthPrefixed("XXXX")),                         // not a bitmap
        pictureData("TJPEGImage", lengthPrefixed("\xFF\xD8garbage")),
        pictureData("TJPEGImage", lengthPrefixed(hugeJpeg)),
        pictureData("TPNGObject", "\x89PNG\r\n\x1a\nbroken"),
        pictureData("TGIFImage", "GIF89a"),
        pictureData("TGIFImage", hugeGif),
    };
    for (const QByteArray& data : cases) {
        SCOPED_TRACE(data.left(20).toHex().toStdString());
        EXPECT_THROW(readPictureData(data), Exception);
    }
    // Empty data is not an error: it yields no graphic.
    EXPECT_EQ(readPictureData(QByteArray()), nullptr);
}
