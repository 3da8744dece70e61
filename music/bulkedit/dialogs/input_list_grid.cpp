/*
 * Paints a two-column list by hand on a scroll area's viewport. Rows come from first_ and second_,
 * the header stays at the top, and the scroll bar's value counts the rows hidden above the first
 * one shown. Mouse and key events go into the RowSelection; changed() then scrolls the current row
 * into view, repaints and emits selectionChanged. A drag ends in rowDropped from the anchor row to
 * the current one, and the dialogs answer it with setRows and setSelection. The single QLineEdit
 * over the current row's second cell is stored before anything that moves cells, such as
 * scrolling, resizing or a click.
 */
#include "music/bulkedit/dialogs/input_list_grid.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace poremi {
namespace {

constexpr int kTextIndent = 4;
constexpr int kInner = 2;
const QColor kLineColor(0x80, 0x80, 0x80);

}  // namespace

InputListGrid::InputListGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("InputListGrid"));
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A child of the viewport, so its geometry uses the same viewport coordinates as cellRect; the
    // filter hands Enter, Esc and focus-out to eventFilter.
    editor_ = new QLineEdit(viewport());
    editor_->setObjectName(QStringLiteral("CellEditor"));
    editor_->setFrame(false);
    editor_->hide();
    editor_->installEventFilter(this);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // The box sits at a fixed place, so scrolling would leave it over another row; its text is
        // stored and the box closed first.
        commitEditor();
        viewport()->update();
    });
}

void InputListGrid::setHeaders(const QString& first, const QString& second) {
    firstHeader_ = first;
    secondHeader_ = second;
    viewport()->update();
}

void InputListGrid::setRows(const QStringList& firstColumn, const QStringList& secondColumn) {
    first_ = firstColumn;
    second_ = secondColumn;
    // The second column is padded with empty strings or cut to the first's length, since painting
    // reads both by the same index.
    second_.resize(first_.size());
    // Current is pulled back into range: current 7 with 5 rows becomes 5, and with no rows it
    // becomes 1.
    if (selection_.current() > rowCount()) selection_.setCurrent(std::max(rowCount(), 1));
    updateScrollRange();
    viewport()->update();
}

void InputListGrid::setFirstColumnWidth(int pixels) {
    firstWidth_ = pixels;
    viewport()->update();
}

void InputListGrid::setFirstColumnCentred(bool centred) {
    firstCentred_ = centred;
    viewport()->update();
}

void InputListGrid::setSelection(const RowSelection& selection) {
    selection_ = selection;
    changed();
}

int InputListGrid::rowHeight() const { return fontMetrics().height() + 8; }

// Keeps at least 40 pixels for the second column but never goes under 20: with a viewport 300
// wide, a wish of 400 gives 260; at 50 wide, the result is at most 20.
int InputListGrid::firstColumnWidth() const { return std::min(firstWidth_, std::max(viewport()->width() - 40, 20)); }

QRect InputListGrid::cellRect(int row, int column) const {
    const int height = rowHeight();
    // Row r is drawn (r − scroll value) rows down, so at scroll value 0 row 1 starts right under
    // the header, and at scroll value 3 row 5 starts at twice the row height.
    const int top = row == 0 ? 0 : (row - verticalScrollBar()->value()) * height;
    const int left = column == 0 ? 0 : firstColumnWidth();
    const int width = column == 0 ? firstColumnWidth() : viewport()->width() - left;
    return QRect(left, top, width, height);
}

int InputListGrid::rowAt(QPoint viewportPoint) const {
    const int height = rowHeight();
    // The header band answers 0; below it, with a row height of 24, y 50 and scroll value 3 give
    // 50/24 + 3 = 5, and a point past the last row gives -1.
    if (viewportPoint.y() < height) return 0;
    const int row = viewportPoint.y() / height + verticalScrollBar()->value();
    return row <= rowCount() ? row : -1;
}

