/*
 * Shows a source pack's pictures in one of two stacked views: an icon list over the thumbnail pack
 * thumbnails_, and a sortable report of the files. thumbnails_ takes its count from the source.
 * For a picture it lacks, it asks the loader for that index and hands back the waiting picture.
 * Finished results come back through takeThumbnail, called from the loader's callback or the idle
 * timer, and are fitted to the thumbnail size and stored in that index's slot. Messages from the
 * source either reset the loader, or clear the thumbnails and reload both models, or drop the
 * source.
 */
#include "imagelib/browser/image_browser.h"

#include "imagelib/browser/browser_models.h"
#include "imagelib/browser/thumbnail_delegate.h"
#include "imagelib/text_graphic.h"
#include "imagelib/thumbnail.h"

#include <QtCore/QSortFilterProxyModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListView>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace poremi {

namespace {

// Thumbnail budget in bytes. setThumbnailSize divides it by S × S × 3, so size 150 gives 10485760
// / 67500 = 155 cached thumbnails.
constexpr int kCacheBytes = 10485760;
constexpr int kIdleMs = 250;

// The picture shown until a thumbnail arrives, one for the application.
const TGraphic& waitingGraphic()
{
    // Built once on first use; each request still gets its own copy, fitted to the current size
    // through fitted.
    static const std::unique_ptr<TGraphic> graphic = makeTextGraphic({QStringLiteral("プレビュー作成中...")}, 0x000000);
    return *graphic;
}

std::unique_ptr<TGraphic> fitted(const TGraphic& graphic, int box)
{
    return std::make_unique<BitmapGraphic>(TSafetyBitmap(makeThumbnail(graphic, box)));
}

}  // namespace

TfrmImageBrowser::TfrmImageBrowser(QWidget* parent)
    : QWidget(parent), sourceWatch_([this](MessageSender, const Guid& message) { sourceMessage(message); })
{
    thumbnails_.OnGetCount = [this](TCustomImagePack&, int& count) { count = source_ ? source_->count() : 0; };
    // A miss queues index on the loader and gives the waiting picture meanwhile.
    thumbnails_.OnGetImage = [this](TCustomImagePack&, TPictureEx& picture, int index) {
        if (loader_)
            loader_->request(index);
        picture.setGraphic(fitted(waitingGraphic(), thumbnailSize_));
    };
    iconModel_ = new ThumbnailListModel(thumbnails_, this);
    reportModel_ = new FileReportModel(this);
    reportOrder_ = new QSortFilterProxyModel(this);
    reportOrder_->setSourceModel(reportModel_);
    reportOrder_->setSortCaseSensitivity(Qt::CaseInsensitive);

    auto* delegate = new ThumbnailDelegate(this);
    iconView_ = new QListView(this);
    iconView_->setObjectName(QStringLiteral("IconView"));
    iconView_->setViewMode(QListView::IconMode);
    iconView_->setResizeMode(QListView::Adjust);
    iconView_->setMovement(QListView::Static);
    iconView_->setUniformItemSizes(true);
    iconView_->setItemDelegate(delegate);
    iconView_->setModel(iconModel_);

    reportView_ = new QTreeView(this);
    reportView_->setObjectName(QStringLiteral("ReportView"));
    reportView_->setRootIsDecorated(false);
    reportView_->setUniformRowHeights(true);
    reportView_->setModel(reportOrder_);
    // No sort column at first, so when sorting is enabled the rows keep the source's order until a
    // header is clicked.
    reportView_->header()->setSortIndicator(-1, Qt::AscendingOrder);
    reportView_->setSortingEnabled(true);

    views_ = new QStackedWidget(this);
    views_->addWidget(iconView_);
    views_->addWidget(reportView_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(views_);

    // Both views report source indices; sourceIndexOf undoes the report's sorting.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(iconView_), static_cast<QAbstractItemView*>(reportView_)}) {
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { emit activated(sourceIndexOf(i)); });
        connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { emit clicked(sourceIndexOf(i)); });
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& i) { emit currentChanged(i.isValid() ? sourceIndexOf(i) : -1); });
    }
    // Idle processing keeps going even when no result announces itself.
    idle_.setInterval(kIdleMs);
    // Every 250 ms this takes at most one finished thumbnail; while the browser is hidden, it also
    // empties the thumbnail cache on each tick.
    connect(&idle_, &QTimer::timeout, this, [this] {
        if (!isVisible())
            thumbnails_.clearCache();
        takeThumbnail();
    });
    idle_.start();
    // Applies the default size now that the delegate and views exist: cache limit, delegate size
    // and icon size.
    setThumbnailSize(thumbnailSize_);
}

