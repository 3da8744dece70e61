/*
 * Provides the Qt item models of a picture browser. ThumbnailListModel shows each item of a source
 * pack with its caption and a picture from a separate thumbnail pack. FileReportModel keeps one
 * row per item with name, size in kilobytes, type and modification time. Both hold the source pack
 * through a pointer set by setSource, which resets the model. Only file-backed packs give file
 * names; items of other packs get numbered captions.
 */
#include "imagelib/browser/browser_models.h"

#include "imagelib/file_image_pack.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtGui/QPixmap>
#include <QtWidgets/QFileIconProvider>

#include <cmath>

namespace poremi {

QString packFileName(TImagePack* pack, int index)
{
    // Packs that are not file-backed, and indexes out of range, give an empty name.
    auto* files = dynamic_cast<TFileImagePackBase*>(pack);
    if (!files || index < 0 || index >= files->count())
        return {};
    return files->fileNames().at(index);
}

QString itemCaption(TImagePack* pack, int index)
{
    const QString file = packFileName(pack, index);
    // Index 0 is captioned No.1.
    return file.isEmpty() ? QStringLiteral("No.%1").arg(index + 1) : QFileInfo(file).fileName();
}

QString kilobyteText(qint64 bytes)
{
    // Rounded to whole kilobytes; e.g. 1536000 bytes is 1500, shown as 1,500KB.
    QString digits = QString::number(std::llround(double(bytes) / 1024.0));
    // Commas go in every three digits, working from the right, so positions still to be used are
    // not shifted by earlier inserts.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits + QStringLiteral("KB");
}

// ---- thumbnails ----

ThumbnailListModel::ThumbnailListModel(TCustomImagePack& thumbnails, QObject* parent)
    : QAbstractListModel(parent), thumbnails_(thumbnails)
{
}

void ThumbnailListModel::setSource(TImagePack* source)
{
    source_ = source;
    reload();
}

void ThumbnailListModel::reload()
{
    // A reset with nothing in between makes views ask again for every row of the current source.
    beginResetModel();
    endResetModel();
}

void ThumbnailListModel::thumbnailChanged(int index)
{
    const QModelIndex at = this->index(index);
    // Only the picture role is reported changed, so captions are not asked for again.
    emit dataChanged(at, at, {Qt::DecorationRole});
}

int ThumbnailListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !source_ ? 0 : source_->count();
}

QVariant ThumbnailListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !source_)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return itemCaption(source_, index.row());
    if (role == Qt::DecorationRole) {
        TPicture picture;
        // The thumbnail is looked up by the source's row number, so both packs must list their
        // items in the same order.
        thumbnails_.getImageSafe(picture, index.row());
        return QPixmap::fromImage(picture.image());
    }
    return {};
}

// ---- report ----

void FileReportModel::setSource(TImagePack* source)
{
    source_ = source;
    reload();
}

void FileReportModel::reload()
{
    beginResetModel();
    rows_.clear();
    // Rows are built only here, and data serves the stored rows, so file changes show only after
    // another reload.
    const int count = source_ ? source_->count() : 0;
    for (int i = 0; i < count; ++i) {
        const QString file = packFileName(source_, i);
        const QFileInfo info(file);
        Row row;
        row.name = itemCaption(source_, i);
        if (!file.isEmpty()) {
            const FileType& type = typeOf(file);
            row.type = type.name;
            row.icon = type.icon;
            // Folders get no size.
            if (!info.isDir())
                row.size = kilobyteText(info.size());
            const QDateTime modified = info.lastModified();
            if (modified.isValid())
                row.modified = modified.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
        }
        rows_.push_back(std::move(row));
    }
    endResetModel();
}

const FileReportModel::FileType& FileReportModel::typeOf(const QString& file)
{
    // Type name and icon are cached per upper-case extension, so a.PNG and b.png share one entry;
    // the MIME type is matched from the name alone.
    const QString extension = QFileInfo(file).suffix().toUpper();
    auto known = types_.find(extension);
    if (known != types_.end())
        return *known;
    static const QMimeDatabase mimeTypes;
    const QMimeType mime = mimeTypes.mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
    // Without an icon theme the style's own file icon stands in.
    if (icon.isNull())
        icon = QFileIconProvider().icon(QFileInfo(file));
    FileType type{mime.comment(), icon};
    // Returns a reference into types_, which reload copies into the row before the next insert.
    return *types_.insert(extension, type);
}

int FileReportModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int FileReportModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant FileReportModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The row is not checked; views ask only for rows below rowCount.
    const Row& row = rows_[std::size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return row.name;
        case 1: return row.size;
        case 2: return row.type;
        default: return row.modified;
        }
    }
    if (role == Qt::DecorationRole && index.column() == 0)
        return row.icon;
    if (role == Qt::TextAlignmentRole && index.column() == 1)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant FileReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The captions follow data's columns: name, size, type, modified.
    static const QString captions[] = {QStringLiteral("名前"), QStringLiteral("サイズ"), QStringLiteral("種類"),
                                       QStringLiteral("更新日時")};
    return section >= 0 && section < 4 ? captions[section] : QString();
}

}  // namespace poremi
