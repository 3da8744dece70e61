/*
 * PicturePicker draws a rendering of the processed picture fitted over a chequer, and while
 * picking turns a press or a left-button drag into a pixel of the original graphic, emitted as
 * picked. TfrmTransparentEditor links the checkbox to picking and the picked signal to the data's
 * transparent colour. A listener on the data's notifier re-runs showData after changes, which
 * brings the checkbox, swatch and picker back in line with the data. The listener is removed in
 * the destructor, so the data must outlive the page.
 */
#include "objects/dialogs/transparent_editor.h"

#include "base/arithmetic.h"
#include "render/geometry/rect.h"
#include "render/raster/graphic.h"
#include "widgets/color_grid.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

PicturePicker::PicturePicker(QWidget* parent) : QWidget(parent) { setMinimumSize(sizeHint()); }

void PicturePicker::setPicture(const TImageData& data) {
    // Both are cleared first, so data without a processed picture shows nothing and pixelAt
    // answers (-1, -1).
    shown_ = QImage();
    pixels_ = {};
    if (const TGraphic* processed = data.processedPicture()) {
        // The original graphic's size, not the shown one, so a picked point indexes the
        // unprocessed picture.
        pixels_ = data.picture().graphic()->size();
        shown_ = QImage(processed->size(), QImage::Format_ARGB32_Premultiplied);
        shown_.fill(Qt::transparent);
        QPainter painter(&shown_);
        data.draw(painter, shown_.rect());
    }
    update();
}

void PicturePicker::setPicking(bool on) {
    picking_ = on;
    setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
}

QRect PicturePicker::pictureRect() const {
    if (shown_.isNull()) return {};
    // Fitted with a 4-pixel border inside the widget; empty while nothing is shown.
    return fitRectInside({0, 0, shown_.width(), shown_.height()}, {4, 4, width() - 4, height() - 4}).toQRect();
}

QPoint PicturePicker::pixelAt(QPoint point) const {
    const QRect area = pictureRect();
    if (area.isEmpty() || pixels_.isEmpty()) return {-1, -1};
    const QPoint inside = point - area.topLeft();
    // Scales the offset from the shown area to picture pixels: 800 pixels wide shown 200 wide, an
    // offset of 50 gives 50 * 800 / 200 = 200. The clamp keeps points on the area's far edge
    // inside the picture.
    return {std::clamp(mulDiv(inside.x(), pixels_.width(), area.width()), 0, pixels_.width() - 1),
            std::clamp(mulDiv(inside.y(), pixels_.height(), area.height()), 0, pixels_.height() - 1)};
}

void PicturePicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    // A chequer shows what became transparent.
    const QRect area = pictureRect();
    // Cells alternate on the parity of x/8 + y/8 and are clipped to the area; an empty area draws
    // none.
    for (int y = area.top(); y <= area.bottom(); y += 8)
        for (int x = area.left(); x <= area.right(); x += 8)
            if ((x / 8 + y / 8) % 2) painter.fillRect(QRect(x, y, 8, 8).intersected(area), QColor(220, 220, 220));
    if (!shown_.isNull()) painter.drawImage(area, shown_);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Any button starts a pick, but only a left-button drag continues it.
void PicturePicker::mousePressEvent(QMouseEvent* event) { pick(event->position().toPoint()); }

void PicturePicker::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) pick(event->position().toPoint());
}

void PicturePicker::pick(QPoint point) {
    // Points outside the shown picture are ignored rather than clamped to its edge.
    if (!picking_ || !pictureRect().contains(point)) return;
    emit picked(pixelAt(point));
}

TfrmTransparentEditor::TfrmTransparentEditor(TImageData& data, std::function<bool()> reselect, QWidget* parent)
    : QWidget(parent), data_(data), picker_(new PicturePicker) {
    picker_->setObjectName(QStringLiteral("imgPicture"));
    transparent_ = new QCheckBox(QStringLiteral("透明色を指定する"));
    transparent_->setObjectName(QStringLiteral("chkTransparent"));
    swatch_ = new QLabel;
    swatch_->setObjectName(QStringLiteral("shpTransparentColor"));
    swatch_->setFixedSize(40, 20);
    swatch_->setFrameShape(QFrame::Box);
    swatch_->setAutoFillBackground(true);
    reselect_ = new QPushButton(QStringLiteral("再選択..."));
    reselect_->setObjectName(QStringLiteral("btnReselect"));
    reselect_->setVisible(bool(reselect));
    // The callback's answer is not used here.
    connect(reselect_, &QPushButton::clicked, this, [reselect] { reselect(); });
    connect(transparent_, &QCheckBox::clicked, this, [this](bool on) {
        // Checking alone sets no colour; the eyedropper does.
        if (!on) data_.setTransparentColor(TImageData::noTransparentColor);
        picker_->setPicking(on);
    });
    connect(picker_, &PicturePicker::picked, this, [this](QPoint pixel) {
        const QImage source = data_.picture().image();
        // Rejects the (-1, -1) of an empty picker and any pixel outside the image actually
        // sampled.
        if (!source.valid(pixel)) return;
        data_.setTransparentColor(TColor(colorRefFromQRgb(source.pixel(pixel))));
    });
    auto* side = new QVBoxLayout;
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(transparent_);
    colorRow->addWidget(swatch_);
    colorRow->addStretch();
    side->addLayout(colorRow);
    side->addStretch();
    side->addWidget(reselect_, 0, Qt::AlignLeft);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picker_, 1);
    layout->addLayout(side);
    listener_ = data_.notifier().addListener([this] { showData(); });
    showData();
}

TfrmTransparentEditor::~TfrmTransparentEditor() { data_.notifier().removeListener(listener_); }

bool TfrmTransparentEditor::supportsTransparency(const TImageData& data) {
    const TGraphic* graphic = data.picture().graphic();
    if (!graphic) return false;
    const GraphicFormat format = graphic->format();
    return format == GraphicFormat::Bitmap || format == GraphicFormat::Png || format == GraphicFormat::Jpeg;
}

void TfrmTransparentEditor::showData() {
    const bool supported = supportsTransparency(data_);
    const bool on = data_.transparentColor() != TImageData::noTransparentColor;
    transparent_->setEnabled(supported);
    // A box the user checked stays checked while no colour is picked yet; otherwise the box
    // follows the data, and an unsupported picture always unchecks it.
    if (!transparent_->isChecked() || !supported) transparent_->setChecked(supported && on);
    picker_->setPicking(transparent_->isChecked());
    QPalette palette = swatch_->palette();
    // Without a transparent colour the swatch shows the base colour.
    palette.setColor(QPalette::Window, on ? toQColor(std::uint32_t(data_.transparentColor())) : palette.color(QPalette::Base));
    swatch_->setPalette(palette);
    picker_->setPicture(data_);
}

}  // namespace poremi
