// Builds the shipped distortion presets from their readable source: the ".cdd" preset file and
// the "TransformPattern" thumbnail strip (cells of 94 × 37 pixels, four per row, preset n at
// column n mod 4 and row n div 4).
//   build_distortion_presets <presets.txt> <out.cdd> <out TransformPattern.png>

#include "render/distortion/cdd_file.h"
#include "render/distortion/preset_source.h"

#include <QtCore/QSaveFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <cstdio>

namespace {

constexpr int kCellWidth = 94;
constexpr int kCellHeight = 37;
constexpr int kColumns = 4;
constexpr int kSubpixels = 16;   // the lattice is mapped in 1/16 pixels and drawn scaled down

// The distortion's picture: a lattice over the unit square, bent, inside one cell.
void drawCell(QPainter& painter, poremi::TCoonsDistortion distortion, QPoint cellOrigin) {
    // The lattice spans 0..1000 in source units. The destination is the cell inset by 6 pixels
    // left and right and 4 pixels top and bottom, scaled by 16. For the cell at origin (94, 0)
    // that gives x 1600..2912 and y 64..528. The distortion is a by-value parameter, so setting
    // its source and destination changes only this copy.
    const poremi::TRect source{0, 0, 1000, 1000};
    const poremi::TRect destination{(cellOrigin.x() + 6) * kSubpixels, (cellOrigin.y() + 4) * kSubpixels,
                                    (cellOrigin.x() + kCellWidth - 6) * kSubpixels,
                                    (cellOrigin.y() + kCellHeight - 4) * kSubpixels};
    distortion.setSource(source);
    distortion.setDestination(destination);
    // Every mapped point is divided by 16 again, so the painter receives fractional pixel
    // positions inside the cell.
    const auto mapped = [&](int x, int y) { return QPointF(distortion.transformPoint({x, y})) / kSubpixels; };
    // Each straight source segment is sampled at 41 points (k = 0..40) and joined by straight
    // lines, so a bent edge becomes a polyline. Over a 1000-unit edge the integer steps are exact,
    // 25 units apiece.
    const auto curve = [&](QPoint from, QPoint to) {
        QPainterPath path(mapped(from.x(), from.y()));
        for (int k = 1; k <= 40; ++k)
            path.lineTo(mapped(from.x() + (to.x() - from.x()) * k / 40, from.y() + (to.y() - from.y()) * k / 40));
        return path;
    };
    // The four edges run clockwise, and each starts where the previous one ended, so connectPath
    // joins them into one outline that fillPath can fill.
    QPainterPath outline = curve({0, 0}, {1000, 0});
    outline.connectPath(curve({1000, 0}, {1000, 1000}));
    outline.connectPath(curve({1000, 1000}, {0, 1000}));
    outline.connectPath(curve({0, 1000}, {0, 0}));
    painter.fillPath(outline, QColor(214, 226, 250));
    painter.setPen(QPen(QColor(120, 140, 200), 0.6));
    // Three horizontal lines at 250, 500 and 750 and seven vertical lines at 125..875 split the
    // square into 4 × 8 cells. The outline is drawn after them so it covers their ends.
    for (int k = 1; k < 4; ++k) painter.drawPath(curve({0, k * 250}, {1000, k * 250}));
    for (int k = 1; k < 8; ++k) painter.drawPath(curve({k * 125, 0}, {k * 125, 1000}));
    painter.setPen(QPen(QColor(30, 50, 140), 1.2));
    painter.drawPath(outline);
}

QImage thumbnailStrip(const std::vector<poremi::DistortionPreset>& presets) {
    // Rows round up: 10 presets need (10 + 3) / 4 = 3 rows, giving a 376 × 111 strip.
    const int rows = (int(presets.size()) + kColumns - 1) / kColumns;
    QImage strip(kColumns * kCellWidth, rows * kCellHeight, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    // A preset's cell follows its index in the list, the same order in which the distortions reach
    // the .cdd file below.
    for (std::size_t n = 0; n < presets.size(); ++n)
        drawCell(painter, presets[n].distortion,
                 QPoint(int(n % kColumns) * kCellWidth, int(n / kColumns) * kCellHeight));
    return strip;
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong argument count returns 2, apart from the failures caught below, which return 1.
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s presets.txt out.cdd out.png\n", argv[0]);
        return 2;
    }
    try {
        const auto presets = poremi::readDistortionPresets(QString::fromLocal8Bit(argv[1]));
        std::vector<poremi::TCoonsDistortion> distortions;
        // The .cdd file receives only the distortions, in preset order, so entry n there and cell
        // n of the strip show the same preset.
        for (const auto& preset : presets) distortions.push_back(preset.distortion);
        poremi::TCDDFile::write(QString::fromLocal8Bit(argv[2]), distortions);

        QSaveFile png(QString::fromLocal8Bit(argv[3]));
        // QSaveFile writes to a temporary file and replaces the target only on commit. The chain
        // stops at the first failure (open, encode or commit), and each of these raises the same
        // exception.
        if (!png.open(QIODevice::WriteOnly) || !thumbnailStrip(presets).save(&png, "PNG") || !png.commit())
            throw poremi::Exception(QStringLiteral("%1 を書き込めません。").arg(QString::fromLocal8Bit(argv[3])));
        std::printf("%zu distortion presets\n", presets.size());
        return 0;
    } catch (const poremi::Exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
