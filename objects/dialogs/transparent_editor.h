#pragma once
// The transparent-colour page of the picture editors: the picture, "透明色を指定する" with a
// swatch, and while it is checked an eyedropper on the picture that takes the colour of the
// pixel under the cursor. "再選択..." chooses another picture where the caller lets it.

#include "render/raster/image_data.h"

#include <QtWidgets/QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace poremi {

// The picture fitted into the widget; a press or drag reports the picture pixel under it.
class PicturePicker : public QWidget {
    Q_OBJECT
public:
    explicit PicturePicker(QWidget* parent = nullptr);
    void setPicture(const TImageData& data);
    void setPicking(bool on);
    // Where the picture shows, and the picture pixel under a point of the widget.
    QRect pictureRect() const;
    QPoint pixelAt(QPoint point) const;
    QSize sizeHint() const override { return {240, 180}; }

signals:
    void picked(QPoint pixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void pick(QPoint point);

    QImage shown_;
    QSize pixels_;
    bool picking_ = false;
};

class TfrmTransparentEditor : public QWidget {
    Q_OBJECT
public:
    // Edits data (not owned, outlives the page); reselect, when given, takes another picture
    // into data and answers whether it did; without it "再選択..." is hidden.
    TfrmTransparentEditor(TImageData& data, std::function<bool()> reselect, QWidget* parent = nullptr);
    ~TfrmTransparentEditor() override;

    QCheckBox* transparentBox() const { return transparent_; }
    QLabel* swatch() const { return swatch_; }
    QPushButton* reselectButton() const { return reselect_; }
    PicturePicker* picker() const { return picker_; }

    // Whether a picture takes a transparent colour (bitmaps, PNG and JPEG pictures).
    static bool supportsTransparency(const TImageData& data);

private:
    void showData();

    TImageData& data_;
    int listener_ = -1;
    PicturePicker* picker_;
    QCheckBox* transparent_;
    QLabel* swatch_;
    QPushButton* reselect_;
};

}  // namespace poremi
