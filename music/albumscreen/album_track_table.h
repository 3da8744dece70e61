#pragma once
// The track table of the album screen: a header row and a number column drawn as fixed cells,
// rows 20 pixels high, at least one empty row after the tracks, the columns laid out from the
// table's width; typing into a row beyond the tracks creates them.

#include <QtCore/QAbstractTableModel>
#include <QtWidgets/QTableView>

namespace poremi {

class AlbumScreenModel;

class AlbumTrackCells : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit AlbumTrackCells(AlbumScreenModel& screen, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The rows shown (never fewer than the tracks and one empty row).
    void setRows(int rows);
    // Every cell read again from the edit copy.
    void refresh();

signals:
    void tracksGrew();

private:
    AlbumScreenModel& screen_;
    int rows_ = 0;
};

class AlbumTrackTable : public QTableView {
    Q_OBJECT
public:
    explicit AlbumTrackTable(AlbumScreenModel& screen, QWidget* parent = nullptr);
    AlbumTrackCells& cells() { return cells_; }
    // The selected row, 0 when none.
    int selectedRow() const;
    void selectRow(int row);
    // Ends any cell edit, keeping what was typed.
    void endEdit();
    // Rows and columns fitted to the table's size, cells read again.
    void layOut();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    AlbumScreenModel& screen_;
    AlbumTrackCells cells_;
};

}  // namespace poremi
