// Builds the shipped galleries from their readable sources: the illustrations rendered from the
// SVG motifs in the colours their list gives, the backgrounds and frames painted by the kinds
// below, a "Preview.ic" of thumbnails in every folder, and the catalogues "Illust.dat" and
// "BackGrnd.dat" in CP932.
//
// Usage: build_galleries SOURCE_FOLDER DATA_ROOT
//   SOURCE_FOLDER holds illustrations.ini, backgrounds.ini, frames.ini and motifs/;
//   DATA_ROOT receives Data\Illust, Data\BackGrnd and Data\trimming.

#include "data/tools/generator_support.h"
#include "imagelib/gallery_catalogue.h"
#include "imagelib/image_cache.h"
#include "imagelib/thumbnail.h"
#include "imagelib/thumbnail_provider.h"
#include "render/raster/graphic.h"
#include "render/raster/picture_codecs.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace poremi {
namespace {

using namespace generator;

// Every generated picture is square; these are the side lengths in pixels for illustrations,
// backgrounds and frames.
constexpr int illustrationSize = 800;
constexpr int backgroundSize = 1500;
constexpr int frameSize = 1200;

// ---- noise ----------------------------------------------------------------------------------

class Noise {
public:
    // The seed is multiplied and offset in 32-bit arithmetic, so neighbouring seeds such as 1 and
    // 2 give unrelated streams. Negative seeds wrap when cast and are accepted.
    explicit Noise(int seed) : seed_(std::uint32_t(seed) * 2654435761u + 1013904223u) {}

    // Smooth value noise in 0..1.
    double value(double x, double y) const {
        // std::floor, not a cast, picks the lattice cell, so negative coordinates land in the cell
        // to their left: x = -0.5 uses corners -1 and 0.
        const double fx = std::floor(x), fy = std::floor(y);
        const int ix = int(fx), iy = int(fy);
        const double tx = smooth(x - fx), ty = smooth(y - fy);
        const double a = lattice(ix, iy), b = lattice(ix + 1, iy), c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
        // Bilinear blend of the four corner values with smoothed weights. The result always lies
        // between the smallest and largest corner, hence within 0..1.
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    }
    // Fractal sum of octaves in 0..1.
    double fbm(double x, double y, int octaves = 5) const {
        // Each octave roughly doubles the frequency and halves the weight. With 5 octaves the
        // weights are 0.5, 0.25, 0.125, 0.0625 and 0.03125, totalling 0.96875, and dividing by
        // that total keeps the sum in 0..1.
        double sum = 0, amplitude = 0.5, total = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += value(x, y) * amplitude;
            total += amplitude;
            // The factor 2.03 is used instead of exactly 2.
            x *= 2.03;
            y *= 2.03;
            amplitude *= 0.5;
        }
        return sum / total;
    }
    // A repeatable random number in 0..1 for an index.
    double random(int index) const { return lattice(index, 7919); }

private:
    // Smoothstep: 0 maps to 0, 0.5 to 0.5 and 1 to 1, with zero slope at both ends, so value noise
    // has no visible creases along cell borders.
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    double lattice(int x, int y) const {
        // Hashes the two integer coordinates together with the seed; the shifts and multiplies
        // that follow spread every input bit across the word.
        std::uint32_t h = seed_ ^ (std::uint32_t(x) * 374761393u) ^ (std::uint32_t(y) * 668265263u);
        h = (h ^ (h >> 13)) * 1274126177u;
        // Dividing by the largest 32-bit value maps the hash onto 0..1 inclusive.
        return double(h ^ (h >> 16)) / 4294967295.0;
    }
    std::uint32_t seed_;
};

// Every pixel from a function of its position.
QImage perPixel(int size, const std::function<QColor(double x, double y)>& colourAt) {
    // The lambda is called once per pixel with integer coordinates: 1500 × 1500 = 2,250,000 calls
    // for a background texture. RGB32 scan lines are QRgb arrays, so each result is stored
    // directly.
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) line[x] = colourAt(x, y).rgb();
    }
    return image;
}

// ---- illustrations --------------------------------------------------------------------------

QImage renderMotif(const QString& motifs, const Item& item) {
    // The item's arguments are the motif name followed by three colours, passed to the SVG
    // renderer under the keys A, B and C; fewer than four arguments stops the build.
    if (item.arguments.size() < 4) fail(QStringLiteral("illustration %1 needs a motif and three colours").arg(item.file));
    return renderSvg(QDir(motifs).filePath(item.arguments[0] + QStringLiteral(".svg")),
                     {{QStringLiteral("A"), item.arguments[1]}, {QStringLiteral("B"), item.arguments[2]}, {QStringLiteral("C"), item.arguments[3]}},
                     illustrationSize);
}

// ---- backgrounds ----------------------------------------------------------------------------

QImage gradient(const Item& item) {
    // The arguments are "radial" with two colours, or an angle in degrees followed by one or more
    // colours.
    QImage image(backgroundSize, backgroundSize, QImage::Format_RGB32);
    QPainter painter(&image);
    const QPointF centre(backgroundSize / 2.0, backgroundSize / 2.0);
    if (item.arguments[0] == QLatin1String("radial")) {
        // The radius is 0.72 × 1500 = 1080, a little beyond the corner distance of 750 × √2 ≈
        // 1061, so the corners stay just short of the outer colour.
        QRadialGradient fill(centre, backgroundSize * 0.72);
        fill.setColorAt(0, colourAt(item.arguments, 1));
        fill.setColorAt(1, colourAt(item.arguments, 2));
        painter.fillRect(image.rect(), fill);
        return image;
    }
    const double angle = item.arguments.value(1).toDouble() * pi / 180;
    const QPointF direction(std::cos(angle), std::sin(angle));
    // Reach is the centre-to-corner distance projected on the direction, so the gradient ends
    // touch the farthest corners. At 0° the reach is 750, spanning x 0..1500. At 45° it is about
    // 1061.
    const double reach = backgroundSize / 2.0 * (std::abs(direction.x()) + std::abs(direction.y()));
    QLinearGradient fill(centre - direction * reach, centre + direction * reach);
    const int colours = int(item.arguments.size()) - 2;
    // Colours are spread evenly from stop 0 to stop 1: three colours sit at 0, 0.5 and 1, and a
    // single colour sits at 0.
    for (int i = 0; i < colours; ++i) fill.setColorAt(colours == 1 ? 0 : double(i) / (colours - 1), colourAt(item.arguments, 2 + i));
    painter.fillRect(image.rect(), fill);
    return image;
}

