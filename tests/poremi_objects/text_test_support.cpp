/*
 * Renders one drawing object into an RGB image at a chosen resolution so tests can check its
 * pixels, and saves such images into the test output folder. useTextTestFonts hands off to
 * pinTestFonts.
 */
#include "tests/poremi_objects/text_test_support.h"

#include "document/model/draw_object.h"
#include "tests/support/test_fonts.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtGui/QPainter>
#include <cmath>

namespace poremi::test {

void useTextTestFonts() {
    pinTestFonts();
}

QImage renderObject(TDrawObject& object, int dpi, QRgb background, QSize unitsSize) {
    // Sizes are in tenths of a millimetre, 254 to the inch. For example, 1000 units at 254 dpi
    // give ceil(1000 * 254 / 254.0) = 1000 pixels. Rounding up keeps a part-pixel edge of the
    // object inside the image.
    QImage image(int(std::ceil(unitsSize.width() * dpi / 254.0)), int(std::ceil(unitsSize.height() * dpi / 254.0)),
                 QImage::Format_RGB32);
    // Stores the resolution in dots per metre (dpi / 0.0254), so a saved sample carries its dpi.
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(background);
    QPainter painter(&image);
    // Uses the same factor as the image size, so the object paints in its own units and fills the
    // image exactly.
    painter.scale(dpi / 254.0, dpi / 254.0);
    object.paintTo(painter);
    return image;
}

void saveSample(const QImage& image, const char* fileName) {
    image.save(QDir(outputFolder()).filePath(QString::fromLatin1(fileName)));
}

}  // namespace poremi::test
