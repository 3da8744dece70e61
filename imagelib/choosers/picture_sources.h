#pragma once
// What the picture choosers need of the application, handed in by it: the loader with the
// size limit, where the galleries' data lie, the picture extensions, the thumbnail cache and
// the history of picture folders.

#include "imagelib/picture_loader.h"

#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace poremi {

class TImageCacheStorage;

// The most-recent-first list of picture folders ("$(UserImageHistory)").
class FolderHistory {
public:
    virtual ~FolderHistory() = default;
    virtual QStringList items() = 0;
    // Moves folder to the top.
    virtual void add(const QString& folder) = 0;
    virtual void clear() = 0;
};

struct PictureSources {
    PictureLoader loader;
    // The native folder of a data path ("Data\Illust\Music"); empty when it is nowhere. Never
    // asks the user.
    std::function<QString(const QString& relativePath)> locateDataFolder;
    // What the warning of a missing gallery says after its first line: which folder is missing
    // and what provides it.
    std::function<QString(const QString& relativePath, const QString& displayName)> missingDataText;
    // The extensions the background galleries accept (".bmp;.jpg;…").
    QString pictureExtensions;
    // Thumbnails are kept here when given.
    TImageCacheStorage* thumbnailCache = nullptr;
    // The picture-file browser's folders; none: no history is kept.
    std::shared_ptr<FolderHistory> folderHistory;
    // One picture from a scanner (the acquisition window); none when cancelled. Without it the
    // choosers offer no scanner.
    std::function<std::optional<QImage>(QWidget* parent)> acquireScan;
};

}  // namespace poremi
