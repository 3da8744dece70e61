// Builds the shipped decoration data from its readable sources: the picture fonts of decorated
// strings drawn from installed outline faces, the colour-mark masks with their thumbnails and
// the catalogue "Mark.dat" in CP932, and the decorated-rule pattern tiles.
//
// Usage: build_decorations SOURCE_FOLDER DATA_ROOT
//   SOURCE_FOLDER holds fonts.ini, marks.ini and rules.ini; motifs are read from the galleries'
//   motifs folder beside it. DATA_ROOT receives Data\Font, Data\Mark and ILLUST\DecoLine.

#include "data/tools/generator_support.h"
#include "objects/deco_string.h"
#include "render/raster/picture_codecs.h"
#include "render/text/font_library.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPainterPathStroker>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace poremi {
namespace {

using namespace generator;

// Every picture this tool writes through onKeyGround uses this colour for "nothing drawn here", so
// a figure pixel may not keep it and must be moved off it.
constexpr QRgb keyColour = DecoGlyphSource::kKeyColor;

// A drawing on a transparent ground turned into a picture on the key colour: pixels at least
// half covered keep their own colour, the rest become the key, so no pale fringe stays around
// the figure; a figure pixel that happens to be the key colour is moved off it.
QImage onKeyGround(const QImage& drawing) {
    // Converting to ARGB32 un-premultiplies a premultiplied drawing, so the colour read for a
    // half-covered pixel is its true colour rather than one darkened by its alpha.
    const QImage source = drawing.convertToFormat(QImage::Format_ARGB32);
    QImage picture(source.size(), QImage::Format_RGB888);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // The 128 cutoff makes the edge hard: alpha 200 keeps the pixel's colour at full
            // opacity, alpha 100 becomes the key. Or-ing in 0xFF000000 makes the value comparable
            // with the opaque key colour on the next line.
            QRgb pixel = qAlpha(in[x]) >= 128 ? (in[x] | 0xFF000000u) : keyColour;
            // A figure pixel of exactly the key colour would read as background, so it is nudged
            // to a near-white grey.
            if (qAlpha(in[x]) >= 128 && pixel == keyColour) pixel = qRgb(241, 241, 241);
            picture.setPixel(x, y, pixel);
        }
    }
    return picture;
}

// Splits on ';' with empty fields kept: "a;;b" gives three fields, and an empty value gives one
// empty field.
QStringList fields(const QString& value) { return value.split(QLatin1Char(';')); }

// Reads field index as a number. QStringList::value returns an empty string for an index past the
// end, so a missing field fails the same way as one that is not a number.
double numberAt(const QStringList& arguments, int index) {
    bool ok = false;
    const double value = arguments.value(index).toDouble(&ok);
    if (!ok) fail(QStringLiteral("missing number %1 in %2").arg(index).arg(arguments.join(';')));
    return value;
}

// ---- picture fonts ---------------------------------------------------------------------------

constexpr int glyphHeight = 128;
constexpr int glyphPadding = 4;

// One outline ring: width is the full pen width of the stroke, so half of it lies outside the
// letter's edge.
struct Band {
    QColor colour;
    double width;
};

// One picture-font style read from a fonts.ini section; the section's name is its number and names
// its output folder.
struct FontStyle {
    int number = 0;
    QString family;
    bool bold = false, italic = false;
    QStringList fill;
    QList<Band> outlines;  // widest first
    std::optional<QPointF> shadowOffset;
    QColor shadowColour;
    // Steps of the 3-D side, drawn one pixel diagonally each; 0 means no extrusion.
    int extrudeDepth = 0;
    QColor extrudeColour;

    // Only the widest band decides how far ink spreads past the letter, which is why outlines are
    // kept widest first.
    double outerWidth() const { return outlines.isEmpty() ? 0 : outlines.first().width; }
    // How far the drawing reaches right and down beyond the letter's outline.
    QPointF reach() const {
        // Negative offsets are clamped to 0, so reach never shrinks the picture. Example: shadow
        // (3, -2) with extrusion 4 gives (4, 4); shadow (6, 2) with none gives (6, 2).
        const QPointF shadow = shadowOffset.value_or(QPointF());
        return {std::max({shadow.x(), double(extrudeDepth), 0.0}), std::max({shadow.y(), double(extrudeDepth), 0.0})};
    }
};

// Builds one FontStyle from a section. Unknown keys are ignored, and a repeated key overwrites the
// earlier one, except Outline, which adds another band each time.
FontStyle readFontStyle(const Genre& section) {
    FontStyle style;
    bool ok = false;
    style.number = section.section.toInt(&ok);
    if (!ok || style.number <= 0) fail(QStringLiteral("font section [%1] is not a number above 0").arg(section.section));
    for (const auto& [key, value] : section.values) {
        const QStringList arguments = fields(value);
        if (key == QLatin1String("Face")) {
            style.family = arguments.value(0);
            // Face is "family;flag;flag…"; for example "Arial;bold" gives bold and not italic.
            // Flags are matched exactly and in any order.
            style.bold = arguments.contains(QStringLiteral("bold"));
            style.italic = arguments.contains(QStringLiteral("italic"));
        } else if (key == QLatin1String("Fill")) {
            style.fill = arguments;
        } else if (key == QLatin1String("Outline")) {
            style.outlines.append({colourAt(arguments, 0), numberAt(arguments, 1)});
        } else if (key == QLatin1String("Shadow")) {
            style.shadowColour = colourAt(arguments, 0);
            style.shadowOffset = QPointF(numberAt(arguments, 1), numberAt(arguments, 2));
        } else if (key == QLatin1String("Extrude")) {
            style.extrudeColour = colourAt(arguments, 0);
            // Any fractional depth is truncated by the int conversion, so 2.7 draws two steps.
            style.extrudeDepth = int(numberAt(arguments, 1));
        }
    }
    // Face and Fill are the only required keys; outlines, shadow and extrusion may all be absent.
    if (style.family.isEmpty() || style.fill.isEmpty()) fail(QStringLiteral("font %1 needs Face and Fill").arg(style.number));
    // Sorting widest first lets draw paint each narrower band over the wider one before it, so
    // every band stays visible as a ring.
    std::sort(style.outlines.begin(), style.outlines.end(), [](const Band& a, const Band& b) { return a.width > b.width; });
    return style;
}