void InputListGrid::paintCell(QPainter& painter, int row, int column, const QString& text, const QColor& color) const {
    const QRect cell = cellRect(row, column);
    painter.fillRect(cell, Qt::white);
    // The colour is inset by kInner on the left (not in the first column) and at the top (not in
    // the header), leaving a white strip beside each grey line.
    painter.fillRect(cell.adjusted(column > 0 ? kInner : 0, row > 0 ? kInner : 0, 0, 0), color);
    painter.setPen(kLineColor);
    if (column > 0) painter.drawLine(cell.topLeft(), cell.bottomLeft());
    if (row > 0) painter.drawLine(cell.topLeft(), cell.topRight());
    if (column == 1) painter.drawLine(cell.topRight(), cell.bottomRight());
    // Only the last row draws a bottom line, since each other row's bottom is the next row's top
    // line.
    if (row == rowCount()) painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.setPen(Qt::black);
    const QFontMetrics metrics = fontMetrics();
    // The text sits two thirds of the way down the spare height: a 24-pixel cell with a 16-pixel
    // font height puts (8/3)×2 = 4 pixels above the ascent.
    const int baseline = cell.top() + (cell.height() - metrics.height()) / 3 * 2 + metrics.ascent();
    const bool centred = row == 0 || (column == 0 && firstCentred_);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, cell.width() - 2 * kTextIndent);
    const int x = centred ? cell.left() + (cell.width() - metrics.horizontalAdvance(shown)) / 2 : cell.left() + kTextIndent;
    painter.drawText(x, baseline, shown);
}

void InputListGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    // Rows are clipped to the area below the header, so a partly scrolled row cannot paint over
    // it; the header is drawn last with clipping off.
    painter.setClipRect(QRect(0, rowHeight(), viewport()->width(), viewport()->height()));
    const int firstShown = verticalScrollBar()->value() + 1;
    // One more row than fits whole is painted, for a partly shown row at the bottom: a 100-pixel
    // viewport with 24-pixel rows paints up to 5 rows.
    const int lastShown = std::min(rowCount(), firstShown + viewport()->height() / rowHeight());
    for (int row = firstShown; row <= lastShown; ++row) {
        const QColor color = selection_.rowColor(row);
        paintCell(painter, row, 0, first_.at(row - 1), color);
        paintCell(painter, row, 1, second_.at(row - 1), color);
    }
    painter.setClipping(false);
    paintCell(painter, 0, 0, firstHeader_, RowSelection::headerColor());
    paintCell(painter, 0, 1, secondHeader_, RowSelection::headerColor());
}

void InputListGrid::updateScrollRange() {
    // Counts the rows that fit wholly below the header, at least 1: a 240-pixel viewport with
    // 24-pixel rows holds 9, so 20 rows scroll from 0 to 11.
    const int visible = std::max(viewport()->height() / rowHeight() - 1, 1);
    verticalScrollBar()->setRange(0, std::max(rowCount() - visible, 0));
    verticalScrollBar()->setPageStep(visible);
}

void InputListGrid::scrollToCurrent() {
    const int visible = std::max(viewport()->height() / rowHeight() - 1, 1);
    QScrollBar* bar = verticalScrollBar();
    const int current = selection_.current();
    // A current row above the view is brought to the top and one below it to the bottom; e.g. with
    // 9 rows visible and the value at 0, current row 12 sets the value to 3.
    if (current - 1 < bar->value()) bar->setValue(current - 1);
    else if (current > bar->value() + visible) bar->setValue(current - visible);
}

void InputListGrid::changed() {
    // Scrolls before repainting so the repaint shows the final position; listeners hear of the
    // change last.
    scrollToCurrent();
    viewport()->update();
    emit selectionChanged();
}

void InputListGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Cell positions depend on the viewport size, so an open box is stored and closed.
    commitEditor();
    updateScrollRange();
}

