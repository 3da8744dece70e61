#pragma once
// The picture-adjustment page ("画質調整"): brightness, contrast, focus and a single-colour
// effect of a picture holder's filters. Every change reaches the holder at once; the controls
// and the preview of the holder's processed picture follow its changes while the page is
// visible.

#include "render/raster/image_data.h"

#include <QtWidgets/QWidget>
#include <array>

class QButtonGroup;
class QLabel;
class QSlider;
class QSpinBox;

namespace poremi {

class ColorButton;

class TfrmEffectEditor : public QWidget {
    Q_OBJECT
public:
    // The focus steps from "ソフト強" to "シャープ強" as blur counts.
    static constexpr std::array<int, 7> kFocusSteps = {10, 5, 1, 0, -1, -3, -6};
    // The single-colour effects "なし", "白黒", "セピア"; "指定色" takes the chosen colour.
    static constexpr TColor kNoTone = 0x1FFFFFFF;
    static constexpr TColor kBlackAndWhite = 0xFFFFFF;
    static constexpr TColor kSepia = 0x6680A0;
    static constexpr TColor kStartColor = 0xC0C0C0;

    // Edits data's filters (not owned; outlives the page).
    explicit TfrmEffectEditor(TImageData& data, QWidget* parent = nullptr);
    // Whether the picture takes the effects: a picture the filters can work on.
    static bool supportsEffects(const TImageData& data);
    ~TfrmEffectEditor() override;

    // The step shown for a stored blur count, and the effect shown for a stored colour.
    static int focusStepOf(int blurCount);
    int toneOf(TColor refColor) const;

    QSpinBox* brightnessBox() const { return brightnessBox_; }
    QSlider* brightnessSlider() const { return brightness_; }
    QSpinBox* contrastBox() const { return contrastBox_; }
    QSlider* contrastSlider() const { return contrast_; }
    QButtonGroup* focus() const { return focus_; }
    QButtonGroup* tone() const { return tone_; }
    ColorButton* toneColorButton() const { return toneColor_; }
    QLabel* preview() const { return preview_; }
    TColor chosenColor() const { return chosenColor_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showValues();
    void showPreview();
    void setTone(int index);

    TImageData& data_;
    int listener_ = -1;
    TColor chosenColor_ = kStartColor;
    QSlider* brightness_;
    QSpinBox* brightnessBox_;
    QSlider* contrast_;
    QSpinBox* contrastBox_;
    QButtonGroup* focus_;
    QButtonGroup* tone_;
    ColorButton* toneColor_;
    QLabel* preview_;
};

}  // namespace poremi
