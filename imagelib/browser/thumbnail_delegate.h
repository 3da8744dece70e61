#pragma once
// Draws one item of the icon view: the thumbnail centred in a raised square on the
// background, a three-pixel frame in the highlight colour when selected, and the caption
// below, shortened with "..." to the thumbnail's width.

#include <QtWidgets/QStyledItemDelegate>

namespace poremi {

class ThumbnailDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ThumbnailDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    void setThumbnailSize(int size) { size_ = size; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int size_ = 150;
};

// The caption cut character by character until it and "..." fit width.
QString shortenedCaption(const QString& caption, const QFontMetrics& metrics, int width);

}  // namespace poremi
