/*
 * Builds the pictures and files that the image-library tests share. gradientImage colours each
 * pixel by its position, so a cut-out cell can be checked against its source. bmpFileOf takes the
 * BMP file bytes from a bitmap graphic's saved form. writeTestFile reports a failed write as a
 * gtest failure without stopping the test and answers the path either way.
 */
#include "tests/poremi_imagelib/image_fixtures.h"

#include "render/raster/graphic.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace poremi::test {

QImage gradientImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 255 / width, y * 255 / height, 40));
    return image;
}

QByteArray bmpFileOf(const QImage& image)
{
    // The saved form is the file after its 32-bit length.
    return BitmapGraphic(TSafetyBitmap(image)).savedForm().mid(4);
}

QString writeTestFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
    return path;
}

}  // namespace poremi::test
