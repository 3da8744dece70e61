/*
 * Fills a picture with a file's thumbnail from the first source that holds a current one: the
 * folder's preview store, then the cache. Failing both, it makes a thumbnail from the file and
 * writes it back when a cache is present. takeCurrent checks a record's stamp against the file
 * before using it.
 */
#include "imagelib/thumbnail_provider.h"

#include "base/native_path.h"
#include "imagelib/thumbnail.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace poremi {

namespace {

// A record is used only when its picture is current and decodes.
bool takeCurrent(TImageCacheItem& item, const QString& path, TPictureEx& picture)
{
    if (!TImageCacheStorage::isCurrent(item, path))
        return false;
    // The picture is decoded before it is assigned, so a record that does not decode fails here.
    item.picture().image();
    picture.assign(item.picture());
    return true;
}

bool fromFolderPreview(const QString& path, TPictureEx& picture)
{
    const QFileInfo info(path);
    const QString previewFile = info.dir().filePath(folderPreviewFileName);
    if (!QFileInfo::exists(previewFile))
        return false;
    try {
        TImageCacheStorage preview;
        preview.open(previewFile, true);
        TImageCacheItem item;
        return preview.read(info.fileName(), item) && takeCurrent(item, path, picture);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void ThumbnailProvider::load(const QString& file, TPictureEx& picture)
{
    const QString path = QFileInfo(toNativePath(file)).absoluteFilePath();
    // The picture is cleared first, so a path that throws leaves it empty.
    picture.clear();
    if (fromFolderPreview(path, picture))
        return;
    if (!cache_) {
        picture.setGraphic(EncodedGraphic::jpegFromImage(makeThumbnailOfFile(path, cacheThumbnailBox)));
        return;
    }
    TImageCacheItem item;
    try {
        if (cache_->read(path, item) && takeCurrent(item, path, picture))
            return;
    } catch (const std::exception&) {
        // The damaged record is gone; the thumbnail is made anew below.
    }
    const QImage thumbnail = makeThumbnailOfFile(path, cacheThumbnailBox);
    // The item is stamped with the file's current state, so takeCurrent accepts it until the file
    // changes.
    TImageCacheStorage::stamp(item, path);
    item.picture().setGraphic(EncodedGraphic::jpegFromImage(thumbnail));
    cache_->write(path, item);
    picture.assign(item.picture());
}

}  // namespace poremi