// Arguments are the pattern kind, then the ground and figure colours. The ground fills the image
// first, and each kind draws figure shapes over it.
QImage pattern(const Item& item) {
    const QString& kind = item.arguments[0];
    const QColor ground = colourAt(item.arguments, 1), figure = colourAt(item.arguments, 2);
    QImage image(backgroundSize, backgroundSize, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(figure);
    // The noise seed comes from the item's file name, so two items of the same kind still get
    // different random placements.
    const Noise noise(int(qHash(item.file)));
    if (kind == QLatin1String("dots")) {
        // Rows 0..15 and columns 0..16 at 100 pixels, with odd rows shifted by 50 for a staggered
        // grid. The extra column covers the right edge after that shift.
        for (int row = 0; row <= 15; ++row)
            for (int column = 0; column <= 16; ++column)
                painter.drawEllipse(QPointF(column * 100 + (row % 2) * 50, row * 100 + 50), 26, 26);
    } else if (kind == QLatin1String("stripes")) {
        // The rotation turns about the top-left corner. Bands from -4000 to 3900 and 6000 long are
        // therefore needed to cover the whole square after turning.
        painter.rotate(-45);
        for (int band = -40; band < 40; ++band) painter.drawRect(QRectF(band * 100, -3000, 46, 6000));
    } else if (kind == QLatin1String("checks")) {
        // 12 × 125 = 1500 exactly. Only cells with an odd row + column are painted, so the ground
        // colour forms the other half of the board.
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 12; ++column)
                if ((row + column) % 2) painter.drawRect(QRectF(column * 125, row * 125, 125, 125));
    } else if (kind == QLatin1String("gingham")) {
        QColor band = figure;
        // Vertical and horizontal bands overlap at the crossings, where two 42% layers cover 1 −
        // 0.58² ≈ 66%, the darker squares of the check.
        band.setAlphaF(0.42f);
        painter.setBrush(band);
        for (int i = 0; i < 15; ++i) {
            painter.drawRect(QRectF(i * 100, 0, 50, backgroundSize));
            painter.drawRect(QRectF(0, i * 100, backgroundSize, 50));
        }
    } else if (kind == QLatin1String("waves")) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(figure, 16, Qt::SolidLine, Qt::RoundCap));
        for (int row = -1; row <= 20; ++row) {
            QPainterPath wave;
            // The first point starts the path and the rest extend it, giving a sine with amplitude
            // 20 and period 250 pixels. Rows run from -1 to 20 at 75-pixel spacing, so edge rows
            // reach past the top and bottom.
            for (int x = 0; x <= backgroundSize; x += 10) {
                const QPointF point(x, row * 75 + 20 * std::sin(x * 2 * pi / 250));
                x ? wave.lineTo(point) : wave.moveTo(point);
            }
            painter.drawPath(wave);
        }
    } else if (kind == QLatin1String("hearts")) {
        for (int row = 0; row <= 10; ++row)
            for (int column = 0; column <= 10; ++column)
                painter.drawPath(heartPath(QPointF(column * 150 + (row % 2) * 75, row * 150 + 40), 70));
    } else if (kind == QLatin1String("stars")) {
        for (int i = 0; i < 260; ++i) {
            // Each star uses three consecutive random indices for x, y and size. Cubing the size
            // draw favours small stars in the range 6..36, and the inner radius is 0.42 of the
            // outer.
            const QPointF at(noise.random(i * 3) * backgroundSize, noise.random(i * 3 + 1) * backgroundSize);
            const double size = 6 + 30 * std::pow(noise.random(i * 3 + 2), 3);
            painter.drawPath(starPath(at, size, size * 0.42, noise.random(i) * pi));
        }
    } else if (kind == QLatin1String("rings")) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(figure, 10));
        for (int row = 0; row <= 10; ++row)
            for (int column = 0; column <= 10; ++column) painter.drawEllipse(QPointF(column * 150 + (row % 2) * 75, row * 150), 52, 52);
    } else if (kind == QLatin1String("chevrons")) {
        for (int row = -1; row < 16; ++row) {
            QPainterPath band;
            band.moveTo(0, row * 100);
            // The top edge zigzags rightwards and the bottom edge returns 38 pixels lower. The
            // parity of x / 75 raises alternate points by 40, and 1500 is 20 steps of 75, so both
            // edges meet the same end points.
            for (int x = 0; x <= backgroundSize; x += 75) band.lineTo(x, row * 100 + ((x / 75) % 2 ? 40 : 0));
            for (int x = backgroundSize; x >= 0; x -= 75) band.lineTo(x, row * 100 + 38 + ((x / 75) % 2 ? 40 : 0));
            band.closeSubpath();
            painter.drawPath(band);
        }
    } else if (kind == QLatin1String("notes")) {
        for (int row = 0; row <= 8; ++row)
            for (int column = 0; column <= 8; ++column) {
                const QPointF at(column * 190 + (row % 2) * 95 + 30, row * 190 + 120);
                // Saving and restoring keeps each note's translate and rotate from adding up. The
                // turn is (r − 0.5) × 40, within ±20°.
                painter.save();
                painter.translate(at);
                painter.rotate((noise.random(row * 9 + column) - 0.5) * 40);
                painter.drawPath(notePath(QPointF(0, 0), 70));
                painter.restore();
            }
    } else {
        fail(QStringLiteral("unknown pattern kind %1").arg(kind));
    }
    return image;
}