std::shared_ptr<FontFace> openFace(const FontStyle& style) {
    // fontconfig falls back silently; a font drawn from another face, or slanted or emboldened
    // by the engine, would not be the one meant.
    FontLibrary& fonts = FontLibrary::instance();
    // Checked before asking for a face, so a missing family is reported by name rather than drawn
    // with a fallback.
    if (!fonts.isUsable(style.family)) fail(QStringLiteral("font %1: %2 is not installed").arg(style.number).arg(style.family));
    std::shared_ptr<FontFace> face = fonts.face(style.family, style.bold, style.italic);
    if (!face) fail(QStringLiteral("font %1: no face for %2").arg(style.number).arg(style.family));
    // An engine-made bold or slant is refused even though a face was returned, so a style asking
    // for "bold" needs a real bold face installed.
    if (face->source().syntheticBold || face->source().syntheticItalic)
        fail(QStringLiteral("font %1: %2 has no installed face of that weight and slant").arg(style.number).arg(style.family));
    return face;
}

// Builds one repeat of a patterned fill. fill[1] is the ground colour, fill[2] the figure colour,
// and fill[3] onward are the pattern's numbers.
QImage patternTile(const QStringList& fill) {
    const QString kind = fill.value(0);
    if (kind == QLatin1String("stripes")) {
        // Stripes take fill[3] as the period in pixels and fill[4] as the angle in degrees.
        // Example: period 6 gives a 48 × 48 tile with 3-pixel stripes every 6 pixels.
        const int period = int(numberAt(fill, 3));
        QImage tile(period * 8, period * 8, QImage::Format_ARGB32);
        tile.fill(colourAt(fill, 1));
        QPainter painter(&tile);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(tile.width() / 2.0, tile.height() / 2.0);
        // Rotating about the tile's centre and covering twice its width and height in each
        // direction leaves no corner unstriped at any angle.
        painter.rotate(numberAt(fill, 4));
        for (int x = -tile.width(); x < tile.width(); x += period)
            painter.fillRect(QRectF(x, -tile.height(), period / 2.0, 2.0 * tile.height()), colourAt(fill, 2));
        return tile;
    }
    if (kind == QLatin1String("dots")) {
        const double spacing = numberAt(fill, 3), radius = numberAt(fill, 4);
        // The tile side is the spacing truncated to whole pixels, while the dot is placed at
        // spacing/2, so a fractional spacing leaves the dot slightly off centre.
        const int side = int(spacing);
        QImage tile(side, side, QImage::Format_ARGB32);
        tile.fill(colourAt(fill, 1));
        QPainter painter(&tile);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colourAt(fill, 2));
        painter.drawEllipse(QPointF(spacing / 2, spacing / 2), radius, radius);
        return tile;
    }
    if (kind == QLatin1String("checks")) {
        // A 2 × 2 block of squares of side fill[3]: the top-right and bottom-left squares take
        // fill[2], the other two keep the ground.
        const int size = int(numberAt(fill, 3));
        QImage tile(2 * size, 2 * size, QImage::Format_ARGB32);
        tile.fill(colourAt(fill, 1));
        QPainter painter(&tile);
        painter.fillRect(QRect(size, 0, size, size), colourAt(fill, 2));
        painter.fillRect(QRect(0, size, size, size), colourAt(fill, 2));
        return tile;
    }
    fail(QStringLiteral("unknown fill %1").arg(kind));
}

// The brush of the letters' inside over a glyph picture; line spans the line's height.
QBrush fillBrush(const QStringList& fill, const QRectF& glyph, double lineTop, double lineBottom) {
    const QString kind = fill.value(0);
    // The gradient kinds take the colours that follow the kind, which is why a gradient needs at
    // least three fields.
    if (kind == QLatin1String("solid")) return colourAt(fill, 1);
    if (kind == QLatin1String("gradient") || kind == QLatin1String("across")) {
        // "gradient" runs top to bottom between the line's top and bottom, which are the same for
        // every letter of a font, so the letters shade alike. "across" runs left to right over one
        // glyph picture.
        QLinearGradient gradient = kind == QLatin1String("gradient") ? QLinearGradient(0, lineTop, 0, lineBottom)
                                                                    : QLinearGradient(glyph.left(), 0, glyph.right(), 0);
        const int colours = int(fill.size()) - 1;
        if (colours < 2) fail(QStringLiteral("a gradient needs two colours: %1").arg(fill.join(';')));
        // Stops are evenly spaced. Example: "gradient;#f00;#0f0;#00f" gives three colours at
        // positions 0, 0.5 and 1.
        for (int i = 0; i < colours; ++i) gradient.setColorAt(double(i) / (colours - 1), colourAt(fill, i + 1));
        return gradient;
    }
    return QBrush(patternTile(fill));
}

// Draws the letters of one style. The constructor fixes a scale, baseline and line span shared by
// every letter, so all pictures of a font are the same height and their letters sit on one
// baseline.
class GlyphPainter {
public:
    explicit GlyphPainter(const FontStyle& style) : style_(style), face_(openFace(style)) {
        // Both extremes start at 0, so the baseline always lies inside the span even if every
        // letter sits above it.
        double top = 0, bottom = 0;
        for (const QChar character : DecoGlyphSource::kCharacters) {
            const GlyphBox& box = face_->box(face_->glyphFor(character.unicode()));
            top = std::max(top, box.yMax);
            bottom = std::min(bottom, box.yMin);
        }
        // Half the widest outline plus 2 pixels keeps the stroke off the top and bottom edges.
        const double band = style.outerWidth() / 2 + 2;
        // Example: a band of 6 (outline 8), a downward reach of 4 and letters spanning 800 to −200
        // font units give (128 − 12 − 4) / 1000 = 0.112 pixels per unit.
        scale_ = (glyphHeight - 2 * band - style.reach().y()) / (top - bottom);
        // With those numbers the baseline is at 6 + 800 × 0.112 = 95.6 and the line bottom at 6 +
        // 112 = 118; adding the reach of 4 and the band of 6 ends at exactly 128.
        baseline_ = band + top * scale_;
        lineTop_ = band;
        lineBottom_ = band + (top - bottom) * scale_;
    }

