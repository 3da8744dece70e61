#pragma once
// The thumbnail browser: the pictures of a source pack as thumbnails (icon view) or as a
// report of the files (名前, サイズ, 種類, 更新日時). Thumbnails come from a background loader;
// until one arrives its place shows "プレビュー作成中...". The browser keeps at most about
// 10 MiB of thumbnails of its own size.

#include "document/model/change_channel.h"
#include "imagelib/custom_image_pack.h"
#include "imagelib/image_load_thread.h"

#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <memory>

class QListView;
class QSortFilterProxyModel;
class QStackedWidget;
class QTreeView;

namespace poremi {

class ThumbnailListModel;
class FileReportModel;

class TfrmImageBrowser : public QWidget {
    Q_OBJECT
public:
    enum class ViewStyle { Icon, Report };

    explicit TfrmImageBrowser(QWidget* parent = nullptr);
    ~TfrmImageBrowser() override;

    // The pack whose pictures are shown (not owned; file packs also give the report's files).
    void setSourcePack(TImagePack* pack);
    TImagePack* sourcePack() const { return source_; }

    int thumbnailSize() const { return thumbnailSize_; }
    // S × S thumbnails (150 by default): the cache holds 10,485,760 div (S × S × 3) of them.
    void setThumbnailSize(int size);
    ViewStyle viewStyle() const;
    void setViewStyle(ViewStyle style);

    QListView* iconView() const { return iconView_; }
    QTreeView* reportView() const { return reportView_; }
    // The browser's own pack of thumbnails.
    TCustomImagePack& thumbnails() { return thumbnails_; }
    // Takes one finished thumbnail from the loader; false when none was waiting.
    bool takeThumbnail();

signals:
    // Double-click and click on the picture of this index of the source pack.
    void activated(int index);
    void clicked(int index);
    // The current picture of the view shown changed (-1: none, as after a reload).
    void currentChanged(int index);
    // A thumbnail took the place of the waiting picture.
    void thumbnailArrived(int index);

private:
    void sourceMessage(const Guid& message);
    void resetLoader();
    int sourceIndexOf(const QModelIndex& index) const;

    TImagePack* source_ = nullptr;
    TCustomImagePack thumbnails_;
    std::unique_ptr<TImageLoadThread> loader_;
    TListener sourceWatch_;
    int thumbnailSize_ = 150;
    QTimer idle_;
    ThumbnailListModel* iconModel_;
    FileReportModel* reportModel_;
    QSortFilterProxyModel* reportOrder_;
    QStackedWidget* views_;
    QListView* iconView_;
    QTreeView* reportView_;
};

}  // namespace poremi
