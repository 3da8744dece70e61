/*
 * Provides the three controls of the fill panel. GridColorButton opens the shared colour-grid
 * popup and paints its colour as a framed swatch. GradientDirections keeps only the gradient stops
 * it is given, paints them once per direction in a grid of sample cells, and reports the cell the
 * user clicks. PictureFillSample renders a picture fill into an image, either stretched over its
 * area or tiled, and paints that image.
 */
#include "objects/dialogs/fill_panel_parts.h"

#include "widgets/color_grid.h"
#include "widgets/color_grid_popup.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

namespace poremi {

GridColorButton::GridColorButton(QWidget* parent) : QPushButton(parent) {
    // The shared grid drops down from this button and starts on the current colour. A chosen
    // colour is stored first and then emitted.
    connect(this, &QPushButton::clicked, this, [this] {
        TfrmColorGrid::Opener opener;
        opener.colorChosen = [this](std::uint32_t chosen) {
            setColor(TColor(chosen));
            emit colorChosen(color_);
        };
        TfrmColorGrid::instance().dropDown(*this, std::uint32_t(color_), std::move(opener));
    });
}

void GridColorButton::setColor(TColor color) {
    color_ = color;
    update();
}

// The black surround turns white when the colour's low 24 bits are black, so the swatch stays
// visible. The swatch sits 2 pixels inside the surround and gets a grey outline.
void GridColorButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    QPainter painter(this);
    const QRect surround = rect().adjusted(5, 5, -5, -5);
    const bool black = (std::uint32_t(color_) & 0xFFFFFF) == 0;
    painter.fillRect(surround, black ? Qt::white : Qt::black);
    const QRect swatch = surround.adjusted(2, 2, -2, -2);
    painter.fillRect(swatch, toQColor(std::uint32_t(color_)));
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

GradientDirections::GradientDirections(QWidget* parent) : QWidget(parent) {
    setToolTip(QStringLiteral("グラデーションの方向を選択します"));
    fill_.setKind(TColorSpecKind::cskGradation);
}

void GradientDirections::setFill(const TColorSpec& fill) {
    fill_.gradColors().assign(fill.gradColors());
    update();
}

void GradientDirections::setDirection(rgGradationDir direction) {
    direction_ = direction;
    update();
}

// Even directions go in the top row and odd ones in the bottom row, two per column. For example,
// d=3 lands in column 1, row 1.
QRect GradientDirections::sampleRect(rgGradationDir direction) const {
    const int d = int(direction);
    return {kGap / 2 + (d / 2) * (kCell + kGap), kGap / 2 + (d % 2) * (kCell + kGap), kCell, kCell};
}

QSize GradientDirections::sizeHint() const { return {5 * (kCell + kGap), 2 * (kCell + kGap)}; }

// Each cell paints the same stops in its own direction. The chosen cell is then ringed by a dotted
// highlight, drawn 5 pixels outside it on the top and left and 4 pixels outside on the bottom and
// right.
void GradientDirections::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TColorSpec sample;
    sample.setKind(TColorSpecKind::cskGradation);
    sample.gradColors().assign(fill_.gradColors());
    for (int d = 0; d < kCount; ++d) {
        const auto direction = rgGradationDir(d);
        sample.setGradDir(direction);
        const QRect cell = sampleRect(direction);
        sample.paint(painter, cell);
        painter.setPen(QColor(128, 128, 128));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    const QRect chosen = sampleRect(direction_).adjusted(-5, -5, 4, 4);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
    painter.drawRect(chosen);
}

// The first cell under the press is chosen. A press in a gap between cells changes nothing and
// emits nothing.
void GradientDirections::mousePressEvent(QMouseEvent* event) {
    for (int d = 0; d < kCount; ++d) {
        if (!sampleRect(rgGradationDir(d)).contains(event->position().toPoint())) continue;
        setDirection(rgGradationDir(d));
        emit directionChosen(direction_);
        return;
    }
}

PictureFillSample::PictureFillSample(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
}

void PictureFillSample::setFill(const TColorSpec& fill) {
    fill_.assign(fill);
    update();
}

// The image is at least 1×1 and stays white unless the fill is a picture fill with a picture.
// Without tiling, the picture is stretched over the whole area.
QImage PictureFillSample::sampleImage() const {
    QImage shown(contentsRect().size().expandedTo({1, 1}), QImage::Format_RGB32);
    shown.fill(Qt::white);
    const TImageData& data = fill_.imageData();
    if (fill_.kind() != TColorSpecKind::cskBitmap || data.isEmpty()) return shown;
    QPainter painter(&shown);
    if (!fill_.tile()) {
        data.draw(painter, shown.rect());
        return shown;
    }
    const QSize pixels = data.processedPicture() ? data.processedPicture()->size() : QSize();
    if (pixels.isEmpty()) return shown;
    QSize tile;
    // A tile is two fifths of the sample along the picture's longer side, with the aspect kept. A
    // 300×150 picture on a 200×100 sample gives an 80×40 tile, and a 100×200 picture gives a 20×40
    // tile.
    if (pixels.width() >= pixels.height())
        tile = QSize(qMax(1, shown.width() * 2 / 5), qMax(1, shown.width() * 2 / 5 * pixels.height() / pixels.width()));
    else
        tile = QSize(qMax(1, shown.height() * 2 / 5 * pixels.width() / pixels.height()), qMax(1, shown.height() * 2 / 5));
    QImage one(tile, QImage::Format_ARGB32_Premultiplied);
    one.fill(Qt::white);
    {
        QPainter tilePainter(&one);
        data.draw(tilePainter, one.rect());
    }
    // tileTexture builds the brush pattern from one tile, using the alternate layout when
    // tileShift is set.
    painter.fillRect(shown.rect(), QBrush(tileTexture(one, fill_.tileShift())));
    return shown;
}

void PictureFillSample::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), sampleImage());
}

}  // namespace poremi
