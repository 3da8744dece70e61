#pragma once
// The property dialog of a picture on a label: the picture page, which shows the picture and
// chooses another one by the image's source kind, and the position page. It works on a copy of the picture and writes
// the object only when asked to.

#include "objects/picture_image.h"

#include <QtWidgets/QDialog>

class QLabel;
class QPushButton;
class QTabWidget;

namespace poremi {

class PictureChoice;
class PositionPanel;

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
    bool hasPicture() const { return !imageData_.isEmpty(); }
    const TImageData& imageData() const { return imageData_; }

    TImageSource imageSource() const { return source_; }

    // Angle, movable, do-not-print, Left, Top, Width, Height, then ImageData and ImageSource.
    void writeTo(TLOImage& image) const;

    QTabWidget* tabs() const { return tabs_; }
    QPushButton* reselectButton() const { return reselect_; }
    PositionPanel* position() const { return position_; }

    void done(int result) override;

private:
    QWidget* makePicturePage();
    void showPicture();

    PictureChoice& choice_;
    TImageData imageData_;
    TImageSource source_;
    bool onSite_ = false;
    QTabWidget* tabs_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* pixelSize_ = nullptr;
    QPushButton* reselect_ = nullptr;
    PositionPanel* position_ = nullptr;
};

}  // namespace poremi
