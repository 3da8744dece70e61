/*
 * Builds the Photo CD dialog and keeps its controls and the file's access object in step. The
 * combo boxes and check boxes are read into a resolution, format and transform code, which
 * loadPreview writes into access_ before loading the picture. choosePhotoCdPicture calls openImage
 * before exec. openImage sets the controls first and only then connects their signals, so setting
 * them does not reload the preview. applyChoices compares the controls with what access_ last
 * loaded, and accept stores colours and size in the caller's PhotoCdChoices.
 */
#include "imagelib/photocd/dialogs/photo_cd_dialog.h"

#include "base/user_interface.h"
#include "imagelib/photocd/photo_cd_transform.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// Indexed by the colours entry, so the order here must match the entries added in build.
constexpr int formats[] = {pcdFormatGrey256, pcdFormatPalette256, pcdFormatTrueColor};
constexpr int rotations[] = {pcdTransformNone, pcdTransformRotate90, pcdTransformRotate180, pcdTransformRotate270};
// The index of the "270" entry among the rotations.
constexpr int rotation270Entry = 3;
// The preview shows the largest picture, 768 × 512, at half its size.
constexpr QSize previewBox(384, 384);

}  // namespace

TfrmPhotoCD::TfrmPhotoCD(const QString& fileName, int displayBitsPerPixel, PhotoCdChoices& remembered, QWidget* parent)
    : QDialog(parent), fileName_(fileName), displayBitsPerPixel_(displayBitsPerPixel), remembered_(remembered) {
    build();
}