// Arguments are the kind, two colours and an integer seed. Each kind computes every pixel from
// noise at chosen frequencies.
QImage texture(const Item& item) {
    const QString& kind = item.arguments[0];
    const QColor a = colourAt(item.arguments, 1), b = colourAt(item.arguments, 2);
    const Noise noise(item.arguments.value(3).toInt());
    // s scales pixel positions to 0..1, so a factor such as 60 means about 60 noise cells across
    // the width.
    const double s = 1.0 / backgroundSize;
    if (kind == QLatin1String("paper"))
        return perPixel(backgroundSize, [&](double x, double y) {
            const double grain = noise.fbm(x * s * 60, y * s * 60, 4);
            // The x frequency (400) is far higher than the y frequency (12), so values change
            // quickly across and slowly down, giving fibres that run vertically.
            const double fibre = noise.value(x * s * 400, y * s * 12);
            return mix(a, b, 0.15 + 0.5 * grain * grain + 0.2 * fibre);
        });
    if (kind == QLatin1String("marble"))
        return perPixel(backgroundSize, [&](double x, double y) {
            const double t = std::sin((x + y) * s * 6 + noise.fbm(x * s * 4, y * s * 4, 6) * 12);
            // Veins form where the warped sine crosses zero. The seventh power keeps them thin:
            // |t| = 0 gives 1, |t| = 0.2 gives 0.8⁷ ≈ 0.21.
            return mix(a, b, std::pow(1 - std::abs(t), 7) * 0.9 + noise.fbm(x * s * 20, y * s * 20, 3) * 0.12);
        });
    if (kind == QLatin1String("linen"))
        return perPixel(backgroundSize, [&](double x, double y) {
            // Warp varies quickly across and slowly down, and weft the reverse. Their product is
            // high only where both threads are, like a weave.
            const double warp = noise.value(x * s * 800, y * s * 6), weft = noise.value(x * s * 6, y * s * 800);
            return mix(a, b, 0.2 + 0.35 * warp * weft + 0.25 * noise.fbm(x * s * 8, y * s * 8, 3));
        });
    if (kind == QLatin1String("wood"))
        return perPixel(backgroundSize, [&](double x, double y) {
            const double rings = y * s * 16 + noise.fbm(x * s * 6, y * s * 1.5, 5) * 2.5;
            // The fractional part turns the warped row position into a sawtooth, about 16 rings
            // down the image. Cubing it keeps most of each ring near colour a before it rises
            // sharply.
            const double grain = rings - std::floor(rings);
            return mix(a, b, std::pow(grain, 3) * 0.75 + noise.value(x * s * 300, y * s * 3) * 0.25);
        });
    if (kind == QLatin1String("watercolour"))
        return perPixel(backgroundSize, [&](double x, double y) {
            const double wash = noise.fbm(x * s * 3, y * s * 3, 6);
            // A narrow contour where the wash passes 0.5 gets a darkened rim, the edge of a dried
            // wash.
            const double edge = std::abs(wash - 0.5) < 0.02 ? 0.15 : 0;
            // The tint moves from a to b as wash goes from 0.35 to about 0.64, clamped outside
            // that range. It is then lightened toward white by 25..55%.
            const QColor tint = mix(a, b, std::clamp((wash - 0.35) * 3.5, 0.0, 1.0));
            return mix(mix(tint, Qt::white, 0.25 + 0.3 * noise.fbm(x * s * 9, y * s * 9, 4)), tint.darker(115), edge);
        });
    if (kind == QLatin1String("denim"))
        return perPixel(backgroundSize, [&](double x, double y) {
            // x + y is never negative here, so the modulo splits the picture into diagonal stripes
            // 4 pixels wide, the twill.
            const double twill = (int(x + y) % 8) < 4 ? 0.7 : 0.3;
            return mix(mix(a, b, twill * 0.5 + noise.fbm(x * s * 30, y * s * 30, 3) * 0.4), Qt::white,
                       noise.value(x * s * 700, y * s * 700) > 0.85 ? 0.25 : 0);
        });
    if (kind == QLatin1String("sand"))
        return perPixel(backgroundSize, [&](double x, double y) {
            // Horizontal ripples: 60 radians down the height is about 9.5 periods, bent by noise.
            const double ripple = 0.5 + 0.5 * std::sin(y * s * 60 + noise.fbm(x * s * 3, y * s * 3, 4) * 10);
            return mix(a, b, 0.2 * ripple + 0.45 * noise.value(x * s * 900, y * s * 900) * noise.fbm(x * s * 10, y * s * 10, 2));
        });
    if (kind == QLatin1String("clouds"))
        return perPixel(backgroundSize, [&](double x, double y) {
            const double cloud = noise.fbm(x * s * 4, y * s * 4, 7);
            // Colour a lightens gradually from the top to the bottom, and b appears only where
            // cloud exceeds 0.42, reaching full at about 0.73.
            return mix(mix(a, a.lighter(125), y * s), b, std::clamp((cloud - 0.42) * 3.2, 0.0, 1.0));
        });
    if (kind == QLatin1String("brushed"))
        return perPixel(backgroundSize, [&](double x, double y) {
            // Both noise terms vary far faster down than across, so the streaks run horizontally.
            const double streak = noise.value(x * s * 4, y * s * 900) * 0.6 + noise.value(x * s * 20, y * s * 1400) * 0.4;
            // The sine-squared term adds a diagonal sheen: (x + y) × s × π spans 0..2π, so it
            // peaks along x + y = 750 and x + y = 2250.
            return mix(a, b, 0.15 + streak * 0.45 + 0.2 * std::pow(std::sin((x + y) * s * pi), 2));
        });
    if (kind == QLatin1String("cork"))
        return perPixel(backgroundSize, [&](double x, double y) {
            const double grain = noise.fbm(x * s * 90, y * s * 90, 3);
            const double spot = noise.value(x * s * 220, y * s * 220);
            // Isolated spots appear wherever fine noise passes 0.82.
            return mix(a, b, 0.2 + grain * 0.5 + (spot > 0.82 ? 0.35 : 0));
        });
    fail(QStringLiteral("unknown texture kind %1").arg(kind));
}

