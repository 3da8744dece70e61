#pragma once
// The painted parts of the fill panel: the colour buttons of the gradient's stops (also the
// JAN digits' colour), the ten direction samples of a gradient and the sample of a picture fill.

#include "render/raster/fill_color.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>

namespace poremi {

// A colour's swatch framed in grey on a black surround (white around a black colour); a click
// drops the shared colour grid with "その他の色" down under it, without "透過".
class GridColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit GridColorButton(QWidget* parent = nullptr);
    TColor color() const { return color_; }
    void setColor(TColor color);
    QSize sizeHint() const override { return {34, 26}; }

signals:
    // The user chose a colour in the grid.
    void colorChosen(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor color_ = 0;
};

// Ten samples in two rows of five, one per direction: direction d in column d div 2 and row
// d mod 2, each painted with the fill's stops; the chosen one carries a frame 5 pixels
// outside it.
class GradientDirections : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCount = 10;
    static constexpr int kCell = 40;
    static constexpr int kGap = 14;

    explicit GradientDirections(QWidget* parent = nullptr);
    // The fill whose stops the samples show.
    void setFill(const TColorSpec& fill);
    rgGradationDir direction() const { return direction_; }
    void setDirection(rgGradationDir direction);
    QRect sampleRect(rgGradationDir direction) const;
    QSize sizeHint() const override;

signals:
    void directionChosen(rgGradationDir direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TColorSpec fill_;
    rgGradationDir direction_ = rgGradationDir::rgdLeftToRight;
};

// A picture fill as it will look: stretched, or tiles 2/5 of the sample's width (landscape
// pictures) or height (portrait), every second row shifted left by half a tile when alternating.
class PictureFillSample : public QFrame {
    Q_OBJECT
public:
    explicit PictureFillSample(QWidget* parent = nullptr);
    void setFill(const TColorSpec& fill);
    // What the sample shows at its size.
    QImage sampleImage() const;
    QSize sizeHint() const override { return {150, 110}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColorSpec fill_;
};

}  // namespace poremi
