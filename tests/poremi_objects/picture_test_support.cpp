/*
 * Sets up object tests and gives them their inputs and outputs: it registers the stream classes,
 * puts pixels into a picture, and paints a draw object either straight into an image or through a
 * PDF that pdftoppm turns back into pixels. Every file it writes, whether a sample, a PDF or a
 * stream, goes into outputFolder(), which mkpath creates on each call. The stream helpers read
 * components from bytes, round-trip an object through a file, and rename a property inside a
 * written stream.
 */
#include "tests/poremi_objects/picture_test_support.h"

#include "document/model/document_model_classes.h"
#include "document/stream/component_stream.h"
#include "document/stream/stream_dump.h"
#include "objects/object_classes.h"
#include "render/raster/graphic.h"
#include "tests/support/test_environment.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <gtest/gtest.h>

namespace poremi::test {

void registerPictureTestClasses() {
    registerDocumentModelClasses();
    registerObjectClasses();
}

void setPicturePixels(TPicture& picture, const QImage& pixels) {
    picture.setGraphic(EncodedGraphic::pngFromImage(pixels));
}

QImage paintObject(TDrawObject& object, QSize size, double pixelsPerUnit, const QColor& background) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    // Object coordinates are in document units, so this scale maps them to pixels; with
    // pixelsPerUnit 0.5, a point at unit 200 lands on pixel 100.
    painter.scale(pixelsPerUnit, pixelsPerUnit);
    object.paintTo(painter);
    return image;
}

QImage paintObjectThroughPdf(TDrawObject& object, QSize units, const QString& name) {
    const QString folder = outputFolder();
    QDir().mkpath(folder);
    const QString pdf = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
    {
        QPdfWriter writer(pdf);
        // At 254 dpi one dot is a tenth of a millimetre, so the page is units / 10 mm; 800 × 200
        // units gives an 80 × 20 mm page.
        writer.setResolution(254);
        writer.setPageSize(QPageSize(QSizeF(units) / 10.0, QPageSize::Millimeter));
        writer.setPageMargins({});
        QPainter painter(&writer);
        object.paintTo(painter);
    }
    const QString stem = folder + QLatin1Char('/') + name + QStringLiteral("_pdf");
    QProcess pdftoppm;
    // pdftoppm renders back at 254 dpi, so one output pixel is one document unit again;
    // -singlefile writes stem.png with no page-number suffix.
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"),
                                                QStringLiteral("-singlefile"), pdf, stem});
    // A null image comes back when the converter cannot start, runs longer than 30 seconds or
    // exits with an error, so callers must check isNull.
    if (!pdftoppm.waitForFinished(30000) || pdftoppm.exitCode() != 0) return {};
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

void saveSample(const QImage& image, const QString& name) {
    const QString folder = outputFolder();
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

std::unique_ptr<TComponent> readStream(const QByteArray& stream) {
    // QBuffer needs a non-const QByteArray, so the const argument is copied before it is wrapped.
    QByteArray bytes = stream;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadComponent(buffer);
}

DumpPair roundTripThroughFile(const TComponent& object, const QString& name) {
    const QString folder = outputFolder();
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name + QStringLiteral(".stream"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray written = componentStreamBytes(object);
    file.write(written);
    file.close();
    // Reopening after close puts the read position at the start of the bytes just written.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    DumpPair pair;
    pair.read = ReadComponent(file);
    pair.written = dumpComponentStream(written);
    pair.rewritten = dumpComponentStream(componentStreamBytes(*pair.read));
    return pair;
}

QByteArray streamWithRenamedProperty(const TComponent& object, const QByteArray& from, const QByteArray& to) {
    QByteArray stream = componentStreamBytes(object);
    // The name is matched together with its one-byte length prefix, which keeps it from matching
    // inside longer text. The replacement carries the new length, so renaming to "Colour" writes
    // the byte 6 first.
    const QByteArray old = char(from.size()) + from;
    EXPECT_TRUE(stream.contains(old)) << from.toStdString();
    return stream.replace(old, char(to.size()) + to);
}

}  // namespace poremi::test