void TfrmPhotoCD::build() {
    setWindowTitle(QStringLiteral("PhotoCDｲﾒｰｼﾞの設定"));
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("preview"));
    picture_->setFixedSize(previewBox);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFrameShape(QFrame::StyledPanel);
    picture_->setFrameShadow(QFrame::Sunken);

    size_ = new QComboBox(this);
    size_->setObjectName(QStringLiteral("size"));
    size_->addItems({QStringLiteral("小 192x128"), QStringLiteral("中 384x256"), QStringLiteral("大 768x512")});
    colours_ = new QComboBox(this);
    colours_->setObjectName(QStringLiteral("colours"));
    colours_->addItems({QStringLiteral("256色ｸﾞﾚｰｽｹｰﾙ"), QStringLiteral("256色ｶﾗｰ"), QStringLiteral("16M色ﾌﾙｶﾗｰ")});
    rotation_ = new QComboBox(this);
    rotation_->setObjectName(QStringLiteral("rotation"));
    rotation_->addItems({QStringLiteral("しない"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")});
    flipVertical_ = new QCheckBox(QStringLiteral("垂直反転(&V)"), this);
    flipVertical_->setObjectName(QStringLiteral("flipVertical"));
    flipHorizontal_ = new QCheckBox(QStringLiteral("水平反転(&H)"), this);
    flipHorizontal_->setObjectName(QStringLiteral("flipHorizontal"));

    auto* choices = new QFormLayout;
    choices->addRow(QStringLiteral("ｻｲｽﾞ(&S)"), size_);
    choices->addRow(QStringLiteral("色数(&C)"), colours_);
    choices->addRow(QStringLiteral("回転(&R)"), rotation_);
    choices->addRow(flipVertical_);
    choices->addRow(flipHorizontal_);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addLayout(choices);
    side->addStretch();
    side->addWidget(buttons, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture_, 0, Qt::AlignTop);
    layout->addLayout(side);
    // The dialog is fixed to the size the layout asks for once every control is in place.
    setFixedSize(sizeHint());
}

// Entries 0 to 2 are resolutions 1 to 3, which are also the bit numbers resolutionMask uses: the
// smallest size is bit 1 << 1.
int TfrmPhotoCD::chosenResolution() const { return size_->currentIndex() + 1; }

int TfrmPhotoCD::chosenFormat() const { return formats[colours_->currentIndex()]; }

int TfrmPhotoCD::chosenTransform() const {
    // The rotation's code, with each checked flip's bit toggled by exclusive or.
    return rotations[rotation_->currentIndex()] ^ (flipVertical_->isChecked() ? pcdTransformFlipVertical : 0) ^
           (flipHorizontal_->isChecked() ? pcdTransformFlipHorizontal : 0);
}

void TfrmPhotoCD::showTransform(int transform) {
    // The codes with a quarter turn read as "270" and flips.
    rotation_->setCurrentIndex(transform & pcdTransformRotate270 ? rotation270Entry : 0);
    flipVertical_->setChecked(transform & pcdTransformFlipVertical);
    flipHorizontal_->setChecked(transform & pcdTransformFlipHorizontal);
}

void TfrmPhotoCD::offerSizesOfTheFile() {
    auto* sizes = static_cast<QStandardItemModel*>(size_->model());
    int fallback = -1;
    for (int entry = 0; entry < size_->count(); ++entry) {
        const bool held = access_.resolutionMask() & (1u << (entry + 1));
        sizes->item(entry)->setEnabled(held);
        // The largest size held up to the remembered one, else the smallest held.
        if (held && (fallback < 0 || entry <= remembered_.size)) fallback = entry;
    }
    // The current entry stays when the file holds it; otherwise fallback is chosen. With
    // remembered size 2 and only entries 0 and 1 held, fallback ends at 1; with remembered size 0
    // and only entry 2 held, it is 2.
    if (!(access_.resolutionMask() & (1u << chosenResolution()))) size_->setCurrentIndex(fallback);
}

bool TfrmPhotoCD::openImage() {
    colours_->setCurrentIndex(remembered_.colours);
    // These are set before the file opens and before the signals below are connected, so these
    // changes load nothing.
    size_->setCurrentIndex(remembered_.size);
    if (!access_.open(fileName_, displayBitsPerPixel_)) {
        userInterface().showMessage(QStringLiteral("%1をオープンできません").arg(fileName_));
        return false;
    }
    offerSizesOfTheFile();
    showTransform(access_.transform());
    // loadPreview writes the controls' values into access_, so applyChoices later compares against
    // what is shown.
    loadPreview();
    for (QComboBox* box : {size_, colours_, rotation_})
        connect(box, &QComboBox::currentIndexChanged, this, &TfrmPhotoCD::applyChoices);
    for (QCheckBox* box : {flipVertical_, flipHorizontal_}) connect(box, &QCheckBox::toggled, this, &TfrmPhotoCD::applyChoices);
    return true;
}

bool TfrmPhotoCD::applyChoices() {
    // access_ holds the three values of the last load, so only a real change reaches loadPreview.
    if (chosenResolution() == access_.resolution() && chosenFormat() == access_.format() &&
        chosenTransform() == access_.transform())
        return false;
    loadPreview();
    return true;
}

void TfrmPhotoCD::loadPreview() {
    access_.setResolution(chosenResolution());
    access_.setFormat(chosenFormat());
    access_.setTransform(chosenTransform());
    preview_ = access_.load();
    QPixmap shown = QPixmap::fromImage(preview_);
    // Only a picture larger than the box is scaled, keeping its proportions: 768 × 512 becomes 384
    // × 256, while 384 × 256 and 192 × 128 are shown as they are.
    if (shown.width() > previewBox.width() || shown.height() > previewBox.height())
        shown = shown.scaled(previewBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture_->setPixmap(shown);
}

void TfrmPhotoCD::accept() {
    // Rotation and flips are not remembered, so the next file shows its own transform.
    remembered_.colours = colours_->currentIndex();
    remembered_.size = size_->currentIndex();
    QDialog::accept();
}

std::optional<QImage> choosePhotoCdPicture(const QString& fileName, PhotoCdChoices& remembered, QWidget* parent) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Without a screen, a depth of 24 bits is assumed.
    TfrmPhotoCD dialog(fileName, screen ? screen->depth() : 24, remembered, parent);
    // openImage runs first, so for a file that does not open the user sees its message and no
    // dialog.
    if (!dialog.openImage() || dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.preview();
}

}  // namespace poremi
