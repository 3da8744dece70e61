#pragma once
// A pack whose owner supplies the count and each picture through two events.

#include "imagelib/cached_image_pack.h"

namespace poremi {

class TCustomImagePack : public TCachedImagePack {
    POREMI_PERSISTENT(TCustomImagePack)
public:
    explicit TCustomImagePack(TComponent* owner = nullptr);
    ~TCustomImagePack() override { detachLoaders(); }

    // Published events.
    std::function<void(TCustomImagePack&, int& count)> OnGetCount;
    std::function<void(TCustomImagePack&, TPictureEx& picture, int index)> OnGetImage;

    int count() override;
    TRect imageRect(int index) override { return loadedImageRect(index); }
    void loadImage(TPictureEx& picture, int index) override;
    void notifyChanging() { changing(); }
};

}  // namespace poremi