// A ridge line across the picture: y = base ± height × noise.
QPainterPath ridge(const Noise& noise, double base, double height, double scale, int offset, bool toBottom = true) {
    // The path starts at the bottom-left corner and samples every 6 pixels. fbm is within 0..1, so
    // the ridge stays between base − height and base. The offset shifts the noise sideways and
    // picks its sampled row, so different offsets give different ridges from one Noise.
    QPainterPath path;
    path.moveTo(0, backgroundSize);
    for (int x = 0; x <= backgroundSize; x += 6)
        path.lineTo(x, base - height * noise.fbm(x * scale + offset, offset * 0.37, 5));
    path.lineTo(backgroundSize, toBottom ? backgroundSize : 0);
    path.closeSubpath();
    return path;
}

void skyGradient(QPainter& painter, std::initializer_list<std::pair<double, QColor>> stops, double bottom = backgroundSize) {
    // Stop positions are fractions of the painted height, not of the image: with bottom 1000, stop
    // 0.45 sits at y 450.
    QLinearGradient sky(0, 0, 0, bottom);
    for (const auto& [at, colour] : stops) sky.setColorAt(at, colour);
    painter.fillRect(QRectF(0, 0, backgroundSize, bottom), sky);
}

void scatterStars(QPainter& painter, const Noise& noise, int count, double below) {
    // The pen is cleared and the brush is changed for every star; callers set their own brush
    // afterwards.
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(noise.random(i * 2) * backgroundSize, noise.random(i * 2 + 1) * below);
        // The fourth power favours tiny stars, with radii from 1.2 to 4. Alpha runs from 120 to
        // 255.
        const double r = 1.2 + 2.8 * std::pow(noise.random(i + 5000), 4);
        painter.setBrush(QColor(255, 255, 240, 120 + int(135 * noise.random(i + 9000))));
        painter.drawEllipse(at, r, r);
    }
}