void InputListGrid::mousePressEvent(QMouseEvent* event) {
    // Any click stores an open edit first, even a click that is then ignored.
    commitEditor();
    setFocus();
    const int row = rowAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || row < 1) return;
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool onFirstColumn = event->position().x() < firstColumnWidth();
    // A plain click on the first column moves the current row with step, as the arrow keys do,
    // instead of press; with Shift it still uses press.
    if (dragFromSecondOnly_ && onFirstColumn && !shift)
        selection_.step(row, false);
    else
        selection_.press(row, shift);
    changed();
}

void InputListGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!selection_.dragging() || !(event->buttons() & Qt::LeftButton)) return;
    // The y is held inside the rows area, so a drag above the header or below the viewport still
    // lands on a row rather than on the header.
    const int y = std::clamp(int(event->position().y()), rowHeight(), viewport()->height() - 1);
    const int row = rowAt(QPoint(0, y));
    if (row >= 1 && row != selection_.current()) {
        selection_.setCurrent(row);
        changed();
    }
}

void InputListGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !selection_.dragging()) return;
    const int from = selection_.anchor();
    const int onto = selection_.current();
    // The anchor is cleared and the change shown before rowDropped, so a handler that calls
    // setSelection works on a settled selection; a drop on the starting row sends nothing.
    selection_.clearAnchor();
    changed();
    if (onto != from) emit rowDropped(from, onto);
}

void InputListGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only on the current row; openEditor itself checks editable_.
    if (event->button() == Qt::LeftButton && rowAt(event->position().toPoint()) == selection_.current()) openEditor();
}

void InputListGrid::keyPressEvent(QKeyEvent* event) {
    const int current = selection_.current();
    int row = current;
    // A page is the number of rows that fit below the header, at least 1.
    const int page = std::max(viewport()->height() / rowHeight() - 1, 1);
    switch (event->key()) {
    case Qt::Key_Up: row = current - 1; break;
    case Qt::Key_Down: row = current + 1; break;
    case Qt::Key_PageUp: row = current - page; break;
    case Qt::Key_PageDown: row = current + page; break;
    case Qt::Key_Home: row = 1; break;
    case Qt::Key_End: row = rowCount(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A grid that is not editable, or is empty, passes Enter on to the base class like any
        // unhandled key.
        if (!editable_ || rowCount() == 0) break;
        openEditor();
        return;
    default: break;
    }
    // Keys that do not move the current row, and any key on an empty grid, go to the base class.
    if (row == current || rowCount() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // The target is clamped to 1..rowCount, so Up on row 1 or PageDown near the end stops at the
    // first or last row.
    selection_.step(std::clamp(row, 1, rowCount()), event->modifiers().testFlag(Qt::ShiftModifier));
    changed();
}

bool InputListGrid::isEditing() const { return editingRow_ > 0; }

void InputListGrid::openEditor() {
    if (!editable_ || rowCount() == 0) return;
    // Scrolls first so the current row's cell is on screen when its rect is taken.
    scrollToCurrent();
    const int row = selection_.current();
    editor_->setGeometry(cellRect(row, 1).adjusted(kInner, kInner, 0, 0));
    editor_->setText(second_.at(row - 1));
    editor_->selectAll();
    editingRow_ = row;
    editor_->show();
    editor_->setFocus();
}

void InputListGrid::closeEditor() {
    // Cleared first: hiding the box takes its focus, which would store it again.
    editingRow_ = 0;
    editor_->hide();
    setFocus();
}

void InputListGrid::commitEditor() {
    if (!isEditing()) return;
    // Row and text are taken before closeEditor, which resets editingRow_.
    const int row = editingRow_;
    const QString text = editor_->text();
    closeEditor();
    second_[row - 1] = text;
    viewport()->update();
    emit valueEdited(row, text);
}

bool InputListGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && isEditing()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                commitEditor();
                // Consumed, so the key does not also reach the dialog's default or cancel
                // handling.
                return true;
            }
            if (key == Qt::Key_Escape) {
                closeEditor();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the box stores it; a focus-out caused by closeEditor finds isEditing false
            // and stores nothing.
            commitEditor();
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace poremi
