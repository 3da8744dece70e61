#pragma once
// The property dialog of a picture on a label: the picture page with its transparent colour
// and another picture chosen by the image's source kind, the crop with a frame picture, the
// picture adjustment and the position. It works on a copy of the picture and writes the object
// only when asked to.

#include "objects/picture_image.h"

#include <QtWidgets/QDialog>

class QPushButton;
class QTabWidget;

namespace poremi {

class PictureChoice;
class PositionPanel;
class TfrmClipEditor;
class TfrmEffectEditor;
class TfrmTransparentEditor;

class TfrmIllustProperty : public QDialog {
    Q_OBJECT
public:
    // Filled from the image; reopens on the page that was open when the last one closed.
    // Pictures are asked of the choice given.
    TfrmIllustProperty(const TLOImage& image, PictureChoice& choice, QWidget* parent = nullptr);
    ~TfrmIllustProperty() override;

    // Asks the chooser of the image's source kind for a picture and takes it with the kind it
    // came from, sizing the width and height boxes from it; an illustration keys out
    // RGB(240,240,240). False when none was taken.
    bool choosePicture();
    // "フレーム選択": a frame picture from the frame chooser, or none; false when cancelled.
    bool chooseFrame();
    bool hasPicture() const { return !imageData_.isEmpty(); }
    // The picture as edited, with the crop as it stands.
    const TImageData& imageData();
    const TPicture& framePicture() const { return framePicture_; }

    TImageSource imageSource() const { return source_; }

    // Angle, movable, do-not-print, Left, Top, Width, Height, then ImageData and ImageSource,
    // then FramePicture.
    void writeTo(TLOImage& image);

    QTabWidget* tabs() const { return tabs_; }
    QPushButton* reselectButton() const;
    TfrmTransparentEditor* transparentPage() const { return transparent_; }
    TfrmClipEditor* clipPage() const { return clip_; }
    QPushButton* frameButton() const { return frame_; }
    TfrmEffectEditor* effectPage() const { return effect_; }
    PositionPanel* position() const { return position_; }

    void done(int result) override;

private:
    void pictureChanged();
    void takeClip();

    PictureChoice& choice_;
    TImageData imageData_;
    TPicture framePicture_;
    TImageSource source_;
    bool onSite_ = false;
    QTabWidget* tabs_ = nullptr;
    TfrmTransparentEditor* transparent_ = nullptr;
    TfrmClipEditor* clip_ = nullptr;
    QPushButton* frame_ = nullptr;
    TfrmEffectEditor* effect_ = nullptr;
    PositionPanel* position_ = nullptr;
};

}  // namespace poremi
