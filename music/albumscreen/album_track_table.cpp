/*
 * Shows the album screen's edit copy as a Qt table. A table model reads and writes cells through
 * AlbumScreenModel. A delegate paints the header row and number column as fixed grey cells and the
 * rest as editable cells. The view fits rows and column widths to its viewport. The row count is
 * set only by the view's layOut, not derived from the tracks, so a change in track count needs a
 * layOut afterwards; an edit that adds tracks triggers it through tracksGrew.
 */
#include "music/albumscreen/album_track_table.h"

#include "music/albumscreen/album_screen_model.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyledItemDelegate>

namespace poremi {
namespace {

// The cell colours, as the platform's 0x00BBGGRR values name them.
const QColor kSelected(0x00, 0x80, 0x80);
const QColor kFixed(0xB4, 0xB4, 0xB4);
const QColor kCell(0xE6, 0xE6, 0xE6);
const QColor kLine(0x80, 0x80, 0x80);
constexpr int kTextInset = 4;

class TrackCellPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Fixed cells never paint as selected.
        const bool fixed = index.row() == 0 || index.column() == 0;
        const bool selected = !fixed && (option.state & QStyle::State_Selected);
        const QRect cell = option.rect;
        painter->save();
        painter->fillRect(cell, selected ? kSelected : fixed ? kFixed : kCell);
        painter->setPen(kLine);
        // Each cell draws only its left and top lines, so neighbouring cells share them. The outer
        // edges of row 0 and column 0 get none.
        if (index.column() > 0) painter->drawLine(cell.topLeft(), cell.bottomLeft());
        if (index.row() > 0) painter->drawLine(cell.topLeft(), cell.topRight());
        // Only the last row closes the grid, with a black bottom line.
        if (index.row() == index.model()->rowCount() - 1) {
            painter->setPen(Qt::black);
            painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        }
        painter->setPen(selected ? Qt::white : Qt::black);
        painter->setFont(option.font);
        Qt::Alignment alignment = Qt::AlignVCenter;
        QRect area = cell;
        if (fixed) {
            alignment |= Qt::AlignHCenter;
        } else if (index.column() == 2) {
            alignment |= Qt::AlignRight;
            area.setRight(cell.right() - kTextInset);
        } else {
            alignment |= Qt::AlignLeft;
            area.setLeft(cell.left() + kTextInset);
        }
        painter->drawText(area, int(alignment), index.data().toString());
        painter->restore();
    }
};

}  // namespace

AlbumTrackCells::AlbumTrackCells(AlbumScreenModel& screen, QObject* parent) : QAbstractTableModel(parent), screen_(screen) {}

int AlbumTrackCells::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int AlbumTrackCells::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : AlbumScreenModel::kColumnCount;
}

QVariant AlbumTrackCells::data(const QModelIndex& index, int role) const {
    // Both roles give the same text, so an editor opens holding the cell's current text.
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return screen_.cellText(index.row(), index.column());
}

bool AlbumTrackCells::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Header and number cells refuse edits.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const int tracks = screen_.editCopy().trackCount();
    screen_.setCellText(index.row(), index.column(), value.toString());
    // A write past the tracks appends blank tracks, so the whole body is repainted. tracksGrew has
    // the view lay out again, keeping an empty row after the tracks.
    if (screen_.editCopy().trackCount() != tracks) {
        emit dataChanged(this->index(1, 0), this->index(rows_ - 1, columnCount() - 1));
        emit tracksGrew();
    } else {
        emit dataChanged(index, index);
    }
    return true;
}

Qt::ItemFlags AlbumTrackCells::flags(const QModelIndex& index) const {
    if (index.row() == 0 || index.column() == 0) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void AlbumTrackCells::setRows(int rows) {
    // Rows are inserted or removed only at the end, inside the begin/end calls, so attached views
    // learn which rows came or went.
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
}

void AlbumTrackCells::refresh() {
    // Skipped while there are no rows, as there is no range to name.
    if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

AlbumTrackTable::AlbumTrackTable(AlbumScreenModel& screen, QWidget* parent)
    : QTableView(parent), screen_(screen), cells_(screen) {
    setModel(&cells_);
    setItemDelegate(new TrackCellPainter(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A fixed row height of kRowHeight matches the height that rowCount divides by.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(AlbumScreenModel::kRowHeight);
    verticalHeader()->setMinimumSectionSize(AlbumScreenModel::kRowHeight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start an edit of the current cell.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // A grown album gets its rows and columns refitted at once.
    connect(&cells_, &AlbumTrackCells::tracksGrew, this, [this] { layOut(); });
}

int AlbumTrackTable::selectedRow() const {
    const QModelIndex current = currentIndex();
    // 0 without a current index. The model's guards treat 0 as no track, since track rows start at
    // 1.
    return current.isValid() ? current.row() : 0;
}

void AlbumTrackTable::selectRow(int row) {
    // Keeps the current column but never 0, so the selection lands on an editable cell. A missing
    // current index gives column -1, which is raised to 1.
    setCurrentIndex(cells_.index(row, std::max(currentIndex().column(), 1)));
}

void AlbumTrackTable::endEdit() {
    if (QWidget* editor = indexWidget(currentIndex())) {
        // Writes the editor's text through setData before the editor closes. Closing alone would
        // drop it.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void AlbumTrackTable::layOut() {
    // Rows are set before the cells are reread, since rowCount depends on both the viewport height
    // and the track count.
    cells_.setRows(screen_.rowCount(viewport()->height()));
    const QFontMetrics metrics(font());
    // The number and time columns are as wide as their sample texts in the table's font.
    const QList<int> widths = trackColumnWidths(viewport()->width(), metrics.horizontalAdvance(QStringLiteral("x8888x")),
                                                metrics.horizontalAdvance(QStringLiteral("x888:888x")));
    for (int column = 0; column < widths.size(); ++column) setColumnWidth(column, widths[column]);
    cells_.refresh();
}

void AlbumTrackTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // Runs on every resize, so rows and widths follow the new size.
    layOut();
}

}  // namespace poremi
