/*
 * Shared helpers for the data generators cover file reading and writing, parsing genre lists from
 * catalogue files, parsing and blending colours, CP932 catalogue encoding, drawing vector shapes
 * and rendering SVG. Every failure goes through fail, which throws std::runtime_error carrying the
 * message, so a generator reports a problem by letting that exception reach its caller. writeFile
 * creates missing folders and writes through QSaveFile, which replaces the target only when the
 * commit succeeds.
 */
#include "data/tools/generator_support.h"

#include "base/text_codec.h"
#include "imagelib/gallery_catalogue.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QImageReader>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace poremi::generator {

void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("cannot read %1").arg(path));
    // Any open failure is reported with the path; the whole file is read at once.
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // A short write or a failed commit also fails, so the target file is never left partly
    // written.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("cannot write %1").arg(path));
}

QString Genre::value(const QString& key) const {
    // The first value with a matching key is returned, and an absent key gives a default QString.
    for (const auto& [name, text] : values)
        if (name == key) return text;
    return {};
}

// Read with the catalogues' own reader.
QList<Genre> readList(const QString& path) {
    QList<Genre> genres;
    // The UTF-8 source is turned into CP932 bytes so the catalogues' own section reader can parse
    // it.
    for (const CatalogueSection& section : readCatalogueSections(cp932::encode(QString::fromUtf8(readFile(path))))) {
        Genre genre{section.name, section.value(QStringLiteral("Name")), section.value(QStringLiteral("Dir")), {}, section.values};
        for (const auto& [key, value] : section.values) {
            if (key != QLatin1String("item")) continue;
            // Each item value is split on semicolons into the file first and its kinds after it.
            // For example, star.png;shape;red gives file star.png with fields shape and red. An
            // item without a second field fails.
            QStringList fields = value.split(QLatin1Char(';'));
            if (fields.size() < 2) fail(QStringLiteral("%1: item \"%2\" names no kind").arg(path, value));
            const QString file = fields.takeFirst();
            genre.items.append({file, fields});
        }
        genres.append(genre);
    }
    return genres;
}

QString nativeFolder(const QString& root, const QString& dataPath) {
    // Backslashes in the data path become slashes before joining, so Data\Image under root gives
    // root/Data/Image.
    return QDir(root).filePath(QString(dataPath).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

QColor colourAt(const QStringList& arguments, int index) {
    // The message gives the missing index and the whole argument list.
    if (index >= arguments.size()) fail(QStringLiteral("missing colour %1 in %2").arg(index).arg(arguments.join(';')));
    const QColor colour = QColor::fromString(arguments[index]);
    if (!colour.isValid()) fail(QStringLiteral("not a colour: %1").arg(arguments[index]));
    return colour;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    // t is clamped to 0 to 1, and each channel, alpha included, moves linearly from a to b. Mixing
    // black and white at 0.5 gives mid grey.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QByteArray catalogueText(const QString& text) {
    bool lossless = false;
    // Newlines become CRLF before encoding, and any character CP932 cannot hold fails the run.
    const QByteArray bytes = cp932::encode(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")), &lossless);
    if (!lossless) fail(QStringLiteral("a catalogue name is not CP932"));
    return bytes;
}

QPainterPath heartPath(QPointF centre, double size) {
    QPainterPath path;
    // s is half the size and y grows downward. The outline starts at the bottom point, 0.9 s below
    // the centre, and two mirrored curves meet at the notch, 0.4 s above the centre.
    const double s = size / 2;
    path.moveTo(centre + QPointF(0, s * 0.9));
    path.cubicTo(centre + QPointF(-s * 1.2, s * 0.1), centre + QPointF(-s * 0.9, -s * 0.9), centre + QPointF(0, -s * 0.4));
    path.cubicTo(centre + QPointF(s * 0.9, -s * 0.9), centre + QPointF(s * 1.2, s * 0.1), centre + QPointF(0, s * 0.9));
    return path;
}

QPainterPath radialPolygon(QPointF centre, int corners, const std::function<double(int)>& radius, double turn) {
    QPainterPath path;
    for (int i = 0; i < corners; ++i) {
        // Corner i lies at angle turn + i times 2π over corners, in radians, at distance
        // radius(i). The first corner starts the path and the others extend it.
        const double a = turn + i * 2 * pi / corners;
        const QPointF point = centre + QPointF(std::cos(a) * radius(i), std::sin(a) * radius(i));
        i ? path.lineTo(point) : path.moveTo(point);
    }
    path.closeSubpath();
    return path;
}

QPainterPath starPath(QPointF centre, double outer, double inner, double turn, int points) {
    // A star with n points has 2n corners: even indices at the outer radius and odd ones at the
    // inner. Five points give ten corners 36 degrees apart.
    return radialPolygon(centre, 2 * points, [&](int i) { return i % 2 ? inner : outer; }, turn);
}

QPainterPath notePath(QPointF at, double size) {
    QPainterPath path;
    path.addEllipse(at, size * 0.32, size * 0.24);
    path.addRect(QRectF(at.x() + size * 0.24, at.y() - size * 1.1, size * 0.08, size * 1.1));
    QPainterPath flag;
    flag.moveTo(at + QPointF(size * 0.32, -size * 1.1));
    flag.cubicTo(at + QPointF(size * 0.4, -size * 0.7), at + QPointF(size * 0.8, -size * 0.7), at + QPointF(size * 0.7, -size * 0.3));
    flag.cubicTo(at + QPointF(size * 0.66, -size * 0.55), at + QPointF(size * 0.46, -size * 0.62), at + QPointF(size * 0.32, -size * 0.7));
    flag.closeSubpath();
    // The head ellipse, the stem rectangle to its right and the closed flag are united into one
    // outline.
    return path.united(flag);
}

QImage renderSvg(const QString& file, const QList<std::pair<QString, QString>>& colours, int size) {
    QString svg = QString::fromUtf8(readFile(file));
    // Each {key} placeholder in the SVG text is replaced by its colour before the image is read at
    // size by size; a null result fails with the reader's error.
    for (const auto& [key, colour] : colours) svg.replace(QLatin1Char('{') + key + QLatin1Char('}'), colour);
    QByteArray bytes = svg.toUtf8();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "svg");
    reader.setScaledSize(QSize(size, size));
    QImage image = reader.read();
    if (image.isNull()) fail(QStringLiteral("%1 does not render: %2").arg(file, reader.errorString()));
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace poremi::generator