    QImage draw(QChar character) {
        const std::uint32_t glyph = face_->glyphFor(character.unicode());
        const GlyphBox& box = face_->box(glyph);
        if (!box.hasInk) fail(QStringLiteral("font %1 has no letter %2").arg(style_.number).arg(character));
        // Side margins use glyphPadding instead of the 2 used vertically, so letters get a little
        // more room left and right.
        const double band = style_.outerWidth() / 2 + glyphPadding;
        // The width follows each letter's ink, so pictures differ in width. Example: 500 units ×
        // 0.112 = 56, plus 2 × 8 of band, plus a reach of 4, gives 76 pixels.
        const int width = int(std::ceil((box.xMax - box.xMin) * scale_ + 2 * band + style_.reach().x()));
        // QTransform applies the scale first and the translation after, so the letter's left ink
        // edge lands at x = band and font y = 0 on the baseline. The negative y scale flips font
        // units, which grow upward.
        QTransform place;
        place.translate(band - box.xMin * scale_, baseline_);
        place.scale(scale_, -scale_);
        const QPainterPath letter = place.map(face_->outline(glyph));

        QImage drawing(width, glyphHeight, QImage::Format_ARGB32_Premultiplied);
        drawing.fill(Qt::transparent);
        QPainter painter(&drawing);
        painter.setRenderHint(QPainter::Antialiasing);
        // Shadow and extrusion copies are stroked with the widest outline as well as filled, so
        // they match the fully outlined letter's size.
        const auto silhouette = [&](const QPointF& offset, const QColor& colour) {
            const QPainterPath moved = letter.translated(offset);
            if (style_.outerWidth() > 0)
                painter.strokePath(moved, QPen(colour, style_.outerWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.fillPath(moved, colour);
        };
        // Painting from the deepest step up to 1 puts nearer steps over farther ones; only the
        // deepest step is darkened by the darker() factor 130, which shades the back edge.
        for (int step = style_.extrudeDepth; step >= 1; --step)
            silhouette(QPointF(step, step), step == style_.extrudeDepth ? style_.extrudeColour.darker(130) : style_.extrudeColour);
        // The shadow is painted after the extrusion and before the outlines, so it covers the 3-D
        // side but sits under the letter.
        if (style_.shadowOffset) silhouette(*style_.shadowOffset, style_.shadowColour);
        // Each band is stroked and also filled, so the inside is covered too and nothing of the
        // transparent ground shows between a narrower band and the fill.
        for (const Band& outline : style_.outlines) {
            painter.strokePath(letter, QPen(outline.colour, outline.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.fillPath(letter, outline.colour);
        }
        // The fill rectangle is the whole picture, not the letter's ink, so an "across" gradient
        // spans the full picture width including the margins.
        painter.fillPath(letter, fillBrush(style_.fill, QRectF(0, 0, width, glyphHeight), lineTop_, lineBottom_));
        painter.end();
        // The fringe cut of onKeyGround applies to the whole composite, so antialiased outer edges
        // become hard key-coloured edges.
        return onKeyGround(drawing);
    }

private:
    // Held by reference, so the FontStyle passed to the constructor must outlive this painter;
    // buildFonts keeps both in the same loop body.
    const FontStyle& style_;
    std::shared_ptr<FontFace> face_;
    double scale_ = 1, baseline_ = 0, lineTop_ = 0, lineBottom_ = 0;
};

void buildFonts(const QString& source, const QString& root) {
    // The font folder is emptied before writing, so fonts dropped from fonts.ini leave no old
    // pictures behind.
    const QString fontRoot = nativeFolder(root, DecoGlyphSource::kFolder);
    QDir(fontRoot).removeRecursively();
    for (const Genre& section : readList(QDir(source).filePath(QStringLiteral("fonts.ini")))) {
        const FontStyle style = readFontStyle(section);
        GlyphPainter glyphs(style);
        const QDir folder(QDir(fontRoot).filePath(QString::number(style.number)));
        // Each style writes kGlyphsPerFont pictures named by index padded to two digits, for
        // example index 5 as "05.png", in a folder named after the style's number.
        for (int index = 0; index < DecoGlyphSource::kGlyphsPerFont; ++index)
            writeFile(folder.filePath(QStringLiteral("%1.png").arg(index, 2, 10, QLatin1Char('0'))),
                      encodePng(glyphs.draw(DecoGlyphSource::kCharacters[index])));
    }
}

// ---- colour marks ----------------------------------------------------------------------------

constexpr int maskSize = 400;
// Thumbnails are half the mask size; markThumbnail scales the 400-pixel mask into their inner 180
// × 180 area.
constexpr int thumbnailSize = 200;

// Standing on one side: the first corner is half a step off the bottom.
QPainterPath regularPolygon(QPointF centre, double radius, int corners) {
    return radialPolygon(centre, corners, [radius](int) { return radius; }, pi / 2 + pi / corners);
}

QPainterPath circleAt(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// Closing the subpath makes the last point join back to the first, so lists of corners need not
// repeat their start.
QPainterPath polygonOf(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

// A figure in a 200 × 200 box, centred at (100, 100).
QPainterPath markFigure(const Item& item) {
    // The mark's first field names the figure, and later fields are its numbers, read only by
    // figures that use them. A figure outside the list below fails.
    const QString kind = item.arguments.value(0);
    const QPointF centre(100, 100);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (kind == QLatin1String("circle")) return circleAt(centre, 90);
    if (kind == QLatin1String("ellipse")) {
        // The second field is the height-to-width ratio: 0.6 gives a 92 × 55.2 ellipse.
        path.addEllipse(centre, 92, 92 * numberAt(item.arguments, 1));
        return path;
    }
    if (kind == QLatin1String("square")) {
        // The rounding is a fraction of the 170-unit side: 0.1 gives corners of radius 17.
        const double rounding = numberAt(item.arguments, 1) * 170;
        path.addRoundedRect(QRectF(15, 15, 170, 170), rounding, rounding);
        return path;
    }
    if (kind == QLatin1String("polygon")) {
        const int corners = int(numberAt(item.arguments, 1));
        QPainterPath shape = regularPolygon(centre, 92, corners);
        // Centred on its box, not on its corners' circle.
        return shape.translated(centre - shape.boundingRect().center());
    }
    if (kind == QLatin1String("star")) {
        const int points = int(numberAt(item.arguments, 1));
        // The third field is the inner radius as a fraction of 94; "burst" below fixes it at 78
        // and takes only the point count.
        return starPath(centre, 94, 94 * numberAt(item.arguments, 2), -pi / 2, points);
    }
    if (kind == QLatin1String("burst")) return starPath(centre, 94, 78, -pi / 2, int(numberAt(item.arguments, 1)));
    if (kind == QLatin1String("heart")) return heartPath(QPointF(100, 96), 190);
    if (kind == QLatin1String("diamond")) return polygonOf({{100, 6}, {176, 100}, {100, 194}, {24, 100}});
    if (kind == QLatin1String("cross")) {
        // The arm thickness is a fraction of 180: 0.3 gives 54-unit bars. simplified() merges the
        // two overlapping rectangles into one outline, so the centre is not counted twice.
        const double arm = 180 * numberAt(item.arguments, 1);
        path.addRect(QRectF(100 - arm / 2, 10, arm, 180));
        path.addRect(QRectF(10, 100 - arm / 2, 180, arm));
        return path.simplified();
    }
    if (kind == QLatin1String("ring")) {
        path = circleAt(centre, 92);
        // The second field is the hole's radius as a fraction of 92.
        return path.subtracted(circleAt(centre, 92 * numberAt(item.arguments, 1)));
    }
    if (kind == QLatin1String("arrow"))
        return polygonOf({{10, 72}, {112, 72}, {112, 28}, {192, 100}, {112, 172}, {112, 128}, {10, 128}});
    if (kind == QLatin1String("ribbon")) {
        path.addRoundedRect(QRectF(30, 60, 140, 60), 6, 6);
        path.addPath(polygonOf({{4, 80}, {44, 80}, {44, 140}, {4, 140}, {20, 110}}));
        path.addPath(polygonOf({{196, 80}, {156, 80}, {156, 140}, {196, 140}, {180, 110}}));
        return path.simplified();
    }
    if (kind == QLatin1String("tag")) {
        path = polygonOf({{14, 100}, {62, 40}, {186, 40}, {186, 160}, {62, 160}});
        return path.subtracted(circleAt(QPointF(62, 100), 13));
    }
    if (kind == QLatin1String("shield")) {
        path.moveTo(100, 8);
        path.cubicTo(130, 26, 160, 30, 182, 30);
        path.cubicTo(184, 112, 150, 164, 100, 194);
        path.cubicTo(50, 164, 16, 112, 18, 30);
        path.cubicTo(40, 30, 70, 26, 100, 8);
        return path;
    }
    if (kind == QLatin1String("balloon")) {
        path.addEllipse(QRectF(8, 20, 184, 130));
        path.addPath(polygonOf({{56, 130}, {96, 140}, {40, 190}}));
        return path.simplified();
    }
    if (kind == QLatin1String("sun")) {
        path = circleAt(centre, 56);
        const int rays = int(numberAt(item.arguments, 1));
        for (int i = 0; i < rays; ++i) {
            // Each ray is a triangle whose base lies just outside the disc (62 against its radius
            // 56) and whose tip reaches 96. Its half-angle is 0.55 of the half gap between rays,
            // so neighbouring rays never touch.
            const double a = i * 2 * pi / rays, side = pi / rays * 0.55;
            path.addPath(polygonOf({centre + QPointF(std::cos(a - side) * 62, std::sin(a - side) * 62),
                                    centre + QPointF(std::cos(a) * 96, std::sin(a) * 96),
                                    centre + QPointF(std::cos(a + side) * 62, std::sin(a + side) * 62)}));
        }
        return path.simplified();
    }
    if (kind == QLatin1String("crescent")) {
        path = circleAt(centre, 88);
        return path.subtracted(circleAt(QPointF(142, 74), 78));
    }
    if (kind == QLatin1String("cloud")) {
        for (const auto& [x, y, r] : {std::tuple{60.0, 118.0, 40.0}, {100.0, 90.0, 52.0}, {146.0, 112.0, 44.0}, {124.0, 136.0, 30.0}})
            path.addPath(circleAt(QPointF(x, y), r));
        path.addRoundedRect(QRectF(30, 110, 150, 48), 24, 24);
        return path.simplified();
    }
    if (kind == QLatin1String("drop")) {
        path.moveTo(100, 6);
        path.cubicTo(130, 60, 166, 92, 166, 130);
        path.cubicTo(166, 168, 136, 194, 100, 194);
        path.cubicTo(64, 194, 34, 168, 34, 130);
        path.cubicTo(34, 92, 70, 60, 100, 6);
        return path;
    }
    if (kind == QLatin1String("leaf")) {
        path.moveTo(20, 180);
        path.cubicTo(20, 70, 90, 16, 186, 14);
        path.cubicTo(184, 110, 130, 180, 20, 180);
        QPainterPath vein;
        vein.moveTo(34, 166);
        vein.lineTo(150, 50);
        QPainterPathStroker stroker;
        stroker.setWidth(7);
        stroker.setCapStyle(Qt::RoundCap);
        return path.subtracted(stroker.createStroke(vein));
    }
    if (kind == QLatin1String("flower")) {
        const int petals = int(numberAt(item.arguments, 1));
        // More than six petals get shorter, much thinner petals, so they do not merge into a solid
        // disc.
        const double petalLength = petals > 6 ? 52 : 56, petalWidth = petals > 6 ? 22 : 38;
        for (int i = 0; i < petals; ++i) {
            QPainterPath petal;
            petal.addEllipse(QPointF(0, -petalLength), petalWidth, petalLength * 0.82);
            path.addPath(QTransform().translate(100, 100).rotate(i * 360.0 / petals).map(petal));
        }
        path = path.simplified();
        // Cutting a circle of radius 26 and putting back one of 18 leaves an 8-unit gap between
        // the centre and the petals.
        return path.subtracted(circleAt(centre, 26)).united(circleAt(centre, 18));
    }
    if (kind == QLatin1String("clover")) {
        // Four hearts rotated about (100, 96) by quarter turns, each pointing in toward the
        // centre, make the leaves.
        for (int i = 0; i < 4; ++i) path.addPath(QTransform().translate(100, 96).rotate(i * 90).map(heartPath(QPointF(0, -40), 86)));
        QPainterPath stem;
        stem.moveTo(100, 100);
        stem.quadTo(120, 150, 150, 190);
        QPainterPathStroker stroker;
        stroker.setWidth(12);
        stroker.setCapStyle(Qt::RoundCap);
        path.addPath(stroker.createStroke(stem));
        return path.simplified();
    }
    if (kind == QLatin1String("gear")) {
        const int teeth = int(numberAt(item.arguments, 1));
        // Each tooth uses four corners, two at the outer radius (i % 4 of 1 and 2) and two at the
        // inner, so 8 teeth give 32 corners.
        path = radialPolygon(centre, teeth * 4, [](int i) { return (i % 4 == 1 || i % 4 == 2) ? 94.0 : 74.0; }, -pi / 2);
        return path.subtracted(circleAt(centre, 30));
    }
    if (kind == QLatin1String("bolt"))
        return polygonOf({{118, 4}, {34, 116}, {92, 116}, {70, 196}, {168, 74}, {108, 74}, {140, 4}});
    if (kind == QLatin1String("speaker")) {
        path.addRoundedRect(QRectF(14, 70, 40, 60), 6, 6);
        path.addPath(polygonOf({{48, 70}, {110, 22}, {110, 178}, {48, 130}}));
        QPainterPathStroker stroker;
        stroker.setWidth(12);
        stroker.setCapStyle(Qt::RoundCap);
        for (const double radius : {30.0, 56.0}) {
            QPainterPath wave;
            wave.arcMoveTo(QRectF(110 - radius, 100 - radius, 2 * radius, 2 * radius), 45);
            // A negative sweep of 90 from 45° traces the arc facing right, away from the speaker.
            wave.arcTo(QRectF(110 - radius, 100 - radius, 2 * radius, 2 * radius), 45, -90);
            path.addPath(stroker.createStroke(wave));
        }
        return path.simplified();
    }
    if (kind == QLatin1String("note")) return notePath(QPointF(80, 160), 128);
    if (kind == QLatin1String("notes")) {
        path.addEllipse(QPointF(50, 156), 30, 22);
        path.addEllipse(QPointF(146, 136), 30, 22);
        path.addRect(QRectF(72, 40, 10, 116));
        path.addRect(QRectF(168, 20, 10, 116));
        path.addPath(polygonOf({{72, 40}, {178, 20}, {178, 46}, {72, 66}}));
        return path.simplified();
    }
    fail(QStringLiteral("mark %1: unknown figure %2").arg(item.file, kind));
}

// The mark's coverage in 0..255 on a maskSize square: a figure, or a motif's silhouette.
QImage markCoverage(const QString& motifs, const Item& item) {
    // Figures are white on a transparent ground, so only the alpha channel carries the shape.
    QImage drawing(maskSize, maskSize, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    if (item.arguments.value(0) == QLatin1String("motif")) {
        const QString white = QStringLiteral("#ffffff");
        // The motif is rendered with keys A, B and C all mapped to white; only its alpha is kept
        // below, so its colours never reach the mask.
        drawing = renderSvg(QDir(motifs).filePath(item.arguments.value(1) + QStringLiteral(".svg")),
                            {{QStringLiteral("A"), white}, {QStringLiteral("B"), white}, {QStringLiteral("C"), white}}, maskSize);
    } else {
        QPainter painter(&drawing);
        painter.setRenderHint(QPainter::Antialiasing);
        // Figures are defined on a 200-unit box, so a scale of 2 fills the 400-pixel mask.
        painter.scale(maskSize / 200.0, maskSize / 200.0);
        painter.fillPath(markFigure(item), Qt::white);
    }
    QImage coverage(maskSize, maskSize, QImage::Format_Grayscale8);
    for (int y = 0; y < maskSize; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(drawing.constScanLine(y));
        uchar* out = coverage.scanLine(y);
        // The alpha channel becomes the grey level: fully covered pixels are 255, untouched ones
        // 0.
        for (int x = 0; x < maskSize; ++x) out[x] = uchar(qAlpha(in[x]));
    }
    return coverage;
}

// The mark as the gallery shows it: its shape in the genre's colours on white.
QImage markThumbnail(const QImage& coverage, const QColor& light, const QColor& dark) {
    // The genre's gradient runs from light at the top to dark at the bottom over the full mask
    // height.
    QImage fill(maskSize, maskSize, QImage::Format_ARGB32);
    QLinearGradient gradient(0, 0, 0, maskSize);
    gradient.setColorAt(0, light);
    gradient.setColorAt(1, dark);
    QPainter(&fill).fillRect(fill.rect(), gradient);
    for (int y = 0; y < maskSize; ++y) {
        auto* line = reinterpret_cast<QRgb*>(fill.scanLine(y));
        const uchar* alpha = coverage.constScanLine(y);
        // The image is not premultiplied, so the coverage can be written straight into the alpha
        // channel over the gradient's colour.
        for (int x = 0; x < maskSize; ++x) line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha[x]);
    }
    QImage thumbnail(thumbnailSize, thumbnailSize, QImage::Format_RGB32);
    thumbnail.fill(Qt::white);
    QPainter painter(&thumbnail);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 10-pixel white margin is kept on every side; the 400-pixel figure is scaled smoothly into
    // the inner 180 × 180.
    painter.drawImage(QRect(10, 10, thumbnailSize - 20, thumbnailSize - 20), fill);
    return thumbnail;
}

void buildMarks(const QString& source, const QString& root) {
    // Motifs are looked up in the galleries' motifs folder beside SOURCE_FOLDER, named by the
    // item's second field plus ".svg".
    const QString motifs = QDir(source).filePath(QStringLiteral("../galleries/motifs"));
    // Data\Mark is emptied first, so the catalogue and the pictures on disk list the same marks.
    QDir(nativeFolder(root, QStringLiteral("Data\\Mark"))).removeRecursively();
    QString catalogue;
    for (const Genre& genre : readList(QDir(source).filePath(QStringLiteral("marks.ini")))) {
        // Thumb holds the genre's two thumbnail colours, light then dark.
        const QStringList thumb = fields(genre.value(QStringLiteral("Thumb")));
        const QString folder = nativeFolder(root, genre.folder);
        // Each genre becomes a section named after it, followed by the folder its pictures go in.
        catalogue += QStringLiteral("[%1]\nFolder=%2\n").arg(genre.section, genre.folder);
        int entry = 0;
        for (const Item& item : genre.items) {
            const QImage coverage = markCoverage(motifs, item);
            writeFile(QDir(folder).filePath(item.file + QStringLiteral(".png")), encodePng(coverage));
            writeFile(QDir(folder).filePath(item.file + QStringLiteral("_s.png")),
                      encodePng(markThumbnail(coverage, colourAt(thumb, 0), colourAt(thumb, 1))));
            // Entries are numbered from 1 within each genre, the thumbnail listed before the mask.
            // Example: item "star5" as the third entry gives "File3=star5_s.png,star5.png".
            catalogue += QStringLiteral("File%1=%2_s.png,%2.png\n").arg(++entry).arg(item.file);
        }
        catalogue += QLatin1Char('\n');
    }
    // The catalogue is written once, after every genre, so a failure partway leaves the old
    // Mark.dat removed without a new one.
    writeFile(nativeFolder(root, QStringLiteral("Data\\Mark\\Mark.dat")), catalogueText(catalogue));
}

// ---- decorated-rule patterns -------------------------------------------------------------------

// The figures are drawn on a 108 × 36 grid and scaled to the tile: 90 × 30 pixels is 127 × 42
// units, so a new rule's six tiles at natural size fit six whole patterns.
constexpr int ruleWidth = 108;
constexpr int ruleHeight = 36;
// The scale is 90/108 = 30/36 ≈ 0.833 on both axes, so figures are not stretched.
constexpr QSize ruleTile(90, 30);

using RuleFigure = std::function<void(QPainter&, const QColor& main, const QColor& second)>;

QPen roundPen(const QColor& colour, double width) { return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A closed periodic curve y(x) across the tile, sampled finely.
QPainterPath periodic(const std::function<double(double)>& y) {
    // Sampling one unit at a time from −4 to 112 runs the curve past both tile edges, so stroke
    // caps fall outside the tile and the line meets the next tile without a gap.
    QPainterPath path;
    path.moveTo(-4, y(-4));
    for (double x = -3; x <= ruleWidth + 4; x += 1) path.lineTo(x, y(x));
    return path;
}

// Five petals at 72° steps around centre. notched cuts a small triangle from each petal's tip, and
// the heart is drawn last on top.
void fivePetals(QPainter& painter, QPointF centre, double size, const QColor& petals, const QColor& heart, bool notched) {
    for (int i = 0; i < 5; ++i) {
        QPainterPath petal;
        petal.addEllipse(QPointF(0, -size * 0.55), size * 0.36, size * 0.5);
        // The notch is a triangle from just beyond the petal's tip down to 0.86 of size, which
        // cuts a V into the rounded end.
        if (notched) petal = petal.subtracted(polygonOf({{-size * 0.1, -size * 1.1}, {size * 0.1, -size * 1.1}, {0, -size * 0.86}}));
        painter.fillPath(QTransform().translate(centre.x(), centre.y()).rotate(i * 72).map(petal), petals);
    }
    painter.setBrush(heart);
    painter.drawEllipse(centre, size * 0.22, size * 0.22);
}

// Each rule figure is drawn on the 108 × 36 grid and repeats with a period that divides 108, so
// its right edge matches its left. Figures placed at x = 0 and 108 are cut in half on purpose so
// the halves meet across tiles.
const std::map<QString, RuleFigure>& ruleFigures() {
    // The map is built on the first call and reused. The ellipse-drawing figures rely on
    // buildRules having set an empty pen before the call.
    static const std::map<QString, RuleFigure> figures = {
        {QStringLiteral("hearts"), [](QPainter& p, const QColor& a, const QColor& b) {
             for (double x : {18.0, 54.0, 90.0}) p.fillPath(heartPath(QPointF(x, 18), 30), a);
             p.setBrush(b);
             for (double x : {0.0, 36.0, 72.0, 108.0}) p.drawEllipse(QPointF(x, 18), 3.5, 3.5);
         }},
        {QStringLiteral("stars"), [](QPainter& p, const QColor& a, const QColor& b) {
             for (double x : {18.0, 54.0, 90.0}) {
                 p.fillPath(starPath(QPointF(x, 19), 16, 7), a);
                 p.fillPath(starPath(QPointF(x, 19), 7, 3), b);
             }
         }},
        {QStringLiteral("dots"), [](QPainter& p, const QColor& a, const QColor& b) {
             p.setBrush(a);
             for (double x : {18.0, 54.0, 90.0}) p.drawEllipse(QPointF(x, 18), 10, 10);
             p.setBrush(b);
             for (double x : {0.0, 36.0, 72.0, 108.0}) p.drawEllipse(QPointF(x, 18), 5, 5);
         }},
        {QStringLiteral("zigzag"), [](QPainter& p, const QColor& a, const QColor& b) {
             // A triangle wave with period 36: x = 0 gives y 28, x = 18 gives 8, and x = 27 gives
             // 18. Adding 36 before fmod keeps the samples at −4 to −1 positive.
             const auto zig = [](double x) { const double t = std::fmod(x + 36, 36) / 18; return t < 1 ? 28 - 20 * t : 8 + 20 * (t - 1); };
             p.strokePath(periodic(zig), roundPen(a, 8));
             p.strokePath(periodic(zig), roundPen(b, 2.5));
         }},
        {QStringLiteral("wave"), [](QPainter& p, const QColor& a, const QColor& b) {
             // A period of 54 fits 108 twice; the second line is shifted by half a period, so the
             // two cross at the mid line.
             p.strokePath(periodic([](double x) { return 18 + 10 * std::sin(x * 2 * pi / 54); }), roundPen(a, 6));
             p.strokePath(periodic([](double x) { return 18 + 10 * std::sin(x * 2 * pi / 54 + pi); }), roundPen(b, 4));
         }},
        {QStringLiteral("rope"), [](QPainter& p, const QColor& a, const QColor& b) {
             // Strands every 12 units, 9 per tile. Starting at −18 and ending past 108 lets
             // slanted strands cut by the edges show on both sides.
             for (double x = -18; x <= ruleWidth + 18; x += 12) {
                 QPainterPath strand;
                 strand.moveTo(x - 8, 30);
                 strand.cubicTo(x - 4, 20, x + 8, 16, x + 10, 6);
                 p.strokePath(strand, roundPen(a.darker(140), 11));
                 p.strokePath(strand, roundPen(a, 8));
                 p.strokePath(strand.translated(-1, -1), roundPen(b, 2));
             }
         }},
        {QStringLiteral("checks"), [](QPainter& p, const QColor& a, const QColor& b) {
             // 12 columns of 9 units fill the 108 width, and the three rows run from 4.5 to 31.5,
             // centred on the 36 height.
             for (int row = 0; row < 3; ++row)
                 for (int column = 0; column < 12; ++column)
                     p.fillRect(QRectF(column * 9, 4.5 + row * 9, 9, 9), (row + column) % 2 ? b : a);
         }},
        {QStringLiteral("piano"), [](QPainter& p, const QColor& a, const QColor& b) {
             // Nine keys of 12 fill the width: each is outlined in the first colour by painting a
             // 10 × 28 face of the second colour inside a 12 × 30 block.
             for (int key = 0; key < 9; ++key) {
                 p.fillRect(QRectF(key * 12, 3, 12, 30), a);
                 p.fillRect(QRectF(key * 12 + 1, 4, 10, 28), b);
             }
             // The black keys straddle the boundary after keys 0, 1, 3, 4, 5 and 7, giving the
             // groups of two and three.
             for (int key : {0, 1, 3, 4, 5, 7})
                 p.fillRect(QRectF(key * 12 + 8, 3, 8, 18), a);
         }},
        {QStringLiteral("notes"), [](QPainter& p, const QColor& a, const QColor& b) {
             for (double y : {10.0, 18.0, 26.0}) p.fillRect(QRectF(0, y - 0.75, ruleWidth, 1.5), b);
             p.fillPath(notePath(QPointF(22, 26), 22), a);
             p.fillPath(notePath(QPointF(58, 18), 22), a);
             p.fillPath(notePath(QPointF(90, 22), 22), a);
         }},
        {QStringLiteral("vine"), [](QPainter& p, const QColor& a, const QColor& b) {
             const auto stem = [](double x) { return 18 + 6 * std::sin(x * 2 * pi / 54); };
             p.strokePath(periodic(stem), roundPen(a, 3));
             for (int i = 0; i < 4; ++i) {
                 // Four leaves 27 units apart fit 108; alternate leaves are flipped below the stem
                 // and drawn a little darker.
                 const double x = 13.5 + i * 27;
                 QPainterPath leaf;
                 leaf.moveTo(0, 0);
                 leaf.cubicTo(4, -8, 12, -10, 16, -12);
                 leaf.cubicTo(14, -4, 8, 2, 0, 0);
                 p.fillPath(QTransform().translate(x, stem(x)).scale(1, i % 2 ? -1 : 1).map(leaf), i % 2 ? b.darker(115) : b);
             }
         }},
        {QStringLiteral("flowers"), [](QPainter& p, const QColor& a, const QColor& b) {
             for (double x : {18.0, 54.0, 90.0}) fivePetals(p, QPointF(x, 18), 17, a, b, false);
         }},
        {QStringLiteral("diamonds"), [](QPainter& p, const QColor& a, const QColor& b) {
             // Diamonds every 18 units from 9 give six per tile, each 18 wide, so neighbouring
             // tips touch.
             for (double x = 9; x < ruleWidth; x += 18) {
                 p.fillPath(polygonOf({{x, 4}, {x + 9, 18}, {x, 32}, {x - 9, 18}}), a);
                 p.fillPath(polygonOf({{x, 13}, {x + 3.5, 18}, {x, 23}, {x - 3.5, 18}}), b);
             }
         }},
        {QStringLiteral("arrows"), [](QPainter& p, const QColor& a, const QColor& b) {
             for (double x = 0; x < ruleWidth; x += 27) {
                 p.fillPath(polygonOf({{x + 2, 5}, {x + 12, 5}, {x + 24, 18}, {x + 12, 31}, {x + 2, 31}, {x + 14, 18}}), a);
                 p.fillPath(polygonOf({{x + 6, 12}, {x + 10, 12}, {x + 16, 18}, {x + 10, 24}, {x + 6, 24}, {x + 12, 18}}), b);
             }
         }},
        {QStringLiteral("chain"), [](QPainter& p, const QColor& a, const QColor& b) {
             // The pen set here stays on the painter for the rest of this figure; each tile gets a
             // fresh painter in buildRules, so it does not carry over.
             p.setBrush(Qt::NoBrush);
             for (double x : {0.0, 36.0, 72.0, 108.0}) {
                 p.setPen(roundPen(a, 5));
                 p.drawRoundedRect(QRectF(x - 14, 10, 28, 16), 8, 8);
                 p.setPen(roundPen(b, 1.5));
                 p.drawRoundedRect(QRectF(x - 14, 10, 28, 16), 8, 8);
             }
             // The links at 0, 36, 72 and 108 lie flat; the ones between them are seen edge-on and
             // drawn as short thick lines.
             for (double x : {18.0, 54.0, 90.0}) {
                 p.setPen(roundPen(a.darker(120), 5));
                 p.drawLine(QPointF(x - 10, 18), QPointF(x + 10, 18));
             }
         }},
        {QStringLiteral("scallops"), [](QPainter& p, const QColor& a, const QColor& b) {
             p.fillRect(QRectF(0, 4, ruleWidth, 6), a);
             for (double x = 9; x < ruleWidth; x += 18) {
                 QPainterPath arc;
                 arc.moveTo(x - 9, 9);
                 // From 180° with a sweep of 180 traces the lower half of the ellipse, so each
                 // scallop hangs below the band; the moveTo and closeSubpath join it to the band.
                 arc.arcTo(QRectF(x - 9, 0, 18, 30), 180, 180);
                 arc.closeSubpath();
                 p.fillPath(arc, a);
                 p.setBrush(b);
                 p.drawEllipse(QPointF(x, 18), 3.5, 3.5);
             }
         }},
        {QStringLiteral("lace"), [](QPainter& p, const QColor& a, const QColor& b) {
             QPainterPath lace;
             lace.addRect(QRectF(0, 3, ruleWidth, 10));
             for (double x = 9; x < ruleWidth; x += 18) lace.addEllipse(QPointF(x, 14), 9, 17);
             lace = lace.simplified();
             for (double x = 9; x < ruleWidth; x += 18) {
                 // Each scallop gets a large hole at its centre, and a small hole is cut in the
                 // band above the join between scallops.
                 lace = lace.subtracted(circleAt(QPointF(x, 20), 4));
                 lace = lace.subtracted(circleAt(QPointF(x - 9, 8), 2.5));
             }
             // The stroke goes down first and the fill over it, so only the outer half of the 2.5
             // pen shows as an edge.
             p.strokePath(lace, QPen(b, 2.5));
             p.fillPath(lace, a);
         }},
        {QStringLiteral("dashes"), [](QPainter& p, const QColor& a, const QColor& b) {
             p.fillRect(QRectF(0, 16.5, ruleWidth, 3), b);
             for (double x = 3; x < ruleWidth; x += 18) {
                 p.setBrush(a);
                 p.drawRoundedRect(QRectF(x, 12, 12, 12), 3, 3);
             }
         }},
        {QStringLiteral("double"), [](QPainter& p, const QColor& a, const QColor& b) {
             p.fillRect(QRectF(0, 6, ruleWidth, 5), a);
             p.fillRect(QRectF(0, 25, ruleWidth, 5), a);
             p.fillRect(QRectF(0, 16.5, ruleWidth, 3), b);
         }},
        {QStringLiteral("beads"), [](QPainter& p, const QColor& a, const QColor& b) {
             p.fillRect(QRectF(0, 17, ruleWidth, 2), a.darker(130));
             for (double x : {18.0, 54.0, 90.0}) {
                 QRadialGradient bead(QPointF(x - 3, 15), 12);
                 bead.setColorAt(0, b);
                 bead.setColorAt(1, a);
                 p.setBrush(bead);
                 p.drawEllipse(QPointF(x, 18), 10, 10);
             }
             p.setBrush(b);
             for (double x : {0.0, 36.0, 72.0, 108.0}) p.drawEllipse(QPointF(x, 18), 4.5, 4.5);
         }},
        {QStringLiteral("meander"), [](QPainter& p, const QColor& a, const QColor& b) {
             // The second colour is a background strip, and the key pattern is drawn over it.
             p.fillRect(QRectF(0, 2, ruleWidth, 32), b);
             QPen pen(a, 3.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
             // Each 18-unit step draws one hook; the short piece from x+14 to x+18 reaches the
             // next hook, so keys join across the tile edge.
             for (double x = 0; x < ruleWidth; x += 18) {
                 QPainterPath key;
                 key.moveTo(x, 29);
                 key.lineTo(x + 14, 29);
                 key.lineTo(x + 14, 7);
                 key.lineTo(x + 4, 7);
                 key.lineTo(x + 4, 21);
                 key.lineTo(x + 9, 21);
                 key.lineTo(x + 9, 14);
                 p.strokePath(key, pen);
                 key = QPainterPath();
                 key.moveTo(x + 14, 29);
                 key.lineTo(x + 18, 29);
                 p.strokePath(key, pen);
             }
         }},
        {QStringLiteral("sakura"), [](QPainter& p, const QColor& a, const QColor& b) {
             fivePetals(p, QPointF(24, 18), 17, a, b.darker(110), true);
             fivePetals(p, QPointF(78, 18), 17, a, b.darker(110), true);
             QPainterPath petal;
             petal.addEllipse(QPointF(0, 0), 4, 6);
             p.fillPath(QTransform().translate(51, 9).rotate(40).map(petal), a);
             p.fillPath(QTransform().translate(100, 27).rotate(-30).map(petal), a);
         }},
        {QStringLiteral("clovers"), [](QPainter& p, const QColor& a, const QColor& b) {
             for (double x : {18.0, 54.0, 90.0}) {
                 for (int i = 0; i < 4; ++i)
                     p.fillPath(QTransform().translate(x, 18).rotate(i * 90).map(heartPath(QPointF(0, -7), 15)), a);
                 p.setBrush(b);
                 p.drawEllipse(QPointF(x, 18), 2.5, 2.5);
             }
         }},
        {QStringLiteral("bubbles"), [](QPainter& p, const QColor& a, const QColor& b) {
             // Six fixed bubbles of different sizes, each with a white highlight toward its upper
             // left.
             for (const auto& [x, y, r] : {std::tuple{12.0, 20.0, 9.0}, {33.0, 12.0, 6.0}, {50.0, 22.0, 11.0}, {73.0, 11.0, 5.5},
                                           {88.0, 21.0, 8.5}, {102.0, 9.0, 4.0}}) {
                 p.setBrush(b);
                 p.setPen(QPen(a, 2.5));
                 p.drawEllipse(QPointF(x, y), r, r);
                 p.setPen(Qt::NoPen);
                 // The white highlight is fixed and does not follow either rule colour.
                 p.setBrush(QColor(Qt::white));
                 p.drawEllipse(QPointF(x - r * 0.35, y - r * 0.35), r * 0.25, r * 0.25);
             }
         }},
        {QStringLiteral("bunting"), [](QPainter& p, const QColor& a, const QColor& b) {
             // The string is a fixed grey whatever colours the rule has.
             p.fillRect(QRectF(0, 4, ruleWidth, 2.5), QColor(0x55, 0x55, 0x55));
             for (int i = 0; i < 6; ++i) {
                 const double x = i * 18;
                 // Six flags 18 units apart fill 108, alternating the two colours, so the
                 // alternation continues across tiles.
                 p.fillPath(polygonOf({{x + 2, 5}, {x + 16, 5}, {x + 9, 31}}), i % 2 ? b : a);
             }
         }},
    };
    return figures;
}

void buildRules(const QString& source, const QString& root) {
    const QString folder = nativeFolder(root, QStringLiteral("ILLUST\\DecoLine"));
    QDir(folder).removeRecursively();
    for (const Genre& genre : readList(QDir(source).filePath(QStringLiteral("rules.ini"))))
        for (const Item& item : genre.items) {
            // Looked up by the item's first field; the item's second and third fields are the
            // figure's two colours.
            const auto figure = ruleFigures().find(item.arguments.value(0));
            if (figure == ruleFigures().end()) fail(QStringLiteral("rule %1: unknown figure %2").arg(item.file, item.arguments.value(0)));
            QImage drawing(ruleTile, QImage::Format_ARGB32_Premultiplied);
            drawing.fill(Qt::transparent);
            QPainter painter(&drawing);
            painter.setRenderHint(QPainter::Antialiasing);
            // Scaling once here lets every figure be written in grid units.
            painter.scale(double(ruleTile.width()) / ruleWidth, double(ruleTile.height()) / ruleHeight);
            // Starting with no pen means drawEllipse and drawRoundedRect fill without an outline
            // unless a figure sets a pen.
            painter.setPen(Qt::NoPen);
            figure->second(painter, colourAt(item.arguments, 1), colourAt(item.arguments, 2));
            // Painting must end before the image is read, or the key conversion could see an
            // unfinished drawing.
            painter.end();
            // Rules, like font letters, are stored on the key colour with hard edges.
            writeFile(QDir(folder).filePath(item.file + QStringLiteral(".png")), encodePng(onKeyGround(drawing)));
        }
}

}  // namespace
}  // namespace poremi

int main(int argc, char** argv) {
    // Exit code 2 marks a usage error, 1 a build failure.
    if (argc != 3) {
        std::fprintf(stderr, "usage: build_decorations SOURCE_FOLDER DATA_ROOT\n");
        return 2;
    }
    // The offscreen platform is set before the application is built, so the tool runs without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program name, so the two paths can never be taken for Qt's own options.
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    // Fonts, marks and rules are built in this order, and the first std::exception stops the run,
    // so the later sets are left untouched.
    try {
        const QString source = QString::fromLocal8Bit(argv[1]), root = QString::fromLocal8Bit(argv[2]);
        poremi::buildFonts(source, root);
        poremi::buildMarks(source, root);
        poremi::buildRules(source, root);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "build_decorations: %s\n", error.what());
        return 1;
    }
    return 0;
}
