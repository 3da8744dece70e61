#pragma once
// The property dialog of a face's background ("背景柄の設定"): a picture of the background
// gallery ("背景集から(&B)"), or freely ("自由に指定(&F)") the fill, which may be a picture cut to the
// face's shape, and the frame band along the face's outline. "背景柄なし" ends the dialog with OK
// and a blank background. A background already on a label reopens on the method and tab last
// closed on; a new one starts on the gallery.

#include "paper/face_info.h"
#include "render/raster/picture_ex.h"

#include <QtWidgets/QDialog>

class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace poremi {

class PictureChoice;
class TfrmBackGalleryBrowser;
class TfrmColorSpec;
class ShapeLengthBox;
class TLOBackImage;

class TfrmBackGround : public QDialog {
    Q_OBJECT
public:
    // Pictures are asked of the choice given.
    TfrmBackGround(const TLOBackImage& background, PictureChoice& choice, QWidget* parent = nullptr);

    // With the gallery: a picture fill of the gallery's picture cut to the face's aspect ratio,
    // untiled, and no frame. Freely: FrameColor, FillColor, FrameWidth. Or the blank background
    // after "背景柄なし".
    void writeTo(TLOBackImage& background) const;

    bool usesGallery() const;
    void setUsesGallery(bool gallery);
    QRadioButton* galleryMethod() const { return galleryMethod_; }
    TfrmBackGalleryBrowser* gallery() const { return gallery_; }
    QPushButton* okButton() const { return ok_; }
    // With the gallery method the selected picture is read first; a file that does not load is
    // reported and the dialog stays open.
    void accept() override;

    QTabWidget* tabs() const { return tabs_; }
    TfrmColorSpec* fillPanel() const { return fill_; }
    TfrmColorSpec* framePanel() const { return frame_; }
    ShapeLengthBox* frameWidthBox() const { return frameWidth_; }
    QPushButton* clearButton() const { return clear_; }
    bool cleared() const { return cleared_; }

    void done(int result) override;

private:
    void updateOk();

    PictureChoice& choice_;
    TFaceInfo face_;
    QTabWidget* tabs_;
    TfrmColorSpec* fill_;
    TfrmColorSpec* frame_;
    ShapeLengthBox* frameWidth_;
    QPushButton* clear_;
    QRadioButton* galleryMethod_;
    QRadioButton* freeMethod_;
    QStackedWidget* methods_;
    TfrmBackGalleryBrowser* gallery_;
    QPushButton* ok_ = nullptr;
    TPictureEx galleryPicture_;
    bool cleared_ = false;
};

}  // namespace poremi
