#pragma once
// The crop pane of the picture editors: the picture with a margin around it and the clip
// rectangle on it that the user moves and resizes, with "リセット" for the whole picture. A frame
// picture, when given, is drawn over the clip and keeps the clip in its aspect ratio.

#include "render/raster/image_data.h"

#include <QtWidgets/QWidget>

class QPushButton;
class QVBoxLayout;

namespace poremi {

class TClipEditor;

class TfrmClipEditor : public QWidget {
    Q_OBJECT
public:
    explicit TfrmClipEditor(QWidget* parent = nullptr);
    ~TfrmClipEditor() override;

    // Shows data's source picture with its clip (the whole picture when it has none).
    void load(const TImageData& data);
    // The clip in picture pixels.
    TRect clipRect() const;
    // Puts the clip into data when the picture can be clipped; a clip of the whole picture
    // leaves a holder without a clip as it is.
    void storeTo(TImageData& data) const;
    // The clip becomes the whole picture, or the largest rectangle of the frame's aspect.
    void reset();
    // A frame drawn over the clip; a null image for none.
    void setFrame(const QImage& frame);

    // Whether a picture can be clipped (bitmaps and JPEG pictures).
    static bool supportsClip(const TImageData& data);

    TClipEditor* editor() const { return editor_; }
    QPushButton* resetButton() const { return reset_; }
    // Buttons of the caller go beside "リセット".
    void addButton(QPushButton* button);

private:
    QWidget* host_;
    QVBoxLayout* buttons_;
    TClipEditor* editor_;
    QPushButton* reset_;
    QImage frame_;
};

}  // namespace poremi
