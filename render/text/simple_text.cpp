/*
 * Keeps the text's properties, lays its lines out and turns them into glyphs and bars. Setters
 * report through changed(), which holds OnChange back inside update brackets and drops the cached
 * line layouts when a property alters measured widths. ensureReference measures each effective
 * line once; textBounds copies those reference layouts into placed_ and aligns and shears them for
 * a frame. compose runs textBounds first, then builds the picture along straight lines or an arc.
 * draw uses compose at the painter's scale, buildOutline at one pixel per unit.
 */
#include "render/text/simple_text.h"

#include "base/arithmetic.h"
#include "document/stream/class_declaration.h"
#include "render/geometry/arc.h"
#include "render/geometry/stroke.h"
#include "render/geometry/transformer.h"
#include "render/text/char_conversion.h"
#include "render/text/font_library.h"
#include "render/text/text_font.h"

#include <QtGui/QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace poremi {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;


// Maps cell coordinates to document units: rotate() applies before the translation already held,
// so a point is turned by rotation degrees about the cell's corner and then moved to origin.
QTransform cellTransform(QPointF origin, double rotation) {
    QTransform t = QTransform::fromTranslate(origin.x(), origin.y());
    t.rotate(rotation);
    return t;
}

// Turns v in the same sense as QTransform::rotate, so positions computed here agree with the cell
// turns of cellTransform; (1,0) turned by 90 gives (0,1).
QPointF rotated(QPointF v, double degrees) {
    const double c = std::cos(degrees * kDegree), s = std::sin(degrees * kDegree);
    return {v.x() * c - v.y() * s, v.x() * s + v.y() * c};
}

// Reads the low byte as red, the next as green and the third as blue; 0x0000FF gives pure red and
// the top byte is ignored.
QColor colorOf(std::uint32_t colorRef) {
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

// Puts one character down: its cell's top-left corner and the turn of the cell.
void placeGlyph(TextPicture& picture, const TextFont& font, double pixelsPerUnit, const TCharLayout& layout, int line,
                int index, QPointF cellOrigin, double rotation) {
    const char32_t character = layout.characters[std::size_t(index)];
    // A tab only takes room: measure gives it a width reaching the next multiple of eight zero
    // widths, but no glyph is placed for it.
    if (character == U'\t') return;
    const GlyphChoice choice = font.choose(character);
    PlacedGlyph placed;
    placed.face = font.face();
    placed.glyph = choice.glyph;
    placed.character = character;
    placed.line = line;
    placed.index = index;
    placed.upright = choice.upright;
    placed.cellOrigin = cellOrigin;
    placed.cellRotation = rotation;
    // Applied left to right: glyph units to the device-pixel cell, back to document units by
    // 1/pixelsPerUnit, then turned and moved into place. A surface at 2 pixels per unit thus lands
    // every glyph at the same document position.
    placed.transform = font.glyphToCell(choice) * QTransform::fromScale(1 / pixelsPerUnit, 1 / pixelsPerUnit) *
                       cellTransform(cellOrigin, rotation);
    picture.glyphs.push_back(std::move(placed));
}

}  // namespace

// Registers the published properties for component streaming; Text and Font are read as
// sub-objects through their private accessors, and FeedAngle alone carries a default of 0.
const ClassInfo& TSimpleText::staticClassInfo() {
    static const ClassInfo info = describeClass<TSimpleText, TPersistent>("TSimpleText", [](auto& c) {
        c.object("Text", &TSimpleText::textObject);
        c.object("Font", &TSimpleText::fontObject);
        c.integer("Align", &TSimpleText::align, &TSimpleText::setAlign);
        c.boolean("Vertical", &TSimpleText::vertical, &TSimpleText::setVertical);
        c.integer("CharSpacing", &TSimpleText::charSpacing, &TSimpleText::setCharSpacing);
        c.integer("LineSpacing", &TSimpleText::lineSpacing, &TSimpleText::setLineSpacing);
        c.integer("Bulge", &TSimpleText::bulge, &TSimpleText::setBulge);
        c.integer("Angle", &TSimpleText::angle, &TSimpleText::setAngle);
        c.boolean("HanToZen", &TSimpleText::hanToZen, &TSimpleText::setHanToZen);
        c.boolean("NumToKnj", &TSimpleText::numToKnj, &TSimpleText::setNumToKnj);
        c.boolean("MinusExc", &TSimpleText::minusExc, &TSimpleText::setMinusExc);
        c.integer("FeedAngle", &TSimpleText::feedAngle, &TSimpleText::setFeedAngle).defaultValue(0);
    });
    return info;
}

