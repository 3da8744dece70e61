/*
 * RowSelection tracks the current row, an anchor and whether the anchor marks a range or a drag.
 * first and last give the range bounds, press and step update the state for the mouse and the
 * arrow keys, and rowColor turns the state into cell fills.
 */
#include "music/bulkedit/row_selection.h"

#include "render/raster/pixel_layout.h"

#include <algorithm>

namespace poremi {
namespace {

// The colours are given as 0x00BBGGRR.
QColor fromBgr(std::uint32_t bgr) { return QColor(qRgbFromColorRef(bgr)); }

}  // namespace

// Without a range, both bounds are the current row.
int RowSelection::first() const { return rangeMode_ && anchor_ >= 0 ? std::min(anchor_, current_) : current_; }

int RowSelection::last() const { return rangeMode_ && anchor_ >= 0 ? std::max(anchor_, current_) : current_; }

bool RowSelection::inRange(int row) const { return rangeMode_ && anchor_ >= 0 && row >= first() && row <= last(); }

void RowSelection::press(int row, bool shift) {
    // A press without Shift, or on the current row, makes that row the anchor of a drag; with
    // Shift and an anchor already set, only the current row moves.
    if (row == current_ || !shift) {
        anchor_ = row;
        rangeMode_ = false;
    } else if (anchor_ < 0) {
        anchor_ = current_;
        rangeMode_ = true;
    }
    current_ = row;
}

void RowSelection::step(int row, bool shift) {
    // Shift starts a range at the old current row, or keeps the anchor of a range already open.
    if (shift && !rangeMode_) {
        anchor_ = current_;
        rangeMode_ = true;
    } else if (!shift) {
        clearAnchor();
    }
    current_ = row;
}

void RowSelection::clearAnchor() {
    anchor_ = -1;
    rangeMode_ = false;
}

QColor RowSelection::rowColor(int row) const {
    if (row == current_) {
        // The current row is coloured apart from the anchor according to whether it ends a range
        // or a drag.
        if (anchor_ >= 0 && current_ != anchor_) return fromBgr(rangeMode_ ? 0xEEE4E1 : 0xFFFF00);
        return fromBgr(0xCAB4AA);
    }
    if (row == anchor_) return fromBgr(0xCAB4AA);
    if (inRange(row)) return fromBgr(0xEEE4E1);
    // Rows outside the current row, the anchor and the range stay white.
    return Qt::white;
}

QColor RowSelection::headerColor() { return fromBgr(0xC0C0C0); }

}  // namespace poremi
