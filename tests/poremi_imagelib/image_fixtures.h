#pragma once
// What the image library's tests make their pictures and files from.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace poremi::test {

// Red grows to the right, green downwards: every pixel tells where it came from.
QImage gradientImage(int width, int height);
// A BMP file of the image.
QByteArray bmpFileOf(const QImage& image);
// Writes bytes as folder/name and answers the path (a failed write fails the test).
QString writeTestFile(const QString& folder, const QString& name, const QByteArray& bytes);

}  // namespace poremi::test
