/*
 * Adds two source strings and two flags to the picture. A listener hooked to the notifier in the
 * constructor sets modified_ and clears fromResource_ on every announced change, so the ID
 * setters, loading and assign all mark the picture. Only asBitmap and asJpeg swap the graphic
 * quietly, and they leave both flags alone.
 */
#include "render/raster/picture_ex.h"

#include "document/stream/class_declaration.h"

namespace poremi {

const ClassInfo& TPictureEx::staticClassInfo()
{
    static const ClassInfo info = describeClass<TPictureEx, TPicture>("TPictureEx", [](auto& c) {
        c.string("ImageID", &TPictureEx::imageID, &TPictureEx::setImageID);
        c.string("StorageID", &TPictureEx::storageID, &TPictureEx::setStorageID);
    });
    return info;
}

TPictureEx::TPictureEx()
{
    notifier().addListener([this] {
        modified_ = true;
        fromResource_ = false;
    });
}

TSafetyBitmap& TPictureEx::asBitmap()
{
    if (!dynamic_cast<BitmapGraphic*>(editableGraphic()))
        replaceGraphicQuietly(std::make_unique<BitmapGraphic>());
    // The check above guarantees the graphic is a BitmapGraphic here, so the static cast holds.
    return static_cast<BitmapGraphic*>(editableGraphic())->editBitmap();
}

TSafetyJPEGImage& TPictureEx::asJpeg()
{
    if (!dynamic_cast<TSafetyJPEGImage*>(editableGraphic()))
        replaceGraphicQuietly(std::make_unique<TSafetyJPEGImage>());
    return *static_cast<TSafetyJPEGImage*>(editableGraphic());
}

void TPictureEx::setImageID(const QString& id)
{
    // An unchanged ID announces nothing, so the flags stay as they are.
    if (id == imageID_)
        return;
    imageID_ = id;
    notifier().changed();
}

void TPictureEx::setStorageID(const QString& id)
{
    if (id == storageID_)
        return;
    storageID_ = id;
    notifier().changed();
}

void TPictureEx::loadFromFile(const QString& path)
{
    ChangeBracket bracket(notifier());
    TPicture::loadFromFile(path);
    setImageID(path);
}

void TPictureEx::assign(const TPersistent& source)
{
    ChangeBracket bracket(notifier());
    TPicture::assign(source);
    // A plain TPicture source copies only the graphic, and the IDs are kept.
    if (const auto* other = dynamic_cast<const TPictureEx*>(&source)) {
        setImageID(other->imageID_);
        setStorageID(other->storageID_);
    }
}

}  // namespace poremi
