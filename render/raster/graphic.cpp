/*
 * Models the pictures a document can embed and converts them to and from the stream's picture
 * data: a length byte, a graphic class name, then a format-dependent saved form. readPictureData
 * and pictureDataLength both start from splitPictureData, and each format's encodeSavedForm writes
 * the layout readPictureData expects. A graphic learns its size from the file header at once but
 * decodes pixels only on first use through decodeOnce, which caches success or the first failure.
 * replaceFile and setJpegScale reset that cache, and replaceFile and editBitmap also drop the kept
 * saved form.
 */
#include "render/raster/graphic.h"

#include "document/stream/stream_error.h"
#include "render/raster/bmp_reader.h"
#include "render/raster/cbm.h"
#include "render/raster/picture_codecs.h"

#include <QtCore/QtEndian>
#include <QtGui/QPainter>

#include <cstring>

namespace poremi {

namespace {

struct GraphicClass {
    const char* name;
    GraphicFormat format;
};

// Class names accepted in picture data, matched without regard to case; several names share one
// format.
constexpr GraphicClass graphicClasses[] = {
    {"TBitmap", GraphicFormat::Bitmap},       {"TSafetyBitmap", GraphicFormat::Bitmap},
    {"TPCDBitmap", GraphicFormat::Bitmap},    {"TJPEGImage", GraphicFormat::Jpeg},
    {"TSafetyJPEGImage", GraphicFormat::Jpeg}, {"TMetafile", GraphicFormat::Metafile},
    {"TPNGObject", GraphicFormat::Png},       {"TPngImage", GraphicFormat::Png},
    {"TGIFImage", GraphicFormat::Gif},        {"TIcon", GraphicFormat::Icon},
};

// Written class names are cut to this many Latin-1 characters.
constexpr int maxClassNameLength = 63;

[[noreturn]] void brokenData()
{
    stream_error::readError();
}

std::uint32_t littleEndian32(QByteArrayView bytes, qsizetype at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

std::int32_t littleEndian16(QByteArrayView bytes, qsizetype at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    // Returns the 16-bit value sign-extended; a caller that needs it unsigned casts back to
    // uint16, as the inch value does.
    return std::int16_t(std::uint16_t(b[0] | b[1] << 8));
}

QByteArray lengthPrefixed(QByteArrayView file, bool countsItself)
{
    QByteArray out(4, '\0');
    // With countsItself the stored length includes the 4 prefix bytes, so a 100-byte file gets the
    // length 104.
    const auto n = std::uint32_t(file.size() + (countsItself ? 4 : 0));
    for (int i = 0; i < 4; ++i)
        out[i] = char((n >> (8 * i)) & 0xFF);
    out.append(file.data(), file.size());
    return out;
}

// The file inside a length-prefixed saved form; the length must fit in what is present.
QByteArrayView prefixedFile(QByteArrayView savedForm, bool countsItself)
{
    if (savedForm.size() < 4)
        brokenData();
    std::int64_t length = littleEndian32(savedForm, 0);
    // A self-counting length equal to the whole saved form is taken to include the prefix; any
    // other length is the file length alone, so both layouts can be read. Bytes past the length
    // are left out of the result.
    if (countsItself && length == savedForm.size())
        length -= 4;
    if (length > savedForm.size() - 4)
        brokenData();
    return savedForm.sliced(4, qsizetype(length));
}

QSize metafileSize(QByteArrayView file)
{
    if (file.size() >= 44 && std::memcmp(file.data() + 40, " EMF", 4) == 0) {
        const auto l = std::int32_t(littleEndian32(file, 8)), t = std::int32_t(littleEndian32(file, 12));
        const auto r = std::int32_t(littleEndian32(file, 16)), b = std::int32_t(littleEndian32(file, 20));
        // The bounds are inclusive, hence the +1; each side must be under 100000 for the size to
        // be used.
        if (r >= l && b >= t && std::int64_t(r) - l < 100000 && std::int64_t(b) - t < 100000)
            return QSize(r - l + 1, b - t + 1);
    }
    if (file.size() >= 22 && littleEndian32(file, 0) == 0x9AC6CDD7u) {
        const int inch = int(std::uint16_t(littleEndian16(file, 14)));
        const std::int64_t w = std::int64_t(littleEndian16(file, 10)) - littleEndian16(file, 6);
        const std::int64_t h = std::int64_t(littleEndian16(file, 12)) - littleEndian16(file, 8);
        // Extents are scaled to 96 units per inch; a width of 1440 at 1440 per inch gives 96.
        if (inch > 0 && w > 0 && h > 0)
            return QSize(int(w * 96 / inch), int(h * 96 / inch));
    }
    return {};
}

QSize iconSize(QByteArrayView file)
{
    if (file.size() < 22)
        return {};
    const int w = static_cast<unsigned char>(file[6]), h = static_cast<unsigned char>(file[7]);
    // A stored width or height of 0 stands for 256.
    return QSize(w ? w : 256, h ? h : 256);
}

bool startsWith(QByteArrayView bytes, const char* magic, qsizetype n)
{
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, size_t(n)) == 0;
}

}  // namespace

void TGraphic::draw(QPainter& painter, const QRect& rect) const
{
    const QImage pixels = image();
    if (!pixels.isNull())
        painter.drawImage(QRectF(rect), pixels);
}

void TGraphic::decodeOnce(const std::function<void()>& decode) const
{
    // A recorded failure is rethrown without calling decode again.
    if (failure_)
        std::rethrow_exception(failure_);
    if (decoded_)
        return;
    try {
        decode();
    } catch (const Exception&) {
        // Only Exception failures are remembered; other exceptions pass through, and the next call
        // retries.
        failure_ = std::current_exception();
        throw;
    }
    // This is set only after decode returns, so a throwing decode leaves the graphic undecoded.
    decoded_ = true;
}

void TGraphic::setDecoded(bool decoded) const
{
    // Clearing failure_ lets the next access try decoding again.
    decoded_ = decoded;
    failure_ = nullptr;
}

BitmapGraphic::BitmapGraphic(TSafetyBitmap bitmap, QString className)
    : TGraphic(std::move(className), GraphicFormat::Bitmap), bitmap_(std::move(bitmap))
{
    // A bitmap handed in is already in memory, so there is nothing to decode.
    setDecoded(true);
}

std::unique_ptr<BitmapGraphic> BitmapGraphic::fromFile(QByteArrayView file, QString className)
{
    auto graphic = std::make_unique<BitmapGraphic>(TSafetyBitmap(), std::move(className));
    // Only a non-empty file needs decoding, and its size comes from the header without decoding.
    // An empty file leaves an empty, decoded bitmap.
    if (!file.isEmpty()) {
        graphic->fileSize_ = bmpSize(file);
        graphic->setDecoded(false);
    }
    graphic->file_ = file.toByteArray();
    return graphic;
}

const TSafetyBitmap& BitmapGraphic::bitmap() const
{
    decodeOnce([this] { bitmap_.loadFromBytes(file_); });
    return bitmap_;
}

TSafetyBitmap& BitmapGraphic::editBitmap()
{
    // Decodes first so the edit starts from the file's pixels, then drops the file and the kept
    // saved form so that saving encodes the edited bitmap.
    bitmap();
    file_.clear();
    dropSavedForm();
    return bitmap_;
}

QByteArray BitmapGraphic::encodeSavedForm() const
{
    // The original file is written while it exists, and only an edited bitmap is encoded again.
    // With neither, the result is a zero length and no bytes.
    if (!file_.isEmpty() || bitmap_.isEmpty())
        return lengthPrefixed(file_, false);
    return lengthPrefixed(bitmap_.saveToBytes(), false);
}

EncodedGraphic::EncodedGraphic(GraphicFormat format, QByteArray file, QString className)
    : TGraphic(std::move(className), format), file_(std::move(file))
{
    // The size is read from the header now; pixels wait for image().
    switch (format) {
    case GraphicFormat::Jpeg:
        size_ = jpegSize(file_);
        break;
    case GraphicFormat::Png:
        size_ = pngSize(file_);
        break;
    case GraphicFormat::Gif:
        size_ = gifSize(file_);
        break;
    case GraphicFormat::Icon:
        size_ = iconSize(file_);
        break;
    case GraphicFormat::Metafile:
        // Nothing to decode: metafiles are drawn from their records.
        size_ = metafileSize(file_);
        setDecoded(true);
        break;
    case GraphicFormat::Bitmap:
        size_ = bmpSize(file_);
        break;
    }
}

EncodedGraphic::EncodedGraphic(GraphicFormat format, QString className) : TGraphic(std::move(className), format)
{
    setDecoded(true);
}

void EncodedGraphic::replaceFile(QByteArray file)
{
    // A temporary of the same format computes the size of the new file, and the JPEG scale carries
    // over.
    EncodedGraphic fresh(format(), std::move(file), className());
    fresh.jpegScale_ = jpegScale_;
    file_ = std::move(fresh.file_);
    size_ = fresh.size_;
    image_ = QImage();
    // The cached image and the kept saved form describe the old file and are discarded.
    dropSavedForm();
    setDecoded(false);
}

TSafetyJPEGImage::TSafetyJPEGImage(QString className) : EncodedGraphic(GraphicFormat::Jpeg, std::move(className)) {}

TSafetyJPEGImage::TSafetyJPEGImage(QByteArray file, QString className)
    : EncodedGraphic(GraphicFormat::Jpeg, std::move(file), std::move(className))
{
}

void TSafetyJPEGImage::compress(const QImage& image, int quality)
{
    replaceFile(encodeJpeg(image, quality));
}

QImage EncodedGraphic::decodeFile() const
{
    switch (format()) {
    case GraphicFormat::Jpeg: return decodeJpeg(file_, jpegScale_);
    case GraphicFormat::Png: return decodePng(file_);
    case GraphicFormat::Gif: return decodeGif(file_);
    case GraphicFormat::Icon: return QImage::fromData(file_, "ICO");
    case GraphicFormat::Bitmap: return readBmp(file_);
    case GraphicFormat::Metafile: break;
    }
    return {};
}

QImage EncodedGraphic::image() const
{
    decodeOnce([this] { image_ = decodeFile(); });
    return image_;
}

std::unique_ptr<EncodedGraphic> EncodedGraphic::jpegFromImage(const QImage& image, int quality)
{
    return std::make_unique<TSafetyJPEGImage>(encodeJpeg(image, quality), defaultClassName(GraphicFormat::Jpeg));
}

std::unique_ptr<EncodedGraphic> EncodedGraphic::pngFromImage(const QImage& image)
{
    return std::make_unique<EncodedGraphic>(GraphicFormat::Png, encodePng(image),
                                             defaultClassName(GraphicFormat::Png));
}

QByteArray EncodedGraphic::encodeSavedForm() const
{
    // These layouts match readPictureData: JPEG and bitmap are prefixed by the file length,
    // metafile by a length that counts its own prefix, and other formats are written raw.
    switch (format()) {
    case GraphicFormat::Jpeg:
    case GraphicFormat::Bitmap:
        return lengthPrefixed(file_, false);
    case GraphicFormat::Metafile:
        return lengthPrefixed(file_, true);
    default:
        return file_;
    }
}

void EncodedGraphic::setJpegScale(int denominator)
{
    // Only JPEG has a scale. A change discards the cached image so the next image() decodes at the
    // new scale.
    if (format() != GraphicFormat::Jpeg || jpegScale_ == denominator)
        return;
    jpegScale_ = denominator;
    image_ = QImage();
    setDecoded(false);
}

// Class names given to graphics created here rather than read; each is among the names
// graphicClasses accepts, so they read back.
QString defaultClassName(GraphicFormat format)
{
    switch (format) {
    case GraphicFormat::Bitmap: return QStringLiteral("TSafetyBitmap");
    case GraphicFormat::Jpeg: return QStringLiteral("TJPEGImage");
    case GraphicFormat::Png: return QStringLiteral("TPNGObject");
    case GraphicFormat::Gif: return QStringLiteral("TGIFImage");
    case GraphicFormat::Metafile: return QStringLiteral("TMetafile");
    case GraphicFormat::Icon: return QStringLiteral("TIcon");
    }
    return {};
}

namespace {

// Picture data split into its graphic class and the saved form after the name; no data gives
// no class, an unknown name raises the class lookup's error.
struct SplitPictureData {
    const GraphicClass* graphicClass = nullptr;
    QString name;
    qsizetype nameLength = 0;
    QByteArrayView savedForm;
};

SplitPictureData splitPictureData(QByteArrayView data)
{
    SplitPictureData split;
    if (data.isEmpty())
        return split;
    // The first byte is the name length: a 7 followed by TBitmap gives that name, and the bytes
    // after it are the saved form.
    split.nameLength = static_cast<unsigned char>(data[0]);
    if (split.nameLength > data.size() - 1)
        brokenData();
    split.name = QString::fromLatin1(data.sliced(1, split.nameLength));
    split.savedForm = data.sliced(1 + split.nameLength);
    for (const GraphicClass& c : graphicClasses) {
        if (split.name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            split.graphicClass = &c;
            return split;
        }
    }
    stream_error::classNotFound(split.name);
}

}  // namespace

std::unique_ptr<TGraphic> readPictureData(QByteArrayView data)
{
    const SplitPictureData split = splitPictureData(data);
    if (!split.graphicClass)
        return nullptr;
    const QString& name = split.name;
    const QByteArrayView savedForm = split.savedForm;
    std::unique_ptr<TGraphic> graphic;
    // Bitmap and JPEG saved forms carry a length prefix that excludes itself, and metafiles one
    // that includes itself. For PNG, GIF and icon the saved form is the file itself.
    switch (split.graphicClass->format) {
    case GraphicFormat::Bitmap:
        graphic = BitmapGraphic::fromFile(prefixedFile(savedForm, false), name);
        break;
    case GraphicFormat::Jpeg:
        graphic = std::make_unique<TSafetyJPEGImage>(prefixedFile(savedForm, false).toByteArray(), name);
        break;
    case GraphicFormat::Metafile:
        graphic = std::make_unique<EncodedGraphic>(GraphicFormat::Metafile, prefixedFile(savedForm, true).toByteArray(), name);
        break;
    default:
        graphic = std::make_unique<EncodedGraphic>(split.graphicClass->format, savedForm.toByteArray(), name);
        break;
    }
    // The bytes as read stay with the graphic until editBitmap or replaceFile drops them.
    graphic->keepSavedForm(savedForm);
    return graphic;
}

namespace {

// The PNG file at the start of bytes runs to the end of its IEND chunk.
qsizetype pngFileLength(QByteArrayView bytes)
{
    // Skips the 8-byte signature. Each chunk is 12 bytes of length, type and CRC plus its data, so
    // a chunk with 13 data bytes advances 25.
    qsizetype at = 8;
    while (at + 12 <= bytes.size()) {
        const std::int64_t chunk = std::int64_t(12) + std::int64_t(qFromBigEndian<quint32>(bytes.data() + at));
        // A chunk running past the data, or a missing IEND, counts as broken data.
        if (chunk > bytes.size() - at)
            break;
        const bool end = std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0;
        at += qsizetype(chunk);
        if (end)
            return at;
    }
    brokenData();
}

}  // namespace

qsizetype pictureDataLength(QByteArrayView data)
{
    const SplitPictureData split = splitPictureData(data);
    if (!split.graphicClass)
        return 0;
    const qsizetype head = 1 + split.nameLength;
    // For prefixed formats the record is the 4-byte prefix plus the file. A self-counting metafile
    // length of 104 yields a 100-byte file, so the record is head + 104.
    switch (split.graphicClass->format) {
    case GraphicFormat::Bitmap:
    case GraphicFormat::Jpeg:
        return head + 4 + prefixedFile(split.savedForm, false).size();
    case GraphicFormat::Metafile:
        return head + 4 + prefixedFile(split.savedForm, true).size();
    case GraphicFormat::Png:
        return head + pngFileLength(split.savedForm);
    default:
        // GIF and icon carry no length, so they are taken to fill the rest of data.
        return data.size();
    }
}

QByteArray writePictureData(const TGraphic& graphic)
{
    // The Latin-1 name is cut to 63 bytes so its length fits the first byte.
    const QByteArray name = graphic.className().toLatin1().left(maxClassNameLength);
    QByteArray out;
    out.append(char(name.size()));
    out.append(name);
    out.append(graphic.savedForm());
    return out;
}

std::unique_ptr<TGraphic> graphicFromFile(QByteArrayView file, const QString& extension)
{
    const QString ext = extension.toLower();
    // The content's leading bytes are tried first; BMP or CBM data becomes a bitmap whatever the
    // extension.
    if (startsWith(file, "BM", 2) || isCbm(file))
        return BitmapGraphic::fromFile(file);
    GraphicFormat kind;
    // The extension only decides between metafile and icon, and only when no earlier signature
    // matched; the metafile test comes first. Anything unrecognised raises PictureDecodeError.
    if (startsWith(file, "\xFF\xD8", 2))
        kind = GraphicFormat::Jpeg;
    else if (startsWith(file, "\x89PNG", 4))
        kind = GraphicFormat::Png;
    else if (startsWith(file, "GIF8", 4))
        kind = GraphicFormat::Gif;
    else if (startsWith(file, "\xD7\xCD\xC6\x9A", 4) || (file.size() >= 44 && std::memcmp(file.data() + 40, " EMF", 4) == 0)
             || ext == QLatin1String(".wmf") || ext == QLatin1String(".emf"))
        kind = GraphicFormat::Metafile;
    else if (startsWith(file, "\0\0\1\0", 4) || ext == QLatin1String(".ico"))
        kind = GraphicFormat::Icon;
    else
        throw PictureDecodeError();
    // JPEG data gets the JPEG subclass, which can recompress it.
    if (kind == GraphicFormat::Jpeg)
        return std::make_unique<TSafetyJPEGImage>(file.toByteArray(), defaultClassName(kind));
    return std::make_unique<EncodedGraphic>(kind, file.toByteArray(), defaultClassName(kind));
}

}  // namespace poremi
