/*
 * Builds the background dialog as a stack of two methods: the gallery browser, and a tab widget
 * holding the fill and frame panels. The radio buttons switch the stack through setUsesGallery,
 * which also keeps OK enabled only while the gallery has a selection whenever the gallery is
 * shown. accept reads the gallery's picture into galleryPicture_ before closing. writeTo then
 * writes the gallery fill, the free panels or a blank background, depending on the state left
 * behind. done saves the tab and the method in file-level variables that the next dialog reads.
 */
#include "objects/dialogs/back_image_dialog.h"

#include "base/user_interface.h"
#include "imagelib/choosers/gallery_browsers.h"
#include "imagelib/choosers/picture_choice.h"
#include "objects/dialogs/fill_color_panel.h"
#include "objects/dialogs/shape_length_box.h"
#include "objects/picture_back_image.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QDialogButtonBox>
#include <algorithm>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// The method and tab open when the last dialog closed, for the life of the process.
int rememberedBackImageTab = 0;
// Read only for a background already on a site; a new background always starts on the gallery.
bool rememberedGalleryMethod = false;

// True when the clip is empty or covers the whole picture, so the fill is shown uncut. For
// example, {0,0,800,600} on an 800×600 picture counts as whole.
bool clipsWholePicture(const TImageData& data) {
    const TRect clip = data.clipFilter().clipRect();
    const QSize size = data.picture().graphic()->size();
    return clip.isEmpty() || clip == TRect{0, 0, size.width(), size.height()};
}

}  // namespace