TfrmImageBrowser::~TfrmImageBrowser()
{
    // The loader goes before any member is destroyed, since its callback enters takeThumbnail.
    loader_.reset();
}

void TfrmImageBrowser::setSourcePack(TImagePack* pack)
{
    // The old loader was made on the old source, so it goes before source_ changes; a new one is
    // made only for a non-null pack.
    loader_.reset();
    if (source_)
        sourceWatch_.stopListening(source_->broadcaster());
    source_ = pack;
    thumbnails_.clearCache();
    if (source_) {
        sourceWatch_.listenTo(source_->broadcaster());
        loader_ = std::make_unique<TImageLoadThread>(*source_, this, [this] { takeThumbnail(); });
    }
    iconModel_->setSource(source_);
    reportModel_->setSource(source_);
}

void TfrmImageBrowser::setThumbnailSize(int size)
{
    // Sizes below 16 become 16. For example, 70 gives a cache of 10485760 / 14700 = 713
    // thumbnails; the clamp keeps the limit within 1 to 65535.
    thumbnailSize_ = std::max(16, size);
    resetLoader();
    thumbnails_.clearAndNotify();
    thumbnails_.setCacheLimit(std::uint16_t(std::clamp(kCacheBytes / (thumbnailSize_ * thumbnailSize_ * 3), 1, 65535)));
    // The cast holds because the constructor installed a ThumbnailDelegate.
    static_cast<ThumbnailDelegate*>(iconView_->itemDelegate())->setThumbnailSize(thumbnailSize_);
    iconView_->setIconSize(QSize(thumbnailSize_, thumbnailSize_));
    iconModel_->reload();
}

TfrmImageBrowser::ViewStyle TfrmImageBrowser::viewStyle() const
{
    return views_->currentWidget() == reportView_ ? ViewStyle::Report : ViewStyle::Icon;
}

void TfrmImageBrowser::setViewStyle(ViewStyle style)
{
    views_->setCurrentWidget(style == ViewStyle::Report ? static_cast<QWidget*>(reportView_) : iconView_);
}

bool TfrmImageBrowser::takeThumbnail()
{
    if (!loader_)
        return false;
    TPicture picture;
    const int index = loader_->takeResult(picture);
    if (index < 0)
        return false;
    if (picture.graphic()) {
        try {
            // The source's transparency is left out: thumbnails sit on white.
            picture.setGraphic(fitted(*picture.graphic(), thumbnailSize_));
        } catch (const std::exception&) {
            // A picture that cannot be fitted puts the error picture in its slot instead.
            setErrorPicture(picture);
        }
    }
    // The result replaces the waiting picture of index, then that row is repainted.
    thumbnails_.storePicture(picture, index);
    iconModel_->thumbnailChanged(index);
    emit thumbnailArrived(index);
    return true;
}

void TfrmImageBrowser::sourceMessage(const Guid& message)
{
    // Before a change, only the loader is reset; after it, the thumbnails are also dropped and
    // both models reloaded. On destruction, source_ is cleared without stopListening and the
    // models forget it.
    if (message == msgImagePackChanging) {
        resetLoader();
    } else if (message == msgImagePackChanged) {
        resetLoader();
        thumbnails_.clearAndNotify();
        iconModel_->reload();
        reportModel_->reload();
    } else if (message == msgImagePackDestroying || message == msgDestroying) {
        loader_.reset();
        source_ = nullptr;
        thumbnails_.clearCache();
        iconModel_->setSource(nullptr);
        reportModel_->setSource(nullptr);
    }
}

void TfrmImageBrowser::resetLoader()
{
    if (loader_)
        loader_->reset();
}

int TfrmImageBrowser::sourceIndexOf(const QModelIndex& index) const
{
    // Report indices pass through the sorting proxy; icon rows are source indices already.
    if (index.model() == reportOrder_)
        return reportOrder_->mapToSource(index).row();
    return index.row();
}

}  // namespace poremi
