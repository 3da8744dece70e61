/*
 * Writes untrusted bytes to a temporary folder and reads them back as the program would. Bytes
 * that start with the compound-file signature are read as a thumbnail cache, and any others as the
 * picture resource file. readCache lists every stream path, reads and decodes each in a read-only
 * cache, then reopens it writable, reads again and evicts everything. readResources points
 * resource lookup at the folder and loads matrix and free packs for each name and type, catching
 * Exception around each step.
 */
#include "fuzz/support/untrusted_images.h"

#include "base/error.h"
#include "imagelib/cut_image_packs.h"
#include "imagelib/image_cache.h"
#include "imagelib/resource_file.h"
#include "platform/cfb/storage.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <vector>

namespace poremi::test {
namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write also fails, so a truncated file is never read.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The "\"-separated paths of every stream; a work list, for deeply nested files.
QStringList streamPaths(const QString& fileName)
{
    QStringList paths;
    // A stack is used instead of recursion, so the nesting depth of storages does not deepen the
    // call stack; the paths come out in last-in, first-out order, not sorted.
    std::vector<std::pair<QString, std::shared_ptr<cfb::Storage>>> pending{
        {QString(), cfb::Storage::openFile(fileName, cfb::kReadExclusive)}};
    while (!pending.empty()) {
        auto [prefix, storage] = pending.back();
        pending.pop_back();
        for (const cfb::ElementInfo& e : storage->elements()) {
            // A storage adds its name and a backslash to the prefix; e.g. stream b inside storage
            // a is listed as a\b.
            if (e.type == cfb::ElementType::Storage)
                pending.emplace_back(prefix + e.name + QLatin1Char('\\'), storage->openStorage(e.name, cfb::kReadExclusive));
            else
                paths.append(prefix + e.name);
        }
    }
    return paths;
}

int readCache(const QString& fileName)
{
    QStringList paths;
    try {
        // If listing fails, paths stay empty and the cache is still opened, with no records to
        // read.
        paths = streamPaths(fileName);
    } catch (const Exception&) {
    }
    int read = 0;
    {
        TImageCacheStorage cache;
        try {
            cache.open(fileName, true);
        } catch (const Exception&) {
            return 0;
        }
        for (const QString& path : paths) {
            TImageCacheItem item;
            try {
                if (cache.read(path, item)) {
                    // The currency check and the decode are run only to exercise the reader; their
                    // results are unused.
                    TImageCacheStorage::isCurrent(item, path);
                    item.picture().image();
                    ++read;
                }
            } catch (const Exception&) {
            }
        }
    }
    // The writable cache: records failing to read are deleted, then everything is evicted.
    TImageCacheStorage cache;
    try {
        cache.open(fileName, false);
        for (const QString& path : paths) {
            TImageCacheItem item;
            try {
                cache.read(path, item);
            } catch (const Exception&) {
            }
        }
        cache.setLimit(0);
        cache.close();
    } catch (const Exception&) {
    }
    return read;
}

int readResources(const QString& folder)
{
    int loaded = 0;
    const QStringList names{QStringLiteral("A"), QStringLiteral("#1"), QStringLiteral("#2")};
    const QStringList types{QStringLiteral("RT_BITMAP"), QStringLiteral("CBM"), QStringLiteral("RT_ICON"),
                            QStringLiteral("METAFILE"), QStringLiteral("JPEG")};
    setResourceFolder(folder);
    for (const QString& name : names) {
        for (const QString& type : types) {
            try {
                TMatrixImagePack pack;
                pack.setCountCol(2);
                pack.imageLoader().setResName(name);
                pack.imageLoader().setResType(type);
                TPicture cell;
                pack.getImageSafe(cell, 1);
                ++loaded;
            } catch (const Exception&) {
            }
        }
        try {
            TFreeImagePack pack;
            pack.imageLoader().setResName(name);
            pack.imageLoader().setResType(QStringLiteral("FreeImagePack"));
            TPicture piece;
            // At most four pieces are cut, which bounds the work for resources that declare many.
            for (int i = 0; i < std::min(pack.count(), 4); ++i)
                pack.getImageSafe(piece, i);
            ++loaded;
        } catch (const Exception&) {
        }
    }
    // The resource folder is a global setting, so it is cleared before the temporary folder is
    // removed.
    setResourceFolder(QString());
    return loaded;
}

}  // namespace

int readUntrustedImageFile(const QByteArray& bytes)
{
    QTemporaryDir folder;
    // The eight-byte compound-file signature selects the cache reader.
    if (bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        const QString path = folder.filePath(QStringLiteral("ImageCache.ic"));
        return writeFile(path, bytes) ? readCache(path) : 0;
    }
    return writeFile(folder.filePath(defaultResourceFileName), bytes) ? readResources(folder.path()) : 0;
}

}  // namespace poremi::test
