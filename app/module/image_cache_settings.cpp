/*
 * Turns the cache settings into a size limit and applies it to the thumbnail cache, catching and
 * logging each std::exception so that neither opening nor trimming stops the program.
 */
#include "app/module/image_cache_settings.h"

#include "core/settings.h"

#include <QtCore/QDebug>

#include <climits>

namespace poremi {

int configuredCacheLimit()
{
    // Disabled gives 0 whatever CacheLimit says; enabled with 0 gives INT_MAX; enabled with 50
    // gives 50.
    if (!setting::read(setting::CacheEnabl))
        return 0;
    const int limit = setting::read(setting::CacheLimit);
    return limit == 0 ? INT_MAX : limit;
}

void openImageCacheAtStart(TImageCacheStorage& cache, const QString& fileName)
{
    try {
        // A non-empty result names where a file that would not open was moved; the cache continues
        // with a new file and still gets its limit.
        const QString setAside = cache.open(fileName, false);
        if (!setAside.isEmpty())
            qWarning().noquote() << "the thumbnail cache did not open and was set aside as" << setAside;
        // Reached only when open() did not throw.
        applyCacheSettings(cache);
    } catch (const std::exception& error) {
        qWarning().noquote() << "the thumbnail cache is not used:" << error.what();
    }
}

void applyCacheSettings(TImageCacheStorage& cache)
{
    try {
        cache.setLimit(configuredCacheLimit());
    } catch (const std::exception& error) {
        // A limit that cannot be enforced now is enforced the next time.
        qWarning().noquote() << "the thumbnail cache could not be trimmed:" << error.what();
    }
}

}  // namespace poremi