const QString& TSimpleText::placeholderLine() {
    static const QString line = QStringLiteral("未入力項目");
    return line;
}

// Copies the library's sorted list; the library of the process is built on first use.
void TSimpleText::getUsableFonts(QStringList& names) { names = FontLibrary::instance().usableFonts(); }

// ---- properties ----

void TSimpleText::changed(bool dropsLayout) {
    // The measurement caches are dropped even inside an update bracket, so a textBounds call
    // before endUpdate already sees the new value.
    if (dropsLayout) {
        reference_.clear();
        placed_.clear();
    }
    // Inside a bracket the notification is only remembered; endUpdate fires it once.
    if (updateCount_ > 0) {
        changePending_ = true;
        return;
    }
    if (OnChange) OnChange();
}

template <typename T>
void TSimpleText::set(T& member, const T& value, bool dropsLayout) {
    // An equal value neither drops the layout nor notifies, so reassigning the current value stays
    // silent.
    if (member == value) return;
    member = value;
    changed(dropsLayout);
}

void TSimpleText::setText(const QStringList& lines) {
    if (text_.lines() == lines) return;
    text_.setLines(lines);
    changed(true);
}
void TSimpleText::setFont(const TPointBasedFont& font) { set(font_, font, true); }
// Only properties that change measured widths drop the layout. Align, line spacing, bulge, angle
// and feed angle are applied afresh by textBounds and compose, so the reference measurement
// survives them.
void TSimpleText::setAlign(int align) { set(align_, align, false); }
void TSimpleText::setVertical(bool vertical) { set(vertical_, vertical, true); }
void TSimpleText::setCharSpacing(int spacing) { set(charSpacing_, spacing, true); }
void TSimpleText::setLineSpacing(int spacing) { set(lineSpacing_, spacing, false); }
void TSimpleText::setBulge(int bulge) { set(bulge_, bulge, false); }
void TSimpleText::setAngle(int angle) { set(angle_, angle, false); }
void TSimpleText::setHanToZen(bool on) { set(hanToZen_, on, true); }
void TSimpleText::setNumToKnj(bool on) { set(numToKnj_, on, true); }
void TSimpleText::setMinusExc(bool on) { set(minusExc_, on, true); }
void TSimpleText::setFeedAngle(int degrees) { set(feedAngle_, degrees, false); }

void TSimpleText::beginUpdate() { ++updateCount_; }

void TSimpleText::endUpdate() {
    // An unmatched endUpdate is ignored rather than driving the count negative; only the call that
    // brings it back to zero can fire.
    if (updateCount_ == 0 || --updateCount_ > 0) return;
    if (changePending_) {
        changePending_ = false;
        if (OnChange) OnChange();
    }
}

void TSimpleText::assign(const TPersistent& persistent) {
    const auto* text = dynamic_cast<const TSimpleText*>(&persistent);
    if (!text) {
        TPersistent::assign(persistent);
        return;
    }
    const TSimpleText& source = *text;
    beginUpdate();
    setText(source.text());
    setFont(source.font_);
    setAlign(source.align_);
    setVertical(source.vertical_);
    setCharSpacing(source.charSpacing_);
    setLineSpacing(source.lineSpacing_);
    setBulge(source.bulge_);
    setAngle(source.angle_);
    setHanToZen(source.hanToZen_);
    setNumToKnj(source.numToKnj_);
    setMinusExc(source.minusExc_);
    setFeedAngle(source.feedAngle_);
    // The colour is copied without going through changed(), so a difference in colour alone fires
    // no OnChange.
    textColor_ = source.textColor_;
    endUpdate();
}

// ---- layout ----

QStringList TSimpleText::effectiveLines() const {
    // An empty text still lays out one line, so bounds and drawing show the placeholder rather
    // than nothing.
    QStringList lines = text().isEmpty() ? QStringList{placeholderLine()} : text();
    for (QString& line : lines) {
        // The full-width conversion runs before the numeral conversion on each line; minusExc only
        // chooses the character handed to it.
        if (hanToZen_) line = poremi::hanToZen(line, minusExc_ ? QChar(u'-') : QChar());
        if (numToKnj_) line = poremi::numToKnj(line);
    }
    return lines;
}

