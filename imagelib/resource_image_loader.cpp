/*
 * Loads a picture from a named resource into the TPictureEx the loader was built with, and
 * registers its four persistent properties for streaming. The ResFile, ResType and ResName setters
 * all go through propertyChanged, which clears the picture's from-resource mark and, with AutoLoad
 * on, calls load at once. load reads the bytes through TResStream and offers them to the
 * ownerReads callback first. Otherwise it picks a graphic by the case-insensitive type name, first
 * wrapping bitmap and icon resources in the file header their readers expect. Only a finished load
 * marks the picture as coming from the resource.
 */
#include "imagelib/resource_image_loader.h"

#include "document/stream/class_declaration.h"
#include "document/stream/stream_error.h"
#include "imagelib/resource_file.h"
#include "render/raster/cbm.h"

namespace poremi {

const ClassInfo& TResourceImageLoader::staticClassInfo()
{
    // The properties are registered in the order the header publishes them, and AutoLoad's default
    // of true matches the initializer of autoLoad_.
    static const ClassInfo info = describeClass<TResourceImageLoader, TPersistent>("TResourceImageLoader", [](auto& c) {
        c.boolean("AutoLoad", &TResourceImageLoader::autoLoad, &TResourceImageLoader::setAutoLoad).defaultValue(true);
        c.string("ResFile", &TResourceImageLoader::resFile, &TResourceImageLoader::setResFile);
        c.string("ResType", &TResourceImageLoader::resType, &TResourceImageLoader::setResType);
        c.string("ResName", &TResourceImageLoader::resName, &TResourceImageLoader::setResName);
    });
    return info;
}

TResourceImageLoader::TResourceImageLoader(TPictureEx& picture) : picture_(picture) {}

void TResourceImageLoader::setResFile(const QString& file)
{
    resFile_ = file;
    propertyChanged();
}

void TResourceImageLoader::setResType(const QString& type)
{
    resType_ = type;
    propertyChanged();
}

void TResourceImageLoader::setResName(const QString& name)
{
    resName_ = name;
    propertyChanged();
}

void TResourceImageLoader::propertyChanged()
{
    // The mark is dropped before loading, so an early return or a thrown EResNotFound does not
    // leave the picture claiming a resource it no longer shows.
    picture_.setFromResource(false);
    // With AutoLoad off the new reference is only stored, and load must be called later to fill
    // the picture.
    if (autoLoad_)
        load();
}

namespace {

bool isType(const QString& type, const char* name)
{
    // Case-insensitive, so "rt_bitmap" and "RT_BITMAP" choose the same branch.
    return type.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A bitmap resource lacks the file header; the reader takes the pixel offset from the
// information header, so "BM" and zeros suffice.
QByteArray bitmapFile(const QByteArray& resource)
{
    // Data that isCbm accepts is passed on unchanged; only other data gets the header in front.
    if (isCbm(resource))
        return resource;
    // 14 bytes is the size of the bitmap file header; everything after the two signature bytes
    // stays zero.
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    return file + resource;
}

// An icon resource is one image of an icon file without the file's directory; a directory of
// one entry in front makes it a file again (a PNG image keeps its own signature).
QByteArray iconFile(const QByteArray& resource)
{
    // 22 bytes holds a 6-byte directory header (reserved, type, count) plus one 16-byte entry,
    // with every field little-endian.
    QByteArray file(22, '\0');
    file[2] = 1;  // type: icon
    file[4] = 1;  // one image
    // For a bitmap image, the entry is filled from the image's own information header: width at
    // bytes 4–5, height at 8–9 and bit count at byte 14. A PNG image, or data under 16 bytes,
    // leaves those entry fields zero.
    if (resource.size() >= 16 && !resource.startsWith("\x89PNG")) {
        const auto byteAt = [&](int i) { return static_cast<unsigned char>(resource[i]); };
        const int width = byteAt(4) | byteAt(5) << 8;
        const int height = (byteAt(8) | byteAt(9) << 8) / 2;  // colour and mask rows
        // The entry holds one byte per side, and 0 stands for 256 or more.
        file[6] = char(width < 256 ? width : 0);
        file[7] = char(height < 256 ? height : 0);
        file[10] = 1;  // planes
        file[12] = char(byteAt(14));  // bits per pixel
    }
    // The image's byte count goes into entry bytes 14–17, low byte first; for example, 1128 bytes
    // is written as 0x68, 0x04, 0, 0.
    const auto size = quint32(resource.size());
    for (int i = 0; i < 4; ++i) {
        file[14 + i] = char((size >> (8 * i)) & 0xFF);
    }
    // The image starts right after the 22-byte directory.
    file[18] = 22;
    return file + resource;
}

}  // namespace

void TResourceImageLoader::load()
{
    // Without both a type and a name there is nothing to look up, and the picture and its mark
    // stay as they are.
    if (resType_.isEmpty() || resName_.isEmpty())
        return;
    const TResStream stream(resFile_, resType_, resName_);
    // The owner's callback is tried first. Only when it is unset or answers false does the type
    // choose a built-in reader, and an unknown type raises EResNotFound.
    if (!(ownerReads && ownerReads(resType_, stream.bytes()))) {
        if (isType(resType_, "RT_BITMAP") || isType(resType_, "CBM"))
            picture_.setGraphic(BitmapGraphic::fromFile(bitmapFile(stream.bytes())));
        else if (isType(resType_, "RT_ICON"))
            picture_.setGraphic(std::make_unique<EncodedGraphic>(GraphicFormat::Icon, iconFile(stream.bytes()), defaultClassName(GraphicFormat::Icon)));
        else if (isType(resType_, "METAFILE"))
            picture_.setGraphic(std::make_unique<EncodedGraphic>(GraphicFormat::Metafile, stream.bytes(), defaultClassName(GraphicFormat::Metafile)));
        else if (isType(resType_, "JPEG"))
            picture_.setGraphic(std::make_unique<TSafetyJPEGImage>(stream.bytes(), QStringLiteral("TSafetyJPEGImage")));
        else
            throw EResNotFound(resName_);
    }
    // This is reached only after a graphic was set or the owner accepted the bytes.
    picture_.setFromResource(true);
}

void TResourceImageLoader::assign(const TPersistent& source)
{
    // Only another TResourceImageLoader can be assigned; any other source is reported through
    // stream_error::invalidCast.
    const auto* other = dynamic_cast<const TResourceImageLoader*>(&source);
    if (!other)
        stream_error::invalidCast();
    // The strings go straight into the fields and no setter runs, so the mark is not cleared, no
    // automatic load happens, and AutoLoad keeps its own value.
    resFile_ = other->resFile_;
    resType_ = other->resType_;
    resName_ = other->resName_;
}

}  // namespace poremi