// Arguments are the scene kind and an integer seed. Each kind paints layers back to front, so
// later shapes cover earlier ones.
QImage scene(const Item& item) {
    const QString& kind = item.arguments[0];
    const Noise noise(item.arguments.value(1).toInt());
    QImage image(backgroundSize, backgroundSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double scale = 1.0 / 500;
    if (kind == QLatin1String("sunset")) {
        skyGradient(painter, {{0, QColor("#2b1055")}, {0.45, QColor("#d53369")}, {0.68, QColor("#ffb347")}}, 1000);
        painter.setBrush(QColor("#fff1c1"));
        // The sun is drawn before the sea, which covers its lower part and leaves a sun on the
        // horizon.
        painter.drawEllipse(QPointF(750, 900), 150, 150);
        QLinearGradient sea(0, 1000, 0, backgroundSize);
        sea.setColorAt(0, QColor("#c0587e"));
        sea.setColorAt(1, QColor("#2b1055"));
        painter.fillRect(QRectF(0, 1000, backgroundSize, 500), sea);
        for (int i = 0; i < 40; ++i) {
            // Reflection strips spread out toward the viewer as i² grows: i = 0 is at y 1010 and i
            // = 39 at about 1466. Widths shrink by 5 per strip, and alpha falls from 200 to 44.
            const double y = 1010 + i * i * 0.3;
            const double width = 300 - i * 5 + 80 * noise.random(i);
            painter.setBrush(QColor(255, 220, 160, 200 - i * 4));
            painter.drawRoundedRect(QRectF(750 - width / 2 + 40 * (noise.random(i + 50) - 0.5), y, width, 4 + i * 0.15), 3, 3);
        }
        painter.setBrush(QColor("#1b0a2e"));
        QPainterPath headland;
        // The ridge is clipped to the left 380 pixels, leaving a headland on one side only.
        headland.addRect(QRectF(0, 0, 380, backgroundSize));
        painter.drawPath(ridge(noise, 1060, 260, scale * 1.5, 3).intersected(headland));
    } else if (kind == QLatin1String("night")) {
        skyGradient(painter, {{0, QColor("#020111")}, {0.6, QColor("#20124d")}, {1, QColor("#3a2a7a")}});
        scatterStars(painter, noise, 700, 1150);
        painter.setBrush(QColor("#fdf6d8"));
        QPainterPath moon;
        moon.addEllipse(QPointF(1100, 330), 120, 120);
        QPainterPath bite;
        bite.addEllipse(QPointF(1160, 290), 110, 110);
        // Subtracting an offset disc from the moon leaves a crescent.
        painter.drawPath(moon.subtracted(bite));
        painter.setBrush(QColor("#0b0724"));
        painter.drawPath(ridge(noise, 1330, 260, scale, 11));
    } else if (kind == QLatin1String("mountains")) {
        skyGradient(painter, {{0, QColor("#8ec5fc")}, {1, QColor("#e0f0ff")}});
        const QColor layers[] = {QColor("#9fb3d1"), QColor("#6d83a8"), QColor("#44597d"), QColor("#243550")};
        for (int i = 0; i < 4; ++i) {
            painter.setBrush(layers[i]);
            // Four layers from far to near: bases 800, 990, 1180 and 1370, heights 520 down to
            // 310, rising frequency. Later, darker layers cover the earlier ones.
            painter.drawPath(ridge(noise, 800 + i * 190, 520 - i * 70, scale * (1.2 + i * 0.5), 17 + i * 7));
        }
    } else if (kind == QLatin1String("meadow")) {
        skyGradient(painter, {{0, QColor("#4fa3f7")}, {1, QColor("#cfe9ff")}}, 1000);
        painter.setBrush(QColor(255, 255, 255, 230));
        for (int c = 0; c < 5; ++c) {
            const QPointF at(150 + c * 300 + 80 * noise.random(c), 180 + 260 * noise.random(c + 20));
            for (int puff = 0; puff < 6; ++puff)
                painter.drawEllipse(at + QPointF(puff * 38 - 95, -30 * std::sin(puff * pi / 5)), 70 - 6 * std::abs(puff - 2.5), 46);
        }
        const QColor hills[] = {QColor("#8bc34a"), QColor("#689f38"), QColor("#4f7f2a")};
        for (int i = 0; i < 3; ++i) {
            QPainterPath hill;
            hill.moveTo(0, backgroundSize);
            for (int x = 0; x <= backgroundSize; x += 10)
                hill.lineTo(x, 900 + i * 170 + 90 * std::sin(x * 0.004 + i * 2.1) + 40 * std::sin(x * 0.011 + i));
            hill.lineTo(backgroundSize, backgroundSize);
            painter.setBrush(hills[i]);
            painter.drawPath(hill);
        }
        const QColor petals[] = {QColor("#ffffff"), QColor("#ffeb3b"), QColor("#f48fb1")};
        for (int i = 0; i < 220; ++i) {
            const QPointF at(noise.random(i * 2) * backgroundSize, 1180 + noise.random(i * 2 + 1) * 320);
            // The three petal colours cycle through the 220 flowers, scattered over y 1180..1500.
            painter.setBrush(petals[i % 3]);
            painter.drawEllipse(at, 7, 7);
        }
    } else if (kind == QLatin1String("sea")) {
        skyGradient(painter, {{0, QColor("#56ccf2")}, {1, QColor("#d8f3ff")}}, 700);
        QLinearGradient water(0, 700, 0, 1200);
        water.setColorAt(0, QColor("#0f7fb8"));
        water.setColorAt(1, QColor("#4cc3d9"));
        painter.fillRect(QRectF(0, 700, backgroundSize, 500), water);
        painter.setBrush(Qt::NoBrush);
        for (int row = 0; row < 14; ++row) {
            painter.setPen(QPen(QColor(255, 255, 255, 90 + row * 8), 3 + row * 0.6, Qt::SolidLine, Qt::RoundCap));
            for (int i = 0; i < 8; ++i) {
                const double x = noise.random(row * 20 + i) * backgroundSize, y = 730 + row * 34;
                // drawArc takes angles in sixteenths of a degree, so 180 × 16 draws the upper half
                // of each ellipse. Rows lower down are wider, thicker and more opaque.
                painter.drawArc(QRectF(x, y, 60 + row * 6, 16), 0, 180 * 16);
            }
        }
        painter.setPen(Qt::NoPen);
        QPainterPath beach;
        beach.moveTo(0, backgroundSize);
        for (int x = 0; x <= backgroundSize; x += 10) beach.lineTo(x, 1200 + 40 * std::sin(x * 0.006));
        beach.lineTo(backgroundSize, backgroundSize);
        painter.setBrush(QColor("#f3dca4"));
        painter.drawPath(beach);
        painter.setBrush(QColor(255, 255, 255, 150));
        // The beach minus itself shifted down 14 pixels leaves a 14-pixel strip along its upper
        // edge, drawn as foam.
        painter.drawPath(beach.subtracted(beach.translated(0, 14)));
    } else if (kind == QLatin1String("snow")) {
        skyGradient(painter, {{0, QColor("#9fb8d6")}, {1, QColor("#e8f0fa")}});
        const QColor drifts[] = {QColor("#dce8f5"), QColor("#eef4fb"), QColor("#ffffff")};
        for (int i = 0; i < 3; ++i) {
            painter.setBrush(drifts[i]);
            painter.drawPath(ridge(noise, 950 + i * 180, 200, scale * 0.8, 31 + i * 5));
        }
        for (int i = 0; i < 600; ++i) {
            const double r = 2 + 6 * noise.random(i + 300);
            painter.setBrush(QColor(255, 255, 255, 200));
            // 600 flakes of radius 2..8 across the whole image, over the drifts.
            painter.drawEllipse(QPointF(noise.random(i * 2) * backgroundSize, noise.random(i * 2 + 1) * backgroundSize), r, r);
        }
    } else if (kind == QLatin1String("city")) {
        skyGradient(painter, {{0, QColor("#0f2027")}, {0.55, QColor("#2c5364")}, {1, QColor("#f7b267")}});
        scatterStars(painter, noise, 200, 600);
        for (int layer = 0; layer < 2; ++layer) {
            double x = -20;
            // Each building uses two random values, and the index advances by 2. Layer 1 starts at
            // 100, so the two skylines draw from different indices.
            int i = layer * 100;
            while (x < backgroundSize) {
                // The back layer is lighter; the front layer is 120 pixels shorter, darker and the
                // only one with windows.
                const double width = 70 + 110 * noise.random(i), height = 250 + 500 * noise.random(i + 1) - layer * 120;
                const QRectF block(x, backgroundSize - height, width, height);
                painter.setBrush(layer ? QColor("#0a0f14") : QColor("#1c2a36"));
                painter.drawRect(block);
                if (layer) {
                    for (double wy = block.top() + 20; wy < backgroundSize - 20; wy += 34)
                        for (double wx = block.left() + 12; wx < block.right() - 18; wx += 24)
                            if (noise.random(int(wx * 7 + wy)) > 0.55) {
                                painter.setBrush(QColor(255, 214, 120, 220));
                                painter.drawRect(QRectF(wx, wy, 10, 16));
                            }
                }
                x += width + 6;
                i += 2;
            }
        }
    } else if (kind == QLatin1String("aurora")) {
        skyGradient(painter, {{0, QColor("#01030d")}, {1, QColor("#0b2540")}});
        scatterStars(painter, noise, 500, 1300);
        // Additive blending makes overlapping curtain strips brighten each other. It is reset to
        // SourceOver before the ridge so the silhouette covers them.
        painter.setCompositionMode(QPainter::CompositionMode_Plus);
        for (int band = 0; band < 3; ++band) {
            const QColor colour = band == 1 ? QColor(160, 80, 255) : QColor(60, 255, 160);
            for (int x = 0; x < backgroundSize; x += 3) {
                // Each 3-pixel column gets its own top, which wanders with noise. Its vertical
                // gradient rises from transparent to bright at 25% of 420 pixels and fades out
                // again.
                const double top = 250 + band * 120 + 260 * noise.fbm(x * 0.0025 + band * 5, band, 4);
                QLinearGradient curtain(0, top, 0, top + 420);
                QColor bright = colour;
                bright.setAlpha(int(120 * noise.fbm(x * 0.02, band * 3, 3)));
                QColor faint = colour;
                faint.setAlpha(0);
                curtain.setColorAt(0, faint);
                curtain.setColorAt(0.25, bright);
                curtain.setColorAt(1, faint);
                painter.fillRect(QRectF(x, top, 3, 420), curtain);
            }
        }
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setBrush(QColor("#02060c"));
        painter.drawPath(ridge(noise, 1380, 140, scale * 2, 41));
    } else if (kind == QLatin1String("dunes")) {
        skyGradient(painter, {{0, QColor("#f6a96b")}, {1, QColor("#fde6c4")}}, 900);
        painter.setBrush(QColor("#fff3d6"));
        painter.drawEllipse(QPointF(1120, 360), 110, 110);
        const QColor sand[] = {QColor("#e9b872"), QColor("#d99a4e"), QColor("#c57f35"), QColor("#a8652a")};
        for (int i = 0; i < 4; ++i) {
            QPainterPath dune;
            dune.moveTo(0, backgroundSize);
            for (int x = 0; x <= backgroundSize; x += 10)
                dune.lineTo(x, 820 + i * 170 - 110 * std::pow(std::sin(x * 0.0028 + i * 1.7), 2));
            dune.lineTo(backgroundSize, backgroundSize);
            QLinearGradient shade(0, 700 + i * 170, backgroundSize, 900 + i * 170);
            shade.setColorAt(0, sand[i].lighter(112));
            shade.setColorAt(1, sand[i].darker(110));
            painter.setBrush(shade);
            painter.drawPath(dune);
        }
    } else if (kind == QLatin1String("underwater")) {
        skyGradient(painter, {{0, QColor("#4fc3f7")}, {0.5, QColor("#0277bd")}, {1, QColor("#01304f")}});
        // The light beams are added, so where they overlap they brighten each other. Each beam
        // widens from 70 pixels at the top to 180 at the bottom and leans right.
        painter.setCompositionMode(QPainter::CompositionMode_Plus);
        for (int ray = 0; ray < 9; ++ray) {
            const double x = noise.random(ray) * backgroundSize;
            QPolygonF beam({QPointF(x, 0), QPointF(x + 70, 0), QPointF(x + 300, backgroundSize), QPointF(x + 120, backgroundSize)});
            QLinearGradient fade(0, 0, 0, backgroundSize);
            fade.setColorAt(0, QColor(255, 255, 255, 40));
            fade.setColorAt(1, QColor(255, 255, 255, 0));
            painter.setBrush(fade);
            painter.drawPolygon(beam);
        }
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setBrush(Qt::NoBrush);
        for (int weed = 0; weed < 14; ++weed) {
            const double x = noise.random(weed + 40) * backgroundSize;
            QPainterPath stem;
            stem.moveTo(x, backgroundSize + 10);
            // Each stem starts below the bottom edge and climbs to a random height between y 900
            // and 1200, swaying by a sine whose phase depends on its index.
            for (int y = backgroundSize; y > 900 + 300 * noise.random(weed + 60); y -= 20)
                stem.lineTo(x + 30 * std::sin(y * 0.02 + weed), y);
            painter.setPen(QPen(QColor(30 + weed * 3, 140 + weed * 5, 80, 220), 16, Qt::SolidLine, Qt::RoundCap));
            painter.drawPath(stem);
        }
        for (int i = 0; i < 70; ++i) {
            // Squaring the draw favours small bubbles, with radii from 4 to 26, outlined and
            // faintly filled.
            const double r = 4 + 22 * std::pow(noise.random(i + 100), 2);
            painter.setPen(QPen(QColor(255, 255, 255, 170), 2.5));
            painter.setBrush(QColor(255, 255, 255, 40));
            painter.drawEllipse(QPointF(noise.random(i * 2 + 200) * backgroundSize, noise.random(i * 2 + 201) * backgroundSize), r, r);
        }
    } else {
        fail(QStringLiteral("unknown scene kind %1").arg(kind));
    }
    return image;
}

// The section name of the genre selects the painter; the item's arguments then select the kind
// within it.
QImage background(const QString& section, const Item& item) {
    if (section == QLatin1String("Gradient")) return gradient(item);
    if (section == QLatin1String("Pattern")) return pattern(item);
    if (section == QLatin1String("Texture")) return texture(item);
    if (section == QLatin1String("Scene")) return scene(item);
    fail(QStringLiteral("unknown background genre %1").arg(section));
}

// ---- frames ---------------------------------------------------------------------------------

QImage frame(const Item& item) {
    // Arguments are the kind, the main colour and an optional accent. Without an accent,
    // main.darker(140) is used. The image starts transparent, so any opening left unpainted shows
    // the picture beneath.
    const QString& kind = item.arguments[0];
    const QColor main = colourAt(item.arguments, 1);
    const QColor accent = item.arguments.size() > 2 ? colourAt(item.arguments, 2) : main.darker(140);
    QImage image(frameSize, frameSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(0, 0, frameSize, frameSize);
    // A band of the main colour with a window cut out, outlined in the accent.
    const auto window = [&](const QPainterPath& opening, double outline) {
        QPainterPath band;
        band.addRect(whole);
        painter.setPen(Qt::NoPen);
        painter.setBrush(main);
        painter.drawPath(band.subtracted(opening));
        if (outline > 0) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(accent, outline));
            painter.drawPath(opening);
        }
    };
    QPainterPath opening;
    if (kind == QLatin1String("rounded")) {
        opening.addRoundedRect(whole.adjusted(80, 80, -80, -80), 120, 120);
        window(opening, 0);
        painter.setPen(QPen(main.lighter(180), 8));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(whole.adjusted(40, 40, -40, -40), 150, 150);
    } else if (kind == QLatin1String("double")) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(main, 36));
        // Stroke widths centre on the rectangle: the 36-pixel pen at inset 30 covers 12..48 from
        // each edge. The inside stays transparent without using the window helper.
        painter.drawRect(whole.adjusted(30, 30, -30, -30));
        painter.setPen(QPen(main, 10));
        painter.drawRect(whole.adjusted(88, 88, -88, -88));
    } else if (kind == QLatin1String("dotted")) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(main);
        for (int i = 0; i <= 20; ++i) {
            // 21 dots per side from 60 to 1140, 54 pixels apart; each corner dot is drawn by two
            // sides.
            const double at = 60 + i * (frameSize - 120) / 20.0;
            for (const QPointF& point : {QPointF(at, 60), QPointF(at, frameSize - 60), QPointF(60, at), QPointF(frameSize - 60, at)})
                painter.drawEllipse(point, 22, 22);
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(main, 6, Qt::DashLine));
        painter.drawRect(whole.adjusted(110, 110, -110, -110));
    } else if (kind == QLatin1String("scallop")) {
        opening.addRect(whole.adjusted(110, 110, -110, -110));
        for (int i = 0; i < 14; ++i) {
            // 14 circles per side, 70 pixels apart with diameter 72, centred on the opening's
            // edge. Their union with the rectangle gives a scalloped window.
            const double at = 110 + (i + 0.5) * (frameSize - 220) / 14.0;
            for (const QPointF& point : {QPointF(at, 110), QPointF(at, frameSize - 110), QPointF(110, at), QPointF(frameSize - 110, at)}) {
                QPainterPath bump;
                bump.addEllipse(point, 36, 36);
                opening = opening.united(bump);
            }
        }
        window(opening, 10);
        painter.setPen(QPen(accent, 6));
        painter.drawRect(whole.adjusted(3, 3, -3, -3));
    } else if (kind == QLatin1String("oval") || kind == QLatin1String("circle")) {
        // The oval is inset 110 horizontally and 60 vertically (980 × 1080); the circle is inset
        // 70 all round (1060 × 1060).
        const QRectF inside = kind == QLatin1String("oval") ? whole.adjusted(110, 60, -110, -60) : whole.adjusted(70, 70, -70, -70);
        opening.addEllipse(inside);
        window(opening, 22);
        painter.setPen(QPen(accent, 6));
        painter.drawEllipse(inside.adjusted(-30, -30, 30, 30));
    } else if (kind == QLatin1String("film")) {
        opening.addRect(whole.adjusted(40, 150, -40, -150));
        window(opening, 0);
        // Clear mode ignores the brush colour and makes covered pixels transparent, punching
        // sprocket holes. Holes start at x = 50 and step 95, at y 45 and 1091.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.setBrush(Qt::black);
        for (int i = 0; i < 12; ++i) {
            const double x = 30 + i * (frameSize - 60) / 12.0 + 20;
            painter.drawRoundedRect(QRectF(x, 45, 52, 64), 10, 10);
            painter.drawRoundedRect(QRectF(x, frameSize - 109, 52, 64), 10, 10);
        }
    } else if (kind == QLatin1String("polaroid")) {
        // Margins are 80 on three sides and 1200 − 80 − 870 = 250 at the bottom, like an instant
        // photo.
        opening.addRect(QRectF(80, 80, frameSize - 160, frameSize - 330));
        window(opening, 0);
        painter.setPen(QPen(QColor(0, 0, 0, 60), 4));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(80, 80, frameSize - 160, frameSize - 330));
        painter.setPen(QPen(QColor(0, 0, 0, 40), 6));
        painter.drawRect(whole.adjusted(3, 3, -3, -3));
    } else if (kind == QLatin1String("stamp")) {
        opening.addRect(whole.adjusted(110, 110, -110, -110));
        window(opening, 8);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.setBrush(Qt::black);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i <= 24; ++i) {
            // 25 holes per side at 50-pixel steps, corners included, centred on the edges so only
            // half of each hole is cleared, giving a perforated edge.
            const double at = i * frameSize / 24.0;
            for (const QPointF& point : {QPointF(at, 0), QPointF(at, frameSize), QPointF(0, at), QPointF(frameSize, at)})
                painter.drawEllipse(point, 18, 18);
        }
    } else if (kind == QLatin1String("lace")) {
        opening.addEllipse(whole.adjusted(130, 130, -130, -130));
        window(opening, 0);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.setBrush(Qt::black);
        painter.setPen(Qt::NoPen);
        for (int ring = 0; ring < 2; ++ring)
            for (int i = 0; i < 60; ++i) {
                // The second ring sits 60 pixels further out, shifted half a step, with smaller
                // holes (9 instead of 12). The first ring, at radius 470, lies on the edge of the
                // opening.
                const double a = (i + ring * 0.5) * 2 * pi / 60, r = 470 + ring * 60;
                painter.drawEllipse(QPointF(600 + std::cos(a) * r, 600 + std::sin(a) * r), 12 - ring * 3, 12 - ring * 3);
            }
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(accent, 8));
        painter.drawEllipse(whole.adjusted(130, 130, -130, -130));
    } else if (kind == QLatin1String("ornate")) {
        opening.addRect(whole.adjusted(120, 120, -120, -120));
        window(opening, 0);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(accent, 12));
        painter.drawRect(whole.adjusted(40, 40, -40, -40));
        painter.setPen(QPen(accent, 5));
        painter.drawRect(whole.adjusted(100, 100, -100, -100));
        painter.setPen(QPen(accent.darker(130), 3));
        painter.setBrush(accent);
        for (const QPointF& corner : {QPointF(70, 70), QPointF(frameSize - 70, 70), QPointF(70, frameSize - 70), QPointF(frameSize - 70, frameSize - 70)})
            painter.drawPath(starPath(corner, 60, 20, pi / 4));
        for (const QPointF& middle : {QPointF(600, 70), QPointF(600, frameSize - 70), QPointF(70, 600), QPointF(frameSize - 70, 600)})
            painter.drawEllipse(middle, 22, 22);
    } else if (kind == QLatin1String("heart")) {
        opening = heartPath(QPointF(600, 640), 1040);
        window(opening, 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        for (const QPointF& corner : {QPointF(100, 100), QPointF(1100, 100), QPointF(100, 1100), QPointF(1100, 1100)})
            painter.drawPath(heartPath(corner, 90));
    } else {
        fail(QStringLiteral("unknown frame kind %1").arg(kind));
    }
    return image;
}

