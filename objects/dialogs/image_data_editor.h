#pragma once
// The picture editor "透過色・切抜きの設定" of the fill panels: the transparent colour
// ("イメージ"), the crop ("切り抜き") and the picture adjustment ("画質調整") of a copy of a
// picture holder. A page the picture does not support is disabled; the first enabled page is
// shown.

#include "render/raster/image_data.h"

#include <QtWidgets/QDialog>
#include <functional>

class QTabWidget;

namespace poremi {

class TfrmClipEditor;
class TfrmEffectEditor;
class TfrmTransparentEditor;

class TfrmImageDataEditor : public QDialog {
    Q_OBJECT
public:
    // Fills a fresh holder with another picture; false when none was taken.
    using PictureAsker = std::function<bool(TImageData& fresh, QWidget* parent)>;

    // With ask, "再選択..." replaces the picture (and its filters) by the one it gives.
    TfrmImageDataEditor(const TImageData& data, PictureAsker ask, QWidget* parent = nullptr);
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
    PictureAsker ask_;
    QTabWidget* tabs_;
    TfrmTransparentEditor* transparent_;
    TfrmClipEditor* clip_;
    TfrmEffectEditor* effect_;
};

}  // namespace poremi
