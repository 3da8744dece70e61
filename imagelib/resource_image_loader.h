#pragma once
// Fills the picture of the pack that owns it from a picture resource. Changing ResFile,
// ResType or ResName clears the picture's from-resource mark and, with AutoLoad on, loads at
// once; after a load the picture is marked as coming from the resource, so streams write the
// reference instead of the picture.

#include "document/stream/persistent.h"
#include "render/raster/picture_ex.h"

#include <functional>

namespace poremi {

class TResourceImageLoader : public TPersistent {
    POREMI_PERSISTENT(TResourceImageLoader)
public:
    explicit TResourceImageLoader(TPictureEx& picture);

    // Published, in this order.
    bool autoLoad() const { return autoLoad_; }
    void setAutoLoad(bool autoLoad) { autoLoad_ = autoLoad; }
    const QString& resFile() const { return resFile_; }
    void setResFile(const QString& file);
    // "RT_BITMAP", "RT_ICON", "CBM", "METAFILE", "JPEG" or "FreeImagePack".
    const QString& resType() const { return resType_; }
    void setResType(const QString& type);
    const QString& resName() const { return resName_; }
    void setResName(const QString& name);

    // An owner that reads a resource type itself answers true for it (the free pack does for
    // "FreeImagePack").
    std::function<bool(const QString& type, const QByteArray& bytes)> ownerReads;

    // Nothing happens while ResType or ResName is empty; a missing resource raises EResNotFound.
    void load();
    // Copies the three strings.
    void assign(const TPersistent& source) override;

private:
    void propertyChanged();

    TPictureEx& picture_;
    bool autoLoad_ = true;
    QString resFile_;
    QString resType_;
    QString resName_;
};

}  // namespace poremi