// ---- folders and catalogues ----------------------------------------------------------------

// The thumbnails of every file of the folder, as the picture browsers read them.
void writePreview(const QString& folder, const QStringList& files) {
    const QString previewFile = QDir(folder).filePath(folderPreviewFileName);
    // Any previous preview is deleted first, so the written store holds only the current files.
    QFile::remove(previewFile);
    TImageCacheStorage preview;
    preview.open(previewFile, false);
    for (const QString& path : files) {
        TImageCacheItem item;
        TImageCacheStorage::stamp(item, path);
        // Each thumbnail is fitted to the cache box and stored as JPEG at quality 85, keyed by
        // file name without folder.
        item.picture().setGraphic(EncodedGraphic::jpegFromImage(makeThumbnailOfFile(path, cacheThumbnailBox), 85));
        preview.write(QFileInfo(path).fileName(), item);
    }
    if (!preview.close()) fail(QStringLiteral("cannot write %1").arg(previewFile));
}

void buildFolder(const QString& folder, const QList<Item>& items, const QString& extension,
                 const std::function<QByteArray(const Item&)>& make) {
    // The whole folder is wiped first, so files of items no longer listed disappear. Files are
    // written, and previewed, in list order.
    QDir(folder).removeRecursively();
    QStringList files;
    for (const Item& item : items) {
        const QString path = QDir(folder).filePath(item.file + extension);
        writeFile(path, make(item));
        files.append(path);
    }
    writePreview(folder, files);
}

