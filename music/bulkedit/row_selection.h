#pragma once
// The current row, the anchor and the range of the input-list grids. Rows count from 1 (row 0
// is the header). An anchor without range mode is the row being dragged; with range mode it is
// the other end of the selected range.

#include <QtGui/QColor>

namespace poremi {

class RowSelection {
public:
    int current() const { return current_; }
    int anchor() const { return anchor_; }
    bool rangeMode() const { return rangeMode_; }
    bool dragging() const { return anchor_ >= 0 && !rangeMode_; }
    // A range of two rows or more, which the range tools need.
    bool hasRange() const { return rangeMode_ && anchor_ >= 0 && anchor_ != current_; }
    int first() const;
    int last() const;
    bool inRange(int row) const;

    // The left button pressed on a row: a drag starts there unless Shift extends a range from
    // the row that was current.
    void press(int row, bool shift);
    // The current row moved by the arrow keys: Shift selects a range from the row that was
    // current, no Shift drops the range.
    void step(int row, bool shift);
    // The current row set without touching the anchor (the mouse moving while held, a moved entry).
    void setCurrent(int row) { current_ = row; }
    void setAnchor(int row) { anchor_ = row; }
    void clearAnchor();

    // The fill of a cell of the row, white where nothing marks it.
    QColor rowColor(int row) const;
    static QColor headerColor();

private:
    int current_ = 1;
    int anchor_ = -1;
    bool rangeMode_ = false;
};

}  // namespace poremi
