/*
 * Renders text lines into a white bitmap cropped to the text's ink, centred and in the given
 * colour. The lines are laid out with TSimpleText in a large frame and painted shifted so that the
 * ink starts at the origin.
 */
#include "imagelib/text_graphic.h"

#include "render/raster/pixel_layout.h"
#include "render/text/simple_text.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace poremi {

std::unique_ptr<TGraphic> makeTextGraphic(const QStringList& lines, std::uint32_t color)
{
    TSimpleText text;
    text.setText(lines);
    text.setAlign(taCenter);
    text.setTextColor(color);
    // One document unit becomes one pixel: the default font is then about 32 pixels high.
    const TRect frame{0, 0, 4000, 4000};
    const TRect ink = text.textBounds(frame);
    // Each side is at least one pixel, so empty text still gives a valid image.
    QImage image = allocateImage(std::max(1, rectWidth(ink)), std::max(1, rectHeight(ink)), QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-ink.left, -ink.top);
        text.draw(painter, frame);
    }
    return std::make_unique<BitmapGraphic>(TSafetyBitmap(std::move(image)));
}

}  // namespace poremi