void build(const QString& source, const QString& root) {
    const QString motifs = QDir(source).filePath(QStringLiteral("motifs"));
    QString illustrations;
    for (const Genre& genre : readList(QDir(source).filePath(QStringLiteral("illustrations.ini")))) {
        buildFolder(nativeFolder(root, genre.folder), genre.items, QStringLiteral(".png"),
                    [&](const Item& item) { return encodePng(renderMotif(motifs, item)); });
        // Each illustration genre adds its own section with Name and Dir, separated by blank
        // lines; the catalogue is written once, after every folder.
        illustrations += QStringLiteral("[%1]\nName=%2\nDir=%3\n\n").arg(genre.section, genre.name, genre.folder);
    }
    writeFile(nativeFolder(root, illustrationCatalogueFile), catalogueText(illustrations));

    QStringList names, folders;
    for (const Genre& genre : readList(QDir(source).filePath(QStringLiteral("backgrounds.ini")))) {
        buildFolder(nativeFolder(root, genre.folder), genre.items, QStringLiteral(".jpg"),
                    [&](const Item& item) { return encodeJpeg(background(genre.section, item), 92); });
        names << genre.name;
        // Names and folders are appended together, so the i-th comma-separated entry of Name pairs
        // with the i-th of Dir.
        folders << genre.folder;
    }
    writeFile(nativeFolder(root, backgroundCatalogueFile),
              catalogueText(QStringLiteral("[BackGround]\nName=%1\nDir=%2\n").arg(names.join(QLatin1Char(',')), folders.join(QLatin1Char(',')))));

    // Every frame genre builds into the same frame folder, and no catalogue is written for frames.
    for (const Genre& genre : readList(QDir(source).filePath(QStringLiteral("frames.ini"))))
        buildFolder(nativeFolder(root, frameFolder), genre.items, QStringLiteral(".png"),
                    [](const Item& item) { return encodePng(frame(item)); });
}

}  // namespace
}  // namespace poremi

int main(int argc, char** argv) {
    // A wrong argument count returns 2; build failures return 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: build_galleries SOURCE_FOLDER DATA_ROOT\n");
        return 2;
    }
    // The SVG motifs are rendered through Qt's picture reader, which needs an application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program name, so the two folder arguments are never read as Qt options.
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    try {
        poremi::build(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "build_galleries: %s\n", error.what());
        return 1;
    }
    return 0;
}
