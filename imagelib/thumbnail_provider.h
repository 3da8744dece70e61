#pragma once
// The file loader of the picture browsers: a picture file's 200-pixel thumbnail, from the
// folder's own "Preview.ic" when that holds a current one, else from the thumbnail cache, else
// made from the file and written to the cache. Runs on a loader thread.

#include "imagelib/image_cache.h"

namespace poremi {

inline const QString folderPreviewFileName = QStringLiteral("Preview.ic");

class ThumbnailProvider {
public:
    // The cache belongs to the application and outlives the provider.
    explicit ThumbnailProvider(TImageCacheStorage& cache) : cache_(&cache) {}
    // Without a cache: from the folder's "Preview.ic", else made from the file every time.
    ThumbnailProvider() = default;

    // Fills picture with the thumbnail of file (a native or "\" path); a file that does not
    // load raises its error.
    void load(const QString& file, TPictureEx& picture);

private:
    TImageCacheStorage* cache_ = nullptr;
};

}  // namespace poremi
