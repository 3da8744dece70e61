#pragma once
// The picture editor "透過色・切抜きの設定" of the fill panels: the transparent colour
// ("イメージ"), the crop ("切り抜き") and the picture adjustment ("画質調整") of a copy of a
// picture holder. A page the picture does not support is disabled; the first enabled page is
// shown.

#include "render/raster/image_data.h"

#include <QtWidgets/QDialog>

class QTabWidget;

namespace poremi {

class PictureChoice;
class TfrmClipEditor;
class TfrmEffectEditor;
class TfrmTransparentEditor;

class TfrmImageDataEditor : public QDialog {
    Q_OBJECT
public:
    // With a choice, "再選択..." takes another picture from the user's own pictures.
    TfrmImageDataEditor(const TImageData& data, PictureChoice* choice, QWidget* parent = nullptr);
    ~TfrmImageDataEditor() override;

    // The edited copy, with the crop as it stands.
    const TImageData& imageData();

    QTabWidget* tabs() const { return tabs_; }
    TfrmTransparentEditor* transparentPage() const { return transparent_; }
    TfrmClipEditor* clipPage() const { return clip_; }
    TfrmEffectEditor* effectPage() const { return effect_; }

private:
    bool reselect();
    void enablePages();
    void takeClip();

    TImageData data_;
    PictureChoice* choice_;
    QTabWidget* tabs_;
    TfrmTransparentEditor* transparent_;
    TfrmClipEditor* clip_;
    TfrmEffectEditor* effect_;
};

}  // namespace poremi