void TSimpleText::ensureReference() {
    const QStringList lines = effectiveLines();
    // The cache is reused while it is non-empty and holds one layout per effective line;
    // changed(true) clears it whenever a measured property moves.
    if (!reference_.empty() && reference_.size() == std::size_t(lines.size())) return;
    // Measured at one pixel per document unit, so widths and lineHeight_ come out in document
    // units.
    const TextFont font(font_, vertical_, 1.0);
    reference_.clear();
    for (const QString& line : lines) {
        TCharLayout layout = font.measureLine(line);
        // Positions are fixed left-aligned with no available width; textBounds re-places copies
        // for the real frame.
        placeCharacters(layout, 0, charSpacing_, taLeft);
        reference_.push_back(std::move(layout));
    }
    lineHeight_ = font.height();
}

int TSimpleText::lineHeight() {
    ensureReference();
    return lineHeight_;
}

TRect TSimpleText::textBounds(const TRect& frame, bool ignoreJustify) {
    ensureReference();
    const int h = lineHeight_;
    const int n = int(reference_.size());
    // Lines plus the gaps between them: 3 lines of height 40 with spacing 10 take 3*50-10 = 140.
    const int total = n * (h + lineSpacing_) - lineSpacing_;
    const int align = ignoreJustify && align_ == taJustify ? taLeft : align_;
    const int available = vertical_ ? rectHeight(frame) : rectWidth(frame);

    placed_ = reference_;
    for (TCharLayout& layout : placed_) placeCharacters(layout, available, charSpacing_, align);

    // Shear applies only to left and right alignment; centred and justified lines keep their own
    // positions.
    const bool sheared = feedAngle_ != 0 && (align == taLeft || align == taRight);
    if (sheared) {
        // Each line moves one step further along. Feed angle 30 with h+lineSpacing 50 gives step =
        // sin(-30°)*50 = -25. For left alignment, c starts at 25*(3-1) = 50, so three lines shift
        // 50, 25 and 0 and no shift is negative. Right alignment mirrors this, so no shift is
        // positive.
        const double step = std::sin(-feedAngle_ * kDegree) * (h + lineSpacing_);
        double c = 0;
        if (align == taLeft && step < 0) c = -step * (n - 1);
        if (align == taRight && step >= 0) c = -step * (n - 1);
        for (TCharLayout& layout : placed_) {
            layout.shift(roundToInt(c));
            c += step;
        }
    }

    bool any = false;
    int inkStart = 0;
    int inkEnd = 0;
    for (const TCharLayout& layout : placed_) {
        // Empty lines add no ink extent, except when sheared, where they still take part in it.
        if (layout.count() == 0 && !sheared) continue;
        inkStart = any ? std::min(inkStart, layout.inkLeft) : layout.inkLeft;
        inkEnd = any ? std::max(inkEnd, layout.inkRight) : layout.inkRight;
        any = true;
    }
    TRect bounds;
    // Along the lines the bounds follow the ink, or the whole frame when there is none. Across
    // them they take total from the frame's top, or leftwards from its right for columns.
    if (vertical_) {
        bounds.top = any ? frame.top + inkStart : frame.top;
        bounds.bottom = any ? frame.top + inkEnd : frame.bottom;
        bounds.right = frame.right;
        bounds.left = frame.right - total;
    } else {
        bounds.left = any ? frame.left + inkStart : frame.left;
        bounds.right = any ? frame.left + inkEnd : frame.right;
        bounds.top = frame.top;
        bounds.bottom = frame.top + total;
    }
    return bounds;
}

// ---- drawing ----

TextPicture TSimpleText::compose(const TRect& frame, double pixelsPerUnit) {
    // Refreshes placed_ and lineHeight_, which both composers read; it runs before the scale
    // check, so the layout is current even when nothing is drawn.
    textBounds(frame);
    TextPicture picture;
    if (pixelsPerUnit <= 0) return picture;
    const TextFont device(font_, vertical_, pixelsPerUnit);
    // Arc text falls back to straight lines when composeArc finds no usable arc; bulge 0 never
    // tries the arc.
    if (bulge_ == 0 || !composeArc(picture, frame, device, pixelsPerUnit))
        composeStraight(picture, frame, device, pixelsPerUnit);
    return picture;
}

