/*
 * Runs the property dialog of a picture object on copies of its image data and frame picture,
 * across four tabs: picture (with reselect), crop (with a frame button), adjustment and position.
 * choosePicture and chooseFrame replace those copies through the PictureChoice and refresh the
 * crop page. pictureChanged reloads the crop page and enables the crop and adjustment pages to
 * suit the current picture. writeTo copies position, data (with the current crop), source and
 * frame back inside one change bracket, and done remembers the open tab.
 */
#include "objects/dialogs/picture_image_dialog.h"

#include "base/error.h"
#include "base/user_interface.h"
#include "imagelib/choosers/picture_choice.h"
#include "objects/dialogs/clip_pane.h"
#include "objects/dialogs/effect_editor.h"
#include "objects/dialogs/position_panel.h"
#include "objects/dialogs/transparent_editor.h"
#include "objects/picture_size.h"
#include "render/raster/pixel_layout.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

namespace {

// The page open when the last dialog closed, for the life of the process.
int rememberedPage = 0;

// Values match the order in which the tabs are added.
enum Page { PicturePage, ClipPage, EffectPage, PositionPage };

}  // namespace

TfrmIllustProperty::TfrmIllustProperty(const TLOImage& image, PictureChoice& choice, QWidget* parent)
    : QDialog(parent), choice_(choice), source_(image.imageSource()), onSite_(image.site() != nullptr) {
    imageData_.assign(image.imageData());
    framePicture_.assign(image.framePicture());
    // The title follows the source kind at opening; choosing another picture does not change it.
    setWindowTitle(image.imageSource() == TImageSource::isOnePoint ? QStringLiteral("イラストの設定")
                                                                    : QStringLiteral("イメージファイルの設定"));
    tabs_ = new QTabWidget(this);
    // The picture page's reselect button runs choosePicture.
    transparent_ = new TfrmTransparentEditor(imageData_, [this] { return choosePicture(); });
    tabs_->addTab(transparent_, QStringLiteral("イラスト"));
    clip_ = new TfrmClipEditor;
    frame_ = new QPushButton(QStringLiteral("フレーム選択"));
    frame_->setObjectName(QStringLiteral("btnFrame"));
    connect(frame_, &QPushButton::clicked, this, [this] { chooseFrame(); });
    clip_->addButton(frame_);
    tabs_->addTab(clip_, QStringLiteral("切り抜き"));
    effect_ = new TfrmEffectEditor(imageData_);
    tabs_->addTab(effect_, QStringLiteral("画質調整"));
    position_ = new PositionPanel(this);
    tabs_->addTab(position_, QStringLiteral("位置"));
    position_->loadFrom(image);
    // The frame first, so that the clip the object had stays.
    clip_->setFrame(framePicture_.image());
    pictureChanged();
    const int page = std::clamp(rememberedPage, 0, tabs_->count() - 1);
    // The remembered tab is clamped into range and replaced by the picture tab when the picture
    // does not support it.
    tabs_->setCurrentIndex(tabs_->isTabEnabled(page) ? page : PicturePage);
    // Leaving the crop page puts its clip into the copy, so that the other pages show it.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { takeClip(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(makeDialogButtons(*this));
}

// The pages edit the copy of the picture: they go before it does.
TfrmIllustProperty::~TfrmIllustProperty() { delete tabs_; }

QPushButton* TfrmIllustProperty::reselectButton() const { return transparent_->reselectButton(); }

void TfrmIllustProperty::pictureChanged() {
    clip_->load(imageData_);
    tabs_->setTabEnabled(ClipPage, TfrmClipEditor::supportsClip(imageData_));
    tabs_->setTabEnabled(EffectPage, TfrmEffectEditor::supportsEffects(imageData_));
}

void TfrmIllustProperty::takeClip() { clip_->storeTo(imageData_); }

const TImageData& TfrmIllustProperty::imageData() {
    takeClip();
    return imageData_;
}

bool TfrmIllustProperty::choosePicture() {
    // Twain and one-point sources map to their own chooser kinds; every other source uses the file
    // chooser.
    PictureSourceKind kind = source_ == TImageSource::isOnePoint ? PictureSourceKind::Illustration
                             : source_ == TImageSource::isTwain  ? PictureSourceKind::Twain
                                                                 : PictureSourceKind::File;
    TPictureEx picture;
    // When the chooser returns false, the picture, source and position are all left unchanged.
    if (!choice_.chooseBySourceKind(kind, picture, this)) return false;
    imageData_.picture().assign(picture);
    // The old clip belonged to the previous picture, so it is cleared.
    imageData_.clipFilter().setClipRect({});
    const bool illustration = kind == PictureSourceKind::Illustration;
    source_ = illustration ? TImageSource::isOnePoint : kind == PictureSourceKind::Twain ? TImageSource::isTwain : TImageSource::isFile;
    // Illustrations get frameWindowColor as their transparent colour; other pictures get none.
    imageData_.setTransparentColor(illustration ? TColor(colorRefFromQRgb(TLOImage::frameWindowColor))
                                                : TImageData::noTransparentColor);
    pictureChanged();
    clip_->reset();
    // Left and top stay as the panel has them; only width and height are refitted to the new
    // picture's clipped natural size.
    ObjectPosition place = position_->read();
    const QSize size =
        pictureExtent(naturalPictureSize(clippedPictureSize(imageData_)), {0, 0, place.width, place.height}, onSite_);
    place.width = size.width();
    place.height = size.height();
    position_->load(place);
    return true;
}

bool TfrmIllustProperty::chooseFrame() {
    // No value means the user gave up; an empty name means the frame is to be removed.
    const std::optional<QString> file = choice_.chooseFrame(framePicture_.hasGraphic(), this);
    if (!file) return false;
    if (file->isEmpty()) {
        framePicture_.clear();
    } else {
        try {
            framePicture_.loadFromFile(*file);
        } catch (const Exception& error) {
            // A frame that fails to load is reported, and the crop page is not updated.
            userInterface().showMessage(error.message());
            return false;
        }
    }
    clip_->setFrame(framePicture_.image());
    return true;
}

void TfrmIllustProperty::writeTo(TLOImage& image) {
    ChangeBracket bracket(image.changeNotify());
    position_->writeTo(image);
    // imageData() writes the crop page's clip first, so the stored data carries the crop as it
    // stands.
    image.setImageData(imageData());
    image.setImageSource(source_);
    image.setFramePicture(framePicture_);
}

void TfrmIllustProperty::done(int result) {
    // Saved however the dialog ends, OK or Cancel.
    rememberedPage = tabs_->currentIndex();
    QDialog::done(result);
}

}  // namespace poremi
