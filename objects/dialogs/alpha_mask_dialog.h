#pragma once
// The property dialog of a colour mark ("カラーマークの設定"): the fill, the mask shape chosen
// with "図形選択...", and the position, with a preview of the mark that follows every change.
// It works on a copy and writes the object only when asked to.

#include "objects/picture_alpha_mask.h"

#include <QtWidgets/QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;

namespace poremi {

class PictureChoice;

class PositionPanel;
class TfrmColorSpec;

class TfrmAlphaMaskProperty : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize kPreviewSize{160, 160};

    // A mark not yet on a label opens on the first tab with its width and height fixed;
    // otherwise the dialog reopens on the tab it was closed on. Mask pictures come from the
    // colour-mark gallery of the picture choice.
    TfrmAlphaMaskProperty(const TLOAlphaMask& mask, PictureChoice& choice, QWidget* parent = nullptr);
    ~TfrmAlphaMaskProperty() override;

    // Asks the colour-mark gallery for a mask picture, opened on the current one; false when none
    // was taken.
    bool chooseShape();
    bool hasPicture() const;
    // Angle, movable, do-not-print, Left, Top, Width, Height, Picture, FillColor; a mark not
    // yet on a label then takes its size from the picture.
    void writeTo(TLOAlphaMask& mask) const;

    QTabWidget* tabs() const { return tabs_; }
    TfrmColorSpec* fillPanel() const { return fill_; }
    PositionPanel* position() const { return position_; }
    QPushButton* shapeButton() const { return shape_; }
    // What the preview shows now.
    QImage previewImage() const;

    void done(int result) override;

private:
    void showPreview();

    // The preview copy: blend 100, not turned, at least 20 × 20 units.
    std::unique_ptr<TLOAlphaMask> sample_;
    PictureChoice& choice_;
    QString markId_;
    bool onSite_;
    QTabWidget* tabs_;
    TfrmColorSpec* fill_;
    PositionPanel* position_;
    QPushButton* shape_;
    QLabel* preview_;
};

}  // namespace poremi
