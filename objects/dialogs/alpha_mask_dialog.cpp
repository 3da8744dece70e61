/*
 * Edits a TLOAlphaMask through a private sample copy, using a fill tab, a position tab and a shape
 * button. Each edit updates the sample and redraws the preview from it. writeTo copies the
 * position, picture and fill into a real mask inside a ChangeBracket. done stores the current tab
 * for the next dialog.
 */
#include "objects/dialogs/alpha_mask_dialog.h"

#include "imagelib/choosers/picture_choice.h"

#include "objects/dialogs/position_panel.h"
#include "objects/dialogs/fill_color_panel.h"
#include "objects/dialogs/shape_length_box.h"
#include "widgets/dialog_buttons.h"

#include <QtGui/QPainter>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace poremi {
namespace {

// The tab open when the last dialog closed, for the life of the process.
int rememberedTab = 0;

// A mask smaller than this still gets a sample of at least 20×20, which also keeps the preview
// scaling away from zero sizes.
constexpr int kMinimumSampleSize = 20;

}  // namespace

TfrmAlphaMaskProperty::TfrmAlphaMaskProperty(const TLOAlphaMask& mask, PictureChoice& choice, QWidget* parent)
    : QDialog(parent),
      sample_(std::make_unique<TLOAlphaMask>()),
      choice_(choice),
      onSite_(mask.site() != nullptr),
      tabs_(new QTabWidget),
      fill_(new TfrmColorSpec),
      position_(new PositionPanel),
      shape_(new QPushButton(QStringLiteral("図形選択..."))),
      preview_(new QLabel) {
    setWindowTitle(QStringLiteral("カラーマークの設定"));
    sample_->setPicture(mask.picture());
    sample_->setFillColor(mask.fillColor());
    sample_->setShadeSize(mask.shadeSize());
    sample_->setRect({0, 0, std::max(kMinimumSampleSize, mask.width()), std::max(kMinimumSampleSize, mask.height())});

    fill_->load(mask.fillColor());
    fill_->setPictureChoice(&choice);
    // Fill edits reach the sample and preview at once, not only when the dialog closes.
    connect(fill_, &TfrmColorSpec::changed, this, [this] {
        sample_->setFillColor(fill_->fill());
        showPreview();
    });
    tabs_->addTab(fill_, QStringLiteral("塗り色"));
    position_->loadFrom(mask);
    position_->widthBox()->setEnabled(onSite_);
    position_->heightBox()->setEnabled(onSite_);
    tabs_->addTab(position_, QStringLiteral("位置"));
    // The remembered index is clamped to the tabs that exist; a mask without a site always opens
    // on the first tab.
    tabs_->setCurrentIndex(onSite_ ? std::clamp(rememberedTab, 0, tabs_->count() - 1) : 0);

    shape_->setToolTip(QStringLiteral("シェード図形の選択ダイアログを開きます"));
    connect(shape_, &QPushButton::clicked, this, [this] { chooseShape(); });
    preview_->setFixedSize(kPreviewSize);
    preview_->setFrameShape(QFrame::StyledPanel);
    auto* side = new QVBoxLayout;
    side->addWidget(preview_);
    side->addWidget(shape_);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(tabs_);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(makeDialogButtons(*this));
    showPreview();
}

TfrmAlphaMaskProperty::~TfrmAlphaMaskProperty() = default;

bool TfrmAlphaMaskProperty::hasPicture() const {
    // Requires a graphic, and one that is not empty.
    return sample_->picture().hasGraphic() && !sample_->picture().graphic()->isEmpty();
}

bool TfrmAlphaMaskProperty::chooseShape() {
    TPictureEx picture;
    // A stored mask keeps no file name; the one chosen in this dialog is offered again.
    if (!choice_.chooseMark(picture, markId_, this)) return false;
    markId_ = picture.imageID();
    sample_->setPicture(picture);
    showPreview();
    return true;
}

QImage TfrmAlphaMaskProperty::previewImage() const {
    QImage image(kPreviewSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    const TRect area = sample_->rect();
    // Fitted into the box with a small margin and centred.
    const TRect box{4, 4, kPreviewSize.width() - 4, kPreviewSize.height() - 4};
    // The sample's rectangle is fitted into the preview inset by 4 pixels. The transforms then map
    // area onto shown: translate to shown, scale by the size ratio, and shift by the area's
    // origin.
    const TRect shown = fitRectInside({0, 0, rectWidth(area), rectHeight(area)}, box);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(shown.left, shown.top);
    painter.scale(double(rectWidth(shown)) / rectWidth(area), double(rectHeight(shown)) / rectHeight(area));
    painter.translate(-area.left, -area.top);
    sample_->paintTo(painter);
    return image;
}

void TfrmAlphaMaskProperty::showPreview() { preview_->setPixmap(QPixmap::fromImage(previewImage())); }

void TfrmAlphaMaskProperty::writeTo(TLOAlphaMask& mask) const {
    // Every setter below runs while the bracket is alive.
    ChangeBracket bracket(mask.changeNotify());
    position_->writeTo(mask);
    mask.setPicture(sample_->picture());
    TColorSpec fill;
    fill_->read(fill);
    mask.setFillColor(fill);
    // A mask without a site could not have its size edited, so it takes its size from the chosen
    // picture.
    if (!onSite_) mask.sizeFromPicture();
}

void TfrmAlphaMaskProperty::done(int result) {
    // The tab is remembered whether the dialog is accepted or cancelled.
    rememberedTab = tabs_->currentIndex();
    QDialog::done(result);
}

}  // namespace poremi
