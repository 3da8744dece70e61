#pragma once
// What the browser's two views show: the thumbnails with their captions, and the report of
// the files with the desktop's type names and icons.

#include "imagelib/custom_image_pack.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QAbstractTableModel>
#include <QtCore/QHash>
#include <QtGui/QIcon>

#include <vector>

namespace poremi {

// The file of entry index of a file pack; empty for other packs.
QString packFileName(TImagePack* pack, int index);
// Item captions: the file's name, or "No.n" counted from 1.
QString itemCaption(TImagePack* pack, int index);
// FormatFloat(",0KB", bytes / 1024): "1,234KB".
QString kilobyteText(qint64 bytes);

class ThumbnailListModel : public QAbstractListModel {
    Q_OBJECT
public:
    ThumbnailListModel(TCustomImagePack& thumbnails, QObject* parent);

    void setSource(TImagePack* source);
    void reload();
    void thumbnailChanged(int index);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    TCustomImagePack& thumbnails_;
    TImagePack* source_ = nullptr;
};

class FileReportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setSource(TImagePack* source);
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row {
        QString name;
        QString size;
        QString type;
        QString modified;
        QIcon icon;
    };
    struct FileType {
        QString name;
        QIcon icon;
    };
    const FileType& typeOf(const QString& file);

    TImagePack* source_ = nullptr;
    std::vector<Row> rows_;
    QHash<QString, FileType> types_;  // by upper-cased extension
};

}  // namespace poremi
