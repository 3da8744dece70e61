/*
 * Paints one icon-view cell from the model's decoration pixmap and display text, at the size
 * setThumbnailSize gives. sizeHint reserves the same square plus margin and one text line, so
 * every cell is alike.
 */
#include "imagelib/browser/thumbnail_delegate.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <qdrawutil.h>

namespace poremi {

namespace {

// kInset pads the square around the thumbnail and sets the selection pen's width; half of
// kCellMargin lies above the square.
constexpr int kInset = 3;
constexpr int kCellMargin = 10;

}  // namespace

QString shortenedCaption(const QString& caption, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(caption) <= width)
        return caption;
    const QString dots = QStringLiteral("...");
    QString cut = caption;
    // Cuts one character per pass until the rest plus the dots fits. A high surrogate left at the
    // end is cut too, so no pair is split. If nothing fits, only the dots remain.
    while (!cut.isEmpty() && metrics.horizontalAdvance(cut + dots) > width) {
        cut.chop(1);
        if (!cut.isEmpty() && cut.back().isHighSurrogate())
            cut.chop(1);
    }
    return cut + dots;
}

void ThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect cell = option.rect;
    const int box = size_ + 2 * kInset;
    // For size 150 the square is 156 wide, centred across the cell and 5 pixels below its top.
    const QRect square(cell.left() + (cell.width() - box) / 2, cell.top() + kCellMargin / 2, box, box);
    painter->save();
    painter->fillRect(square, option.palette.window());
    qDrawShadePanel(painter, square, option.palette, false, 1);
    const QPixmap thumbnail = index.data(Qt::DecorationRole).value<QPixmap>();
    if (!thumbnail.isNull()) {
        // Scaled up or down to fit size_ with its aspect kept, then centred in the square.
        const QSize shown = thumbnail.size().scaled(QSize(size_, size_), Qt::KeepAspectRatio);
        painter->drawPixmap(QRect(square.center() - QPoint(shown.width() / 2, shown.height() / 2), shown), thumbnail);
    }
    if (option.state & QStyle::State_Selected) {
        QPen frame(option.palette.highlight(), kInset);
        frame.setJoinStyle(Qt::MiterJoin);
        painter->setPen(frame);
        painter->drawRect(square.adjusted(1, 1, -2, -2));
    }
    painter->setPen(option.palette.text().color());
    const QRect captionRect(square.left(), square.bottom() + 2, square.width(), option.fontMetrics.height());
    painter->drawText(captionRect, Qt::AlignHCenter | Qt::AlignTop,
                      shortenedCaption(index.data(Qt::DisplayRole).toString(), option.fontMetrics, size_));
    painter->restore();
}

QSize ThumbnailDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(size_ + 2 * kInset + kCellMargin, size_ + 2 * kInset + kCellMargin + option.fontMetrics.height() + 2);
}

}  // namespace poremi