void TSimpleText::composeStraight(TextPicture& picture, const TRect& frame, const TextFont& device,
                                  double pixelsPerUnit) {
    const int h = lineHeight_;
    const QPointF center = rectCenter(frame);
    // Rotates a point by angle_ about the frame's centre; angle 0 leaves points untouched.
    const auto turn = [&](QPointF p) { return angle_ == 0 ? p : center + rotated(p - center, angle_); };
    // Bars take the reference font's metrics because their offsets and thicknesses must be in
    // document units, like the positions in placed_.
    const TextFont reference(font_, vertical_, 1.0);

    for (int k = 0; k < int(placed_.size()); ++k) {
        const TCharLayout& cached = placed_[std::size_t(k)];
        if (cached.count() == 0) continue;

        const double across = k * double(h + lineSpacing_);   // down the lines, or leftwards for columns
        const double lineTop = frame.top + across;
        const double columnRight = frame.right - across;
        const double middle = (cached.inkLeft + cached.inkRight) / 2.0;
        // Columns turn their cells a further 90 degrees, so the cell's x axis runs down the
        // column.
        const double cellRotation = vertical_ ? angle_ + 90.0 : angle_;
        // The line's centre, turned with the text; characters sit along the turned line.
        const QPointF lineCenter = turn(vertical_ ? QPointF(columnRight - h / 2.0, frame.top + middle)
                                                  : QPointF(frame.left + middle, lineTop + h / 2.0));
        // Every surface puts each character at its reference pen position: the glyphs are
        // unhinted, so they scale with the surface and the line keeps its width everywhere.
        for (int i = 0; i < cached.count(); ++i) {
            const double along = cached.positions[std::size_t(i)] - middle;
            // From the line centre, go along by the pen offset and back by half a line height to
            // reach the cell's top-left corner, both in the turned direction.
            const QPointF origin = lineCenter + rotated(QPointF(along, -h / 2.0), cellRotation);
            placeGlyph(picture, device, pixelsPerUnit, cached, k, i, origin, cellRotation);
        }

        const auto addBar = [&](const TextFont::Bar& bar) {
            QPolygonF polygon;
            if (vertical_) {
                const double right = columnRight - bar.offset, left = right - bar.thickness;
                // The bar spans the ink from inkLeft to inkRight - 1; a vertical bar is set in
                // from the column's right edge by its offset.
                const double top = frame.top + cached.inkLeft, bottom = frame.top + cached.inkRight - 1;
                polygon << QPointF(left, top) << QPointF(right, top) << QPointF(right, bottom) << QPointF(left, bottom);
            } else {
                const double left = frame.left + cached.inkLeft, right = frame.left + cached.inkRight - 1;
                const double top = lineTop + bar.offset, bottom = top + bar.thickness;
                polygon << QPointF(left, top) << QPointF(right, top) << QPointF(right, bottom) << QPointF(left, bottom);
            }
            // The rectangle is built unturned and its corners turned afterwards, so bars follow
            // the text's rotation.
            for (QPointF& p : polygon) p = turn(p);
            picture.bars.push_back(polygon);
        };
        if (font_.underline()) addBar(reference.underline());
        if (font_.strikeOut()) addBar(reference.strikeOut());
    }
}

