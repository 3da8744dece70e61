/*
 * Paints a fill colour through a grey mask built from a picture. mask() pads the picture with a
 * black border of ShadeSize, blurs it, turns it by Angle and caches the result in mask_. paint
 * then composes the fill and the stretched mask in a device layer. A change to the picture,
 * ShadeSize or Angle, or a resize of a turned mask, clears the cache. A change to the fill colour
 * only redraws, because the fill is not part of the mask. Bounds, hits, resizing and the outline
 * come from the turned-rectangle helpers.
 */
#include "objects/picture_alpha_mask.h"

#include "document/stream/class_declaration.h"
#include "objects/picture_layer.h"
#include "objects/picture_size.h"
#include "objects/picture_turned_rect.h"
#include "render/effects/quadrilateral_mapping.h"
#include "render/raster/blur.h"
#include "render/raster/pixel_layout.h"

#include <QtGui/QPainter>

namespace poremi {

const ClassInfo& TLOAlphaMask::staticClassInfo() {
    static const ClassInfo info = describeClass<TLOAlphaMask, TLORectBase>("TLOAlphaMask", [](auto& c) {
        // FillColor and Picture are reached through mutable references; their notifiers fire the
        // listeners set in the constructor.
        c.integer("Angle", &TLOAlphaMask::angle, &TLOAlphaMask::setAngle).defaultValue(0);
        c.object("FillColor", qNonConstOverload<>(&TLOAlphaMask::fillColor));
        c.object("Picture", qNonConstOverload<>(&TLOAlphaMask::picture));
        c.integer("ShadeSize", &TLOAlphaMask::shadeSize, &TLOAlphaMask::setShadeSize).defaultValue(0);
    });
    return info;
}

TLOAlphaMask::TLOAlphaMask(TComponent* owner) : Blendable<TLORectBase>(owner) {
    // The fill colour is not part of the cached mask, so a change to it only redraws; a new
    // picture also drops the cache.
    fillColor_.notifier().addListener([this] { changed(); });
    picture_.notifier().addListener([this] { maskChanged(); });
}

void TLOAlphaMask::maskChanged() {
    mask_.reset();
    changed();
}

void TLOAlphaMask::setAngle(int angle) {
    if (angle == angle_) return;
    angle_ = angle;
    // The cached mask holds the turn, so a new angle clears it.
    mask_.reset();
    updateControlBounds();
    changed();
}

void TLOAlphaMask::setShadeSize(int size) {
    if (size == shadeSize_) return;
    shadeSize_ = size;
    maskChanged();
}

void TLOAlphaMask::sizeFromPicture() {
    // 300 × 200 is used when there is no picture or its graphic is empty.
    QSize size(300, 200);
    if (picture_.hasGraphic() && !picture_.graphic()->isEmpty())
        size = pictureExtent(naturalPictureSize(picture_.graphic()->size()), rect(), site() != nullptr);
    setRect({left(), top(), left() + size.width(), top() + size.height()});
}

TRect TLOAlphaMask::getBounds() const { return turnedRectBounds(rect(), angle_); }

bool TLOAlphaMask::hitTest(QPoint point) const { return turnedRectContains(rect(), angle_, point); }

void TLOAlphaMask::setExtent(int width, int height) {
    const QSize size = turnedRectExtent(rect(), angle_, width, height);
    setRect({left(), top(), left() + size.width(), top() + size.height()});
}

void TLOAlphaMask::strokeOutline(QPainter& painter) { painter.drawPolygon(turnedRectOutline(rect(), angle_)); }

void TLOAlphaMask::setRect(const TRect& rect) {
    const TRect before = this->rect();
    TLORectBase::setRect(rect);
    // A turned mask is mapped onto the object's size.
    if (angle_ % 360 != 0 && (rectWidth(before) != width() || rectHeight(before) != height())) mask_.reset();
}

// Blending is needed whenever there is a picture, a ratio other than 100 or a shade.
bool TLOAlphaMask::needsBlending() const { return blendRatio() != 100 || picture_.hasGraphic() || blendShade(); }

QImage TLOAlphaMask::mask() const {
    if (mask_) return *mask_;
    // The cache is set to a null image before any work, so a missing or over-budget picture is
    // cached as null and not retried until the cache is cleared.
    mask_ = QImage();
    const QImage source = picture_.image();
    if (source.isNull()) return *mask_;
    // Sizes from a stream go through the picture budget: too large paints nothing.
    const std::int64_t border = std::max(0, shadeSize_);
    const std::int64_t maskWidth = source.width() + 2 * border, maskHeight = source.height() + 2 * border;
    if (!isAcceptablePictureSize(maskWidth, maskHeight, 8)) return *mask_;
    QImage grey = allocateImage(int(maskWidth), int(maskHeight), QImage::Format_Grayscale8);
    grey.fill(0);
    {
        QPainter painter(&grey);
        // The picture sits inside the border, leaving black around it for the blur to fade into.
        painter.drawImage(QPoint(int(border), int(border)), greyOf(source));
    }
    // Example: ShadeSize 4 on a 100 × 50 picture gives a 108 × 58 mask blurred by 4 in each
    // direction.
    if (border > 0) blurBitmap(grey, grey.rect(), double(border), double(border));
    if (angle_ % 360 != 0) {
        // The mask's corners are mapped onto the turned corners of a rectangle the object's size,
        // at least 1 × 1; the parts left uncovered are black, so they stay transparent.
        const TRect size{0, 0, std::max(1, width()), std::max(1, height())};
        const QPolygon turned = turnedRectOutline(size, angle_);
        grey = mapOntoQuadrilateral(grey, {turned[0], turned[1], turned[2], turned[3]}, Qt::black).image;
    }
    mask_ = grey;
    return *mask_;
}

void TLOAlphaMask::drawMask(QPainter& painter) const {
    const QImage coverage = mask();
    if (coverage.isNull()) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretched into getBounds, the box around the turned rectangle when the mask is turned.
    painter.drawImage(getBounds().toQRectF(), coverage);
    painter.restore();
}

void TLOAlphaMask::paint(QPainter& painter) {
    // Without a mask nothing shows.
    if (mask().isNull()) return;
    const TRect bounds = getBounds();
    const DeviceLayer layer(painter, bounds);
    // An empty layer paints nothing.
    if (layer.isEmpty()) return;
    QImage colour = layer.newImage(QImage::Format_ARGB32_Premultiplied, Qt::transparent);
    // The fill and the white-on-black mask are drawn into two images of the same layer;
    // applyCoverage combines the fill with the grey of the mask before the layer is drawn.
    QImage coverage = layer.newImage(QImage::Format_RGB32, Qt::black);
    {
        QPainter onColour(&colour);
        layer.prepare(onColour);
        fillColor_.paint(onColour, bounds.toQRect());
        QPainter onCoverage(&coverage);
        layer.prepare(onCoverage);
        drawMask(onCoverage);
    }
    applyCoverage(colour, greyOf(coverage));
    layer.draw(painter, colour);
}

}  // namespace poremi
