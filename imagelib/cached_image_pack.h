#pragma once
// A pack that keeps its decoded pictures: a list of (index, picture) in least-recently-used
// order, most recent last, at most CacheLimit long (1 by default). The cache belongs to the
// interface thread; a loader thread calls loadImage directly.

#include "imagelib/image_pack.h"
#include "render/raster/picture_ex.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace poremi {

class TCachedImagePack : public TImagePack {
    POREMI_PERSISTENT(TCachedImagePack)
public:
    explicit TCachedImagePack(TComponent* owner = nullptr);

    // Empties picture; for a valid index shares the cached picture, loading it first when the
    // cache holds none (a failure caches the error picture, so it is not retried).
    void getImage(TPicture& picture, int index) override;

    virtual void clearCache();
    void clearAndNotify();
    // The cache slot of index: a hit becomes the most recent; a miss appends an empty picture
    // and drops the least recent ones beyond the limit.
    TPictureEx& cachePicture(int index);
    // Puts a ready picture into the slot of index (a viewer that made it elsewhere).
    void storePicture(const TPicture& picture, int index);
    // Loads image index into picture; may run on a loader thread, so it touches no cache.
    virtual void loadImage(TPictureEx& picture, int index) = 0;

    int cacheLimit() const { return cacheLimit_; }
    // 1 to 65535; drops the least recent entries beyond the new limit.
    void setCacheLimit(std::uint16_t limit);
    // The cached indices, least recent first.
    std::vector<int> cachedIndices() const;

private:
    struct Entry {
        int index;
        std::unique_ptr<TPictureEx> picture;
    };
    void trimTo(std::size_t limit);

    std::vector<Entry> entries_;
    int cacheLimit_ = 1;
};

}  // namespace poremi
