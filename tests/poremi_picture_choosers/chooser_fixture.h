#pragma once
// A data root with small galleries, and the picture sources of the choosers over it.

#include "imagelib/choosers/picture_sources.h"

#include <QtCore/QStringList>

namespace poremi {
class GalleryPage;
}

namespace poremi::test {

// Makes the picture at index the current one of the page's thumbnails (-1: none).
void selectPicture(GalleryPage& page, int index);

// Remembers the folders it is given, newest first.
class ListFolderHistory : public FolderHistory {
public:
    QStringList items() override { return folders; }
    void add(const QString& folder) override;
    void clear() override { folders.clear(); }
    QStringList folders;
};

class ChooserData {
public:
    // A fresh data root below the test's private folder.
    explicit ChooserData(const QString& name);

    const QString& root() const { return root_; }
    // Writes a PNG of the size in the data path's folder ("Data\Illust\Music") and answers it.
    QString addPicture(const QString& relativeFolder, const QString& name, QSize size = {60, 40}, QColor colour = Qt::red);
    // Writes a file of bytes below the root (data path with "\").
    QString addFile(const QString& relativePath, const QByteArray& bytes);

    PictureSources sources;
    std::shared_ptr<ListFolderHistory> historyList = std::make_shared<ListFolderHistory>();
    ListFolderHistory& history = *historyList;

private:
    QString root_;
};

}  // namespace poremi::test