TfrmBackGround::TfrmBackGround(const TLOBackImage& background, PictureChoice& choice, QWidget* parent)
    : QDialog(parent),
      choice_(choice),
      face_(background.faceInfo()),
      tabs_(new QTabWidget),
      fill_(new TfrmColorSpec),
      frame_(new TfrmColorSpec),
      frameWidth_(new ShapeLengthBox(0, 200)),
      clear_(new QPushButton(QStringLiteral("背景柄なし"))),
      galleryMethod_(new QRadioButton(QStringLiteral("背景集から(&B)"))),
      freeMethod_(new QRadioButton(QStringLiteral("自由に指定(&F)"))),
      methods_(new QStackedWidget),
      gallery_(new TfrmBackGalleryBrowser(choice.sources())) {
    setWindowTitle(QStringLiteral("背景柄の設定"));

    auto* fillPage = new QWidget;
    auto* fillLayout = new QVBoxLayout(fillPage);
    fillLayout->addWidget(fill_);
    // Pictures of the fill come from the background chooser, cut to the face's shape.
    fill_->setObjectName(QStringLiteral("fillPanel"));
    fill_->setFace(face_);
    fill_->setPictureChoice(&choice_);
    frame_->setObjectName(QStringLiteral("framePanel"));
    frame_->setPictureChoice(&choice_);
    tabs_->addTab(fillPage, QStringLiteral("塗り色"));

    auto* framePage = new QWidget;
    auto* frameLayout = new QVBoxLayout(framePage);
    auto* widthRow = new QFormLayout;
    widthRow->addRow(QStringLiteral("枠線の太さ(&F)"), frameWidth_);
    frameLayout->addLayout(widthRow);
    frameLayout->addWidget(frame_);
    tabs_->addTab(framePage, QStringLiteral("枠線"));
    // Clamped so that a remembered index outside the existing tabs falls back to a valid one.
    tabs_->setCurrentIndex(std::clamp(rememberedBackImageTab, 0, tabs_->count() - 1));

    TColorSpec fill;
    fill.assign(background.fillColor());
    // A picture shown whole is first cut to the face's shape, as a newly chosen one would be.
    if (fill.kind() == TColorSpecKind::cskBitmap && !fill.imageData().isEmpty() && clipsWholePicture(fill.imageData()))
        fill.imageData().clipFilter().setClipRect(faceAspectClip(face_, fill.imageData().picture().graphic()->size()));
    // The panel gets the adjusted copy; the background's own fill stays untouched until writeTo.
    fill_->load(fill);
    frame_->load(background.frameColor());
    frameWidth_->setValue(background.frameWidth());

    methods_->addWidget(gallery_);
    methods_->addWidget(tabs_);
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(galleryMethod_);
    methodRow->addWidget(freeMethod_);
    methodRow->addStretch();
    // Picking the free button unchecks this one, so one connection covers both buttons. The
    // setChecked inside setUsesGallery re-enters it once with the same value, which changes
    // nothing further.
    connect(galleryMethod_, &QRadioButton::toggled, this, [this](bool on) { setUsesGallery(on); });
    connect(gallery_, &ChooserPage::choiceChanged, this, &TfrmBackGround::updateOk);
    // Activating a gallery entry goes through accept, so the picture is read before the dialog
    // closes.
    connect(gallery_, &ChooserPage::choiceActivated, this, &TfrmBackGround::accept);

    QDialogButtonBox* buttons = makeDialogButtons(*this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    buttons->addButton(clear_, QDialogButtonBox::ResetRole);
    // Setting cleared_ before accept skips reading the gallery, and writeTo then only blanks the
    // background.
    connect(clear_, &QPushButton::clicked, this, [this] {
        cleared_ = true;
        accept();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(methodRow);
    layout->addWidget(methods_, 1);
    layout->addWidget(buttons);
    setUsesGallery(background.site() ? rememberedGalleryMethod : true);
    resize(600, 520);
}

bool TfrmBackGround::usesGallery() const { return galleryMethod_->isChecked(); }

void TfrmBackGround::setUsesGallery(bool gallery) {
    galleryMethod_->setChecked(gallery);
    freeMethod_->setChecked(!gallery);
    methods_->setCurrentWidget(gallery ? static_cast<QWidget*>(gallery_) : tabs_);
    updateOk();
}

void TfrmBackGround::updateOk() {
    if (ok_) ok_->setEnabled(!usesGallery() || gallery_->hasChoice());
}

void TfrmBackGround::accept() {
    // Reading here rather than in the const writeTo lets a load failure keep the dialog open with
    // its message.
    if (usesGallery() && !cleared_) {
        if (!gallery_->hasChoice()) return;
        try {
            gallery_->takeChoice(choice_.sources().loader, galleryPicture_);
        } catch (const Exception& error) {
            userInterface().showMessage(error.message());
            return;
        }
    }
    QDialog::accept();
}

void TfrmBackGround::writeTo(TLOBackImage& background) const {
    if (cleared_) {
        background.clearBackground();
        return;
    }
    // Made after the cleared case returns, so only the gallery and free-method writes happen
    // inside it.
    ChangeBracket bracket(background.changeNotify());
    if (usesGallery()) {
        TColorSpec& fill = background.fillColor();
        fill.setKind(TColorSpecKind::cskBitmap);
        fill.setTile(false);
        fill.setTileShift(false);
        fill.imageData().picture().assign(galleryPicture_);
        // Uses the same cut the constructor gives an uncut picture fill, taken from the loaded
        // picture's pixel size.
        fill.imageData().clipFilter().setClipRect(faceAspectClip(face_, galleryPicture_.graphic()->size()));
        // The gallery method leaves the frame colour as it was and only sets the frame width to 0.
        background.setFrameWidth(0);
        return;
    }
    frame_->read(background.frameColor());
    fill_->read(background.fillColor());
    background.setFrameWidth(frameWidth_->value());
}

void TfrmBackGround::done(int result) {
    // Saved on every close (OK, cancel or 背景柄なし), so the next dialog on a placed background
    // reopens the same way.
    rememberedBackImageTab = tabs_->currentIndex();
    rememberedGalleryMethod = usesGallery();
    QDialog::done(result);
}

}  // namespace poremi
