/*
 * An image pack whose count and images come from its OnGetCount and OnGetImage handlers,
 * registered for streaming with CacheLimit defaulting to 1.
 */
#include "imagelib/custom_image_pack.h"

#include "document/stream/class_declaration.h"

namespace poremi {

const ClassInfo& TCustomImagePack::staticClassInfo()
{
    static const ClassInfo info = describeClass<TCustomImagePack, TCachedImagePack>("TCustomImagePack", [](auto& c) {
        c.integer("CacheLimit", &TCustomImagePack::cacheLimit, &TCustomImagePack::setCacheLimit).defaultValue(1);
        c.event("OnGetCount");
        c.event("OnGetImage");
    });
    return info;
}

TCustomImagePack::TCustomImagePack(TComponent* owner) : TCachedImagePack(owner) {}

int TCustomImagePack::count()
{
    int n = 0;
    if (OnGetCount)
        OnGetCount(*this, n);
    return n;
}

void TCustomImagePack::loadImage(TPictureEx& picture, int index)
{
    if (OnGetImage)
        OnGetImage(*this, picture, index);
}

}  // namespace poremi
