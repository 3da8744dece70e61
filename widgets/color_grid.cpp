/*
 * Paints the fixed 40-colour palette as an 8 by 5 grid of 18-pixel cells and turns a mouse release
 * over a cell into that cell's colour. ColorButton paints its colour as a swatch over the push
 * button. Its first click makes a popup holding such a grid, and every click shows that popup
 * under the button. A choice in the grid hides the popup and goes through setColor. Colours are
 * 0x00BBGGRR throughout and are converted for painting by toQColor.
 */
#include "widgets/color_grid.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// Red goes in the low byte and blue in the third: rgb(255, 0, 0) is 0x0000FF and rgb(0, 0, 255) is
// 0xFF0000.
constexpr std::uint32_t rgb(int r, int g, int b) { return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16; }
constexpr int kCell = 18;

}  // namespace

const std::array<std::uint32_t, 40>& paletteColors() {
    static constexpr std::array<std::uint32_t, 40> colors = {
        rgb(0, 0, 0),       rgb(255, 0, 0),     rgb(255, 255, 0),   rgb(0, 255, 0),     rgb(0, 255, 255),
        rgb(0, 0, 255),     rgb(255, 0, 255),   rgb(255, 255, 255), rgb(128, 128, 128), rgb(128, 0, 0),
        rgb(128, 128, 0),   rgb(0, 128, 0),     rgb(0, 128, 128),   rgb(0, 0, 128),     rgb(128, 0, 128),
        rgb(192, 192, 192), rgb(63, 63, 63),    rgb(255, 127, 127), rgb(255, 255, 127), rgb(127, 255, 127),
        rgb(127, 255, 255), rgb(127, 127, 255), rgb(255, 127, 255), rgb(127, 63, 191),  rgb(63, 127, 191),
        rgb(191, 127, 127), rgb(191, 191, 127), rgb(127, 191, 127), rgb(127, 191, 191), rgb(127, 127, 191),
        rgb(191, 127, 191), rgb(191, 127, 63),  rgb(63, 191, 127),  rgb(255, 191, 127), rgb(191, 255, 127),
        rgb(127, 255, 191), rgb(127, 191, 255), rgb(191, 127, 255), rgb(255, 127, 191), rgb(191, 63, 127),
    };
    return colors;
}

QColor toQColor(std::uint32_t color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

TColGrid::TColGrid(QWidget* parent) : QWidget(parent) { setFixedSize(sizeHint()); }

// The extra pixel leaves room for the outline of the last row and column: 8*18+1 = 145 by 5*18+1 =
// 91.
QSize TColGrid::sizeHint() const { return {kColumns * kCell + 1, kRows * kCell + 1}; }

QRect TColGrid::cellRect(int index) const {
    // Cells run row by row: index 9 is column 1, row 1, at (18, 18).
    return {index % kColumns * kCell, index / kColumns * kCell, kCell, kCell};
}

int TColGrid::cellAt(QPoint point) const {
    // Negative coordinates are ruled out first because integer division rounds toward zero and
    // would map x = -5 to column 0.
    if (point.x() < 0 || point.y() < 0) return -1;
    const int column = point.x() / kCell, row = point.y() / kCell;
    return column < kColumns && row < kRows ? row * kColumns + column : -1;
}

void TColGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int i = 0; i < kColumns * kRows; ++i) {
        const QRect cell = cellRect(i);
        // The fill is inset past the grey outline drawn next, so the outline stays visible around
        // each colour.
        painter.fillRect(cell.adjusted(2, 2, -1, -1), toQColor(paletteColors()[i]));
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(cell.adjusted(1, 1, -1, -1));
    }
}

void TColGrid::mouseReleaseEvent(QMouseEvent* event) {
    const int cell = cellAt(event->position().toPoint());
    // A release outside every cell, such as after a drag off the grid, chooses nothing.
    if (cell >= 0) emit colorChosen(paletteColors()[cell]);
}

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent) {
    setMinimumSize(48, 24);
    connect(this, &QPushButton::clicked, this, &ColorButton::dropDown);
}

void ColorButton::setColor(std::uint32_t color) {
    // Bits above the low 24 are dropped, so 0x1FFFFFFF becomes 0xFFFFFF. Setting the colour
    // already shown neither repaints nor emits colorChanged.
    color &= 0xFFFFFF;
    if (color == color_) return;
    color_ = color;
    update();
    emit colorChanged(color_);
}

void ColorButton::dropDown() {
    // The popup and its grid are made once and kept as children of the button for later clicks.
    if (!popup_) {
        popup_ = new QWidget(this, Qt::Popup);
        auto* layout = new QVBoxLayout(popup_);
        layout->setContentsMargins(2, 2, 2, 2);
        palette_ = new TColGrid(popup_);
        layout->addWidget(palette_);
        connect(palette_, &TColGrid::colorChosen, this, [this](std::uint32_t color) {
            // The popup is hidden before setColor, so it is already gone when colorChanged
            // handlers run.
            popup_->hide();
            setColor(color);
        });
    }
    // The popup is placed at the button's bottom-left corner in global coordinates, with no
    // adjustment for the screen edge.
    popup_->move(mapToGlobal(rect().bottomLeft()));
    popup_->show();
}

void ColorButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // The swatch is drawn after the button's own painting, inset so that the button frame shows
    // around it.
    const QRect swatch = rect().adjusted(6, 6, -7, -7);
    painter.fillRect(swatch, toQColor(color_));
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(swatch);
}

}  // namespace poremi
