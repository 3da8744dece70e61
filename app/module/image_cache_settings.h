#pragma once
// The application's thumbnail cache: opened at start, sized from the settings CacheEnabl and
// CacheLimit (MB, 0 meaning no limit; a disabled cache has the limit 0, so nothing is added).

#include "imagelib/image_cache.h"

namespace poremi {

// The limit the settings give, in MiB.
int configuredCacheLimit();
// Opens the file and applies the settings. The cache never stops the start: a damaged file is
// set aside and a new one started; a file that cannot be made leaves the cache closed, and the
// pictures are then made each time.
void openImageCacheAtStart(TImageCacheStorage& cache, const QString& fileName);
void applyCacheSettings(TImageCacheStorage& cache);

}  // namespace poremi