bool TSimpleText::composeArc(TextPicture& picture, const TRect& frame, const TextFont& device, double pixelsPerUnit) {
    const QPoint center = rectCenter(frame);
    const TRotator rotator(angle_, center);
    // The chord runs through the frame centre, left to right or, for columns, top to bottom, and
    // is turned with the text.
    const QPoint p1 = rotator.transformPoint(vertical_ ? QPoint(center.x(), frame.top) : QPoint(frame.left, center.y()));
    const QPoint p2 =
        rotator.transformPoint(vertical_ ? QPoint(center.x(), frame.bottom) : QPoint(frame.right, center.y()));
    // A chord of no length has no arc over it: such text is drawn straight.
    if (p1 == p2) return false;
    const ChordArc chord = arcFromChord(p1, p2, bulge_);
    if (!chord.valid) return false;

    const bool positive = bulge_ > 0;
    const double sign = positive ? 1 : -1;
    const double start = double(chord.arc.startAngle), end = double(chord.arc.endAngle);
    double span = end - start;
    // Angles are radians; wrapping into [0, 2π) keeps the span positive for an arc that crosses
    // angle zero.
    if (span < 0) span += 2 * std::numbers::pi;
    const QPointF arcCenter(chord.arc.centerX, chord.arc.centerY);
    const int h = lineHeight_;
    const double spacing = charSpacing_ * pixelsPerUnit;
    // The first radius lies half a line height beyond the chord's arc and shrinks by h +
    // lineSpacing per line, so later lines sit inside earlier ones.
    double rho = chord.arc.radius + h / 2;

    for (int k = 0; k < int(placed_.size()); ++k, rho -= h + lineSpacing_) {
        const TCharLayout& cached = placed_[std::size_t(k)];
        const int n = cached.count();
        if (n == 0) continue;
        // Unlike straight text, arc lines are measured again on the device, with character spacing
        // converted to device pixels.
        TCharLayout line = device.measureLine(cached.line);
        placeCharacters(line, 0, roundToInt(spacing), taLeft);
        const double lineHeightHere = line.height / pixelsPerUnit;
        const double inkWidth = line.inkWidth() / pixelsPerUnit;
        // w is the angle the ink spans; when rho equals h the division would be by zero, so the
        // ink width is used as it stands.
        double w = rho == h ? inkWidth : inkWidth / (rho - h);
        double inner = rho - lineHeightHere;
        // Keeps the arc-length-over-radius divisions below finite.
        if (inner == 0) inner = 1;

        // A positive bulge walks the glyphs forward from the start angle, a negative one backwards
        // from the end. Centre and right alignment move the first angle; justify widens w to the
        // whole span.
        double alpha = positive ? start : end;
        switch (align_) {
        case taCenter: alpha = positive ? start + (span - w) / 2 : end - (span - w) / 2; break;
        case taRight: alpha = positive ? end - w : start + w; break;
        case taJustify: w = span; break;
        default: break;
        }
        // Justify shares the angle the ink leaves over among the n-1 gaps; a single character gets
        // none.
        const double gap = align_ == taJustify && n > 1 ? (w - inkWidth / inner) / (n - 1) : 0;
        const double glyphRadius = rho - lineHeightHere / 2;

        for (int i = 0; i < n; ++i) {
            const GlyphAbcWidths& abc = line.widths[std::size_t(i)];
            const double inkCenter = (line.positions[std::size_t(i)] + abc.a + abc.b / 2.0) / pixelsPerUnit;
            // Arc length over radius gives the angle: an ink centre 50 units along a radius of
            // 1000 sits 0.05 radian, about 2.9°, past alpha.
            const double theta = alpha + sign * (i * gap + inkCenter / inner);
            const QPointF onCircle = arcCenter + glyphRadius * QPointF(std::cos(theta), std::sin(theta));
            // Radians to degrees, plus or minus a quarter turn, so the cell's x axis lies along
            // the tangent in the walking direction.
            const double rotation = theta / kDegree + sign * 90;
            const QPointF cellOffset((abc.a + abc.b / 2.0) / pixelsPerUnit, lineHeightHere / 2);
            // The cell's corner is placed so that its ink centre, half the ink width and half a
            // line height into the cell, lands on the glyph circle.
            placeGlyph(picture, device, pixelsPerUnit, line, k, i, onCircle - rotated(cellOffset, rotation), rotation);
        }
    }
    return true;
}

void TSimpleText::draw(QPainter& painter, const TRect& frame) {
    // The square root of the determinant's magnitude is the mean scale, unchanged by rotation or
    // mirroring; a transform scaling both axes by 2 gives 2.
    const double pixelsPerUnit = std::sqrt(std::abs(painter.combinedTransform().determinant()));
    const TextPicture picture = compose(frame, pixelsPerUnit);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Glyphs and bars are only filled, with no stroke drawn around them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorOf(textColor_));
    for (const PlacedGlyph& glyph : picture.glyphs)
        painter.drawPath(glyph.transform.map(glyph.face->outline(glyph.glyph)));
    for (const QPolygonF& bar : picture.bars) painter.drawPolygon(bar, Qt::WindingFill);
    painter.restore();
}

void TSimpleText::buildOutline(TStroke& stroke, const TRect& frame, bool decorations) {
    // At 1.0, device pixels equal document units, so the outline comes out in document units.
    compose(frame, 1.0).appendTo(stroke, decorations);
}

}  // namespace poremi
