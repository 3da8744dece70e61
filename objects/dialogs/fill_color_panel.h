#pragma once
// The fill panel of every property dialog ("色の選択"): a solid colour from the palette or
// "その他の色", a picture (chosen, retouched, stretched or tiled) or a gradient of two to seven
// stops in one of ten directions. It works on its own copy of the fill; a fill the user leaves
// alone is read back exactly as it was loaded, kinds the panel cannot show included.

#include "paper/face_info.h"
#include "render/raster/fill_color.h"

#include <QtWidgets/QWidget>
#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace poremi {

class GradientDirections;
class GridColorButton;
class PictureChoice;
class PictureFillSample;
class TColGrid;

// The largest rectangle of the face's aspect ratio centred in a picture of that size (the
// whole picture for a face without a size).
TRect faceAspectClip(const TFaceInfo& face, QSize pictureSize);

class TfrmColorSpec : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxStops = 7;

    explicit TfrmColorSpec(QWidget* parent = nullptr);
    ~TfrmColorSpec() override;

    // Pictures are asked of choice (not owned); without one the picture page cannot choose.
    void setPictureChoice(PictureChoice* choice);
    // Linked to a face, pictures come from the background chooser and are cut to the largest
    // rectangle of the face's aspect ratio centred in them.
    void setFace(const TFaceInfo& face);

    // Copies fill in; a gradient is shown in the direction its angle maps to.
    void load(const TColorSpec& fill);
    // The edited copy.
    const TColorSpec& fill() const { return fill_; }
    // The fill as loaded while the user left it alone, else the copy; a disabled panel or a
    // fill that is no picture fill keeps no hidden picture.
    void read(TColorSpec& fill) const;
    bool isChanged() const { return changed_; }

    // "イメージ選択...": asks the chooser for a picture; false when none was taken.
    bool choosePicture();
    // "画像レタッチ...": the picture editor on a copy of the picture, taken back on OK.
    bool retouchPicture();

    QRadioButton* modeButton(TColorSpecKind kind) const;
    TColGrid* grid() const { return grid_; }
    QPushButton* otherColorButton() const { return otherColor_; }
    QLabel* sample() const { return sample_; }
    QPushButton* pictureButton() const { return picture_; }
    QPushButton* retouchButton() const { return retouch_; }
    QCheckBox* tileBox() const { return tile_; }
    QCheckBox* tileShiftBox() const { return tileShift_; }
    PictureFillSample* pictureSample() const { return pictureSample_; }
    QSpinBox* stopCountBox() const { return stopCount_; }
    GridColorButton* stopButton(int index) const { return stops_.at(std::size_t(index)); }
    GradientDirections* directions() const { return directions_; }
    QPushButton* patternsButton() const { return patterns_; }

signals:
    // The user changed the copy.
    void changed();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeSolidPage();
    QWidget* makePicturePage();
    QWidget* makeGradationPage();
    void setMode(TColorSpecKind kind);
    void enablePictureMode();
    void setStopCount(int count);
    void choosePatterns();
    // A fresh holder of a picture from the chooser (the background chooser with the face's
    // clip when linked to a face); false when none was taken.
    bool askPicture(TImageData& fresh, QWidget* parent);
    // The copy becomes an untiled picture fill of fresh.
    void takePicture(const TImageData& fresh);
    void showAll();
    void showColor();
    void showPicture();
    void showStops();
    void edited();

    PictureChoice* choice_ = nullptr;
    std::optional<TFaceInfo> face_;
    TColorSpec loaded_;
    TColorSpec fill_;
    bool changed_ = false;

    QStackedWidget* cover_;
    QButtonGroup* modes_;
    QStackedWidget* pages_;
    TColGrid* grid_;
    QPushButton* otherColor_;
    QLabel* sample_;
    QPushButton* picture_;
    QPushButton* retouch_;
    QCheckBox* tile_;
    QCheckBox* tileShift_;
    PictureFillSample* pictureSample_;
    QSpinBox* stopCount_;
    std::array<GridColorButton*, kMaxStops> stops_{};
    GradientDirections* directions_;
    QPushButton* patterns_;
};

}  // namespace poremi
