/*
 * Edits a copy of a picture holder in three tabs that share data_. The transparent and effect
 * pages are handed the copy directly, while the crop page loads from it and writes its clip back
 * on each tab change or when imageData() is read. reselect swaps in a new picture through the
 * asker, then reloads the crop page and which pages are enabled.
 */
#include "objects/dialogs/image_data_editor.h"

#include "objects/dialogs/clip_pane.h"
#include "objects/dialogs/effect_editor.h"
#include "objects/dialogs/transparent_editor.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

TfrmImageDataEditor::TfrmImageDataEditor(const TImageData& data, PictureAsker ask, QWidget* parent)
    : QDialog(parent), ask_(std::move(ask)), tabs_(new QTabWidget) {
    data_.assign(data);
    setWindowTitle(QStringLiteral("透過色・切抜きの設定"));
    std::function<bool()> reselectPicture;
    // Without an asker, the transparent page gets an empty function.
    if (ask_) reselectPicture = [this] { return reselect(); };
    transparent_ = new TfrmTransparentEditor(data_, reselectPicture);
    clip_ = new TfrmClipEditor;
    effect_ = new TfrmEffectEditor(data_);
    tabs_->addTab(transparent_, QStringLiteral("イメージ"));
    tabs_->addTab(clip_, QStringLiteral("切り抜き"));
    tabs_->addTab(effect_, QStringLiteral("画質調整"));
    clip_->load(data_);
    // Leaving the crop page puts its clip into the copy, so that the other pages show it.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { takeClip(); });
    enablePages();
    // Shows the first enabled tab; if none is enabled, the current tab is left as it is.
    for (int k = 0; k < tabs_->count(); ++k)
        if (tabs_->isTabEnabled(k)) {
            tabs_->setCurrentIndex(k);
            break;
        }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(makeDialogButtons(*this));
    resize(560, 420);
}

// The pages edit the copy of the picture: they go before it does.
TfrmImageDataEditor::~TfrmImageDataEditor() { delete tabs_; }

void TfrmImageDataEditor::takeClip() { clip_->storeTo(data_); }

const TImageData& TfrmImageDataEditor::imageData() {
    // The crop page's clip is written first, so the returned copy includes a crop not yet taken by
    // a tab change.
    takeClip();
    return data_;
}

bool TfrmImageDataEditor::reselect() {
    TImageData fresh;
    // When the asker declines, data_ is untouched and the caller learns nothing changed.
    if (!ask_(fresh, this)) return false;
    data_.assign(fresh);
    // The crop page and the page states must follow the new picture, or they would describe the
    // old one.
    clip_->load(data_);
    enablePages();
    return true;
}

void TfrmImageDataEditor::enablePages() {
    // Indices 0, 1 and 2 follow the addTab order above.
    tabs_->setTabEnabled(0, !data_.isEmpty());
    tabs_->setTabEnabled(1, TfrmClipEditor::supportsClip(data_));
    tabs_->setTabEnabled(2, TfrmEffectEditor::supportsEffects(data_));
}

}  // namespace poremi
