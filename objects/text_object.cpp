/*
 * A text object that keeps its lines and font itself and mirrors them into a TSimpleText engine.
 * Alignment, direction, spacing, angle and bulge are written straight into the engine. Engine
 * edits run engineChanged, which auto-sizes, updates bounds and calls changed(); colour,
 * distortion, outline and shadow edits run styleChanged. Geometry takes one of three forms: flat
 * text is a turned rectangle grown by the outline and the shadow shift. Bent text with a valid arc
 * is a band along the arc. Bent text without a valid arc uses the plain rect. Painting builds
 * glyph outlines only when needed and paints an optional shifted shadow, then the body, each
 * through a clip. Loading converts legacy alignment and arc layouts, and curve editing holds
 * temporary end and apex points until endCurveEdit rewrites the rect and angle.
 */
#include "objects/text_object.h"

#include "base/arithmetic.h"
#include "document/model/object_site.h"
#include "document/stream/class_declaration.h"
#include "paper/product_info.h"
#include "render/geometry/arc.h"
#include "render/geometry/stroke.h"
#include "render/geometry/transformer.h"
#include "render/raster/canvas_guards.h"
#include "render/raster/pixel_layout.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace poremi {
namespace {

// The smallest side, in units, that auto-sizing leaves.
constexpr int kMinimumSide = 20;
// Glyph outlines that are bent are taken from a copy at least this large, so that rounding
// their points to document units does not show.
constexpr int kDistortionFontSize = 72;

QColor colorOf(TColor color) { return QColor::fromRgb(qRgbFromColorRef(std::uint32_t(color))); }

TRect boundsOf(const QPolygon& polygon) {
    const QRect box = polygon.boundingRect();
    // QRect width and height count both edges, so the last covered coordinate is left + width − 1;
    // e.g. left 0, width 10 gives right 9.
    return {box.left(), box.top(), box.left() + box.width() - 1, box.top() + box.height() - 1};
}

QPolygon turnedRectangle(const TRect& r, const TRotator& rotator) {
    // Corners in drawing order, so the polygon stays a closed quadrilateral after turning.
    return QPolygon({rotator.transformPoint({r.left, r.top}), rotator.transformPoint({r.right, r.top}),
                     rotator.transformPoint({r.right, r.bottom}), rotator.transformPoint({r.left, r.bottom})});
}

// The solid pen of a band of the given width around the glyph edges.
QPen bandPen(const QColor& color, int width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

const ClassInfo& TLOText::staticClassInfo() {
    static const ClassInfo info = describeClass<TLOText, TLORectBase>("TLOText", [](auto& c) {
        c.integer("Version", &TLOText::version, &TLOText::setVersion);
        c.object("Text", &TLOText::linesObject);
        c.object("Font", &TLOText::fontObject);
        // Align is read through setStoredAlign so that legacy values 4 and 5 survive until
        // convertLegacy.
        c.integer("Align", &TLOText::align, &TLOText::setStoredAlign).defaultValue(0);
        c.boolean("Vertical", &TLOText::vertical, &TLOText::setStoredVertical).defaultValue(false);
        c.integer("CharSpacing", &TLOText::charSpacing, &TLOText::setCharSpacing).defaultValue(0);
        c.integer("LineSpacing", &TLOText::lineSpacing, &TLOText::setLineSpacing).defaultValue(0);
        c.integer("Angle", &TLOText::angle, &TLOText::setAngle);
        c.object("CoonsDistortion", &TLOText::distortionObject);
        c.integer("DistortionRatio", &TLOText::distortionRatio, &TLOText::setDistortionRatio);
        c.object("TextColor", &TLOText::textColorObject);
        c.boolean("Outline", &TLOText::outline, &TLOText::setOutline);
        c.object("OutlineColor", &TLOText::outlineColorObject);
        c.integer("OutLineWidth", &TLOText::outlineWidth, &TLOText::setOutlineWidth);
        c.integer("Shadow", &TLOText::shadow, &TLOText::setShadow).stored(&TLOText::isShadowStored);
        c.integer("ShadowOffsetX", &TLOText::shadowOffsetX, &TLOText::setShadowOffsetX)
            .stored(&TLOText::areShadowOffsetsStored);
        c.integer("ShadowOffsetY", &TLOText::shadowOffsetY, &TLOText::setShadowOffsetY)
            .stored(&TLOText::areShadowOffsetsStored);
        c.object("ShadowColor", &TLOText::shadowColorObject);
        c.boolean("AutoSize", &TLOText::autoSize, &TLOText::setAutoSize);
        c.integer("Bulge", &TLOText::bulge, &TLOText::setBulge);
        c.integer("FieldNo", &TLOText::fieldNo, &TLOText::setFieldNo);
        c.enumeration("FieldType", &TLOText::fieldType, &TLOText::setFieldType,
                      {QStringLiteral("ftProduct"), QStringLiteral("ftCreatorJapanese"),
                       QStringLiteral("ftCreatorEnglish")});
        c.boolean("HanToZen", &TLOText::hanToZen, &TLOText::setHanToZen).defaultValue(false);
        c.boolean("NumToKnj", &TLOText::numToKnj, &TLOText::setNumToKnj).defaultValue(false);
        c.boolean("MinusExc", &TLOText::minusExc, &TLOText::setMinusExc).defaultValue(false);
        c.integer("FeedAngle", &TLOText::feedAngle, &TLOText::setFeedAngle).defaultValue(0);
        // DiagonalAlign is read but not stored; its setter only sets FeedAngle.
        c.integer("DiagonalAlign", &TLOText::diagonalAlign, &TLOText::setDiagonalAlign).notStored();
    });
    return info;
}

const std::array<QPoint, 9>& TLOText::shadowPresets() {
    // Index 0 is no shadow; the other eight are the compass directions at 7 percent of the line
    // height.
    static const std::array<QPoint, 9> presets{QPoint(0, 0),  QPoint(-7, -7), QPoint(0, -7),
                                               QPoint(7, -7), QPoint(-7, 0),  QPoint(7, 0),
                                               QPoint(-7, 7), QPoint(0, 7),   QPoint(7, 7)};
    return presets;
}

TLOText::TLOText(TComponent* owner) : Blendable<TLORectBase>(owner) {
    font_.setSize(24);
    // The first sync runs before OnChange is attached, so construction fires no engineChanged.
    engine();
    engine_.OnChange = [this] { engineChanged(); };
    distortion_.OnChange = [this] { styleChanged(); };
    for (TColorSpec* fill : {&textColor_, &outlineColor_, &shadowColor_}) fill->OnChange = [this] { styleChanged(); };
}

// ---- the engine ----

TSimpleText& TLOText::engine() const {
    // Callers that depend on lines or font go through engine(), not engine_, so edits made by
    // streams or assign reach the engine before use.
    if (engine_.text() != lines_.lines() || !(engine_.font() == font_)) {
        // Streams and assign write the lines and the font directly; the engine follows quietly.
        syncing_ = true;
        engine_.beginUpdate();
        engine_.setText(lines_.lines());
        engine_.setFont(font_);
        engine_.endUpdate();
        syncing_ = false;
    }
    return engine_;
}

void TLOText::engineChanged() {
    if (syncing_) return;
    adjustSize();
    updateControlBounds();
    changed();
}

void TLOText::styleChanged() {
    updateControlBounds();
    changed();
}

// ---- properties ----

void TLOText::setText(const QStringList& lines) {
    if (lines == lines_.lines()) return;
    lines_.setLines(lines);
    // The quiet sync and the explicit engineChanged give exactly one layout update per edit.
    engine();
    engineChanged();
}

void TLOText::setFont(const TPointBasedFont& font) {
    if (font == font_) return;
    font_ = font;
    engine();
    engineChanged();
}

void TLOText::setAlign(int align) {
    // Out-of-range values are ignored here, whereas setStoredAlign maps them to left.
    if (align < taLeft || align > taJustify) return;
    engine_.setAlign(align);
}

void TLOText::setStoredAlign(int align) {
    // Legacy 4 and 5 are remembered for convertLegacy while the engine centres meanwhile; other
    // out-of-range values become left.
    const bool legacy = align == 4 || align == 5;
    legacyAlign_ = legacy ? align : 0;
    if (legacy)
        engine_.setAlign(taCenter);
    else
        engine_.setAlign(align >= taLeft && align <= taJustify ? align : taLeft);
}

void TLOText::setVertical(bool vertical) {
    if (vertical == engine_.vertical()) return;
    const TRect& r = rect();
    const QPoint center = rectCenter(r);
    const int w = width(), h = height();
    // Width and height swap about the same centre; e.g. 0,0,100,40 becomes 30,−30,70,70.
    const int left = center.x() - h / 2, top = center.y() - w / 2;
    setRect({left, top, left + h, top + w});
    engine_.setVertical(vertical);
}

void TLOText::setCharSpacing(int spacing) { engine_.setCharSpacing(std::clamp(spacing, -kMaxSpacing, kMaxSpacing)); }

void TLOText::setLineSpacing(int spacing) { engine_.setLineSpacing(std::clamp(spacing, -kMaxSpacing, kMaxSpacing)); }

// Normalises to 0..359; e.g. −90 becomes 270 and 450 becomes 90.
void TLOText::setAngle(int angle) { engine_.setAngle((angle % 360 + 360) % 360); }

void TLOText::setDistortionRatio(int ratio) {
    ratio = std::clamp(ratio, 0, 100);
    if (ratio == distortionRatio_) return;
    distortionRatio_ = ratio;
    styleChanged();
}

void TLOText::setOutline(bool outline) {
    if (outline == outline_) return;
    outline_ = outline;
    styleChanged();
}

void TLOText::setOutlineWidth(int width) {
    width = std::clamp(width, 0, kMaxOutlineWidth);
    if (width == outlineWidth_) return;
    outlineWidth_ = width;
    styleChanged();
}

int TLOText::shadow() const {
    const auto& presets = shadowPresets();
    const auto found = std::find(presets.begin(), presets.end(), shadowOffset_);
    // An offset matching no preset reads as kCustomShadow.
    return found == presets.end() ? kCustomShadow : int(found - presets.begin());
}

void TLOText::setShadow(int preset) {
    // Preset numbers outside the table are ignored.
    if (preset < 0 || preset >= int(shadowPresets().size())) return;
    const QPoint offset = shadowPresets()[std::size_t(preset)];
    if (offset == shadowOffset_) return;
    shadowOffset_ = offset;
    styleChanged();
}

void TLOText::setShadowOffsetX(int percent) {
    percent = std::clamp(percent, -kMaxShadowOffset, kMaxShadowOffset);
    if (percent == shadowOffset_.x()) return;
    shadowOffset_.setX(percent);
    styleChanged();
}

void TLOText::setShadowOffsetY(int percent) {
    percent = std::clamp(percent, -kMaxShadowOffset, kMaxShadowOffset);
    if (percent == shadowOffset_.y()) return;
    shadowOffset_.setY(percent);
    styleChanged();
}

void TLOText::setAutoSize(bool autoSize) {
    if (autoSize == autoSize_) return;
    autoSize_ = autoSize;
    // Turning auto-size on resizes at once; adjustSize returns early when it is off.
    adjustSize();
    changed();
}

void TLOText::setBulge(int bulge) { engine_.setBulge(std::clamp(bulge, -kMaxBulge, kMaxBulge)); }

void TLOText::setFieldNo(int fieldNo) {
    if (fieldNo == fieldNo_) return;
    fieldNo_ = fieldNo;
    changed();
}

void TLOText::setFieldType(TFieldType type) {
    if (type == fieldType_) return;
    fieldType_ = type;
    changed();
}

void TLOText::setDiagonalAlign(int value) {
    // Values 1 and 4 give +45, 2 and 3 give −45, and any other value changes nothing.
    if (value == 1 || value == 4) setFeedAngle(45);
    if (value == 2 || value == 3) setFeedAngle(-45);
}

// ---- geometry ----

int TLOText::lineHeight() const { return engine().lineHeight(); }

TRect TLOText::textRect() const { return engine().textBounds(rect()); }

QPoint TLOText::shadowDisplacement() const {
    const int h = lineHeight();
    // The offsets are percentages of the line height; e.g. a line height of 200 and an offset of
    // −7 shift by −14.
    return {mulDiv(h, shadowOffset_.x(), 100), mulDiv(h, shadowOffset_.y(), 100)};
}

// A nonzero bulge takes precedence, so bent text is never distorted.
bool TLOText::isDistorted() const { return !coonsDistortion().isIdentity() && bulge() == 0; }

QPoint TLOText::chordStart() const {
    const TRect& r = rect();
    const QPoint c = rectCenter(r);
    // The chord runs through the centre along the text direction, left to right or top to bottom
    // when vertical, and is turned by the angle.
    return TRotator(angle(), c).transformPoint(vertical() ? QPoint(c.x(), r.top) : QPoint(r.left, c.y()));
}

QPoint TLOText::chordEnd() const {
    const TRect& r = rect();
    const QPoint c = rectCenter(r);
    return TRotator(angle(), c).transformPoint(vertical() ? QPoint(c.x(), r.bottom) : QPoint(r.right, c.y()));
}

bool TLOText::isArc() const {
    if (bulge() == 0) return false;
    const QPoint p1 = chordStart(), p2 = chordEnd();
    // Coinciding ends, or a chord that yields no valid arc, mean the text is not laid on an arc.
    return p1 != p2 && arcFromChord(p1, p2, bulge()).valid;
}

int TLOText::bandThickness() const {
    const TRect bounds = engine().textBounds(rect());
    // The band's thickness is measured across the text direction.
    return vertical() ? rectWidth(bounds) : rectHeight(bounds);
}

QPainterPath TLOText::arcBand(int extraWidth) const {
    QPainterPath band;
    const ChordArc chord = arcFromChord(chordStart(), chordEnd(), bulge());
    if (!chord.valid) return band;
    const TArcInfo& arc = chord.arc;
    const int thickness = bandThickness();
    // The band's centre radius moves from the arc; e.g. radius 500, line height 40 and thickness
    // 120 give 500 + 20 − 60 = 460.
    const double radius = arc.radius + lineHeight() / 2 - thickness / 2;
    double span = double(arc.endAngle - arc.startAngle);
    // An end angle below the start wraps forward; e.g. start 5.5, end 0.5 gives a span of about
    // 1.28.
    if (span < 0) span += 2 * std::numbers::pi;
    const auto at = [&](double angle) {
        return QPoint(int(roundHalfEven(arc.centerX + radius * std::cos(angle))),
                      int(roundHalfEven(arc.centerY + radius * std::sin(angle))));
    };
    const double start = double(arc.startAngle);
    // The band is drawn through its start, middle and end points, as thick as the text plus
    // extraWidth.
    drawBand3(band, at(start), at(start + span / 2), at(start + span), thickness + extraWidth);
    band.setFillRule(Qt::WindingFill);
    return band;
}

QPolygon TLOText::framePolygon() const {
    const TRect& r = rect();
    const QPoint center = rectCenter(r);
    // The frame grows by the outline width on every side and then takes in the rect moved by the
    // shadow.
    TRect frame = inflateRect(r, outlineWidth_, outlineWidth_);
    const QPoint shift = shadowDisplacement();
    if (!shift.isNull()) {
        // The displacement is on the page; in the object's own turned frame it is turned back.
        const QPoint d = TRotator(-angle(), {}).transformPoint(shift);
        const TRect moved = offsetRect(r, d.x(), d.y());
        frame = {std::min(frame.left, moved.left), std::min(frame.top, moved.top), std::max(frame.right, moved.right),
                 std::max(frame.bottom, moved.bottom)};
    }
    // The whole frame turns about the centre of the unframed rect.
    return turnedRectangle(frame, TRotator(angle(), center));
}

QPainterPath TLOText::clipArea() const {
    if (isArc()) {
        // The arc band widens by twice the outline width, matching the 2 × outlineWidth_ pen in
        // paintBody, and a shadow adds a shifted copy.
        QPainterPath area = arcBand(outline_ ? 2 * outlineWidth_ : 0);
        const QPoint shift = shadowDisplacement();
        if (!shift.isNull()) area = area.united(area.translated(shift));
        return area;
    }
    QPainterPath area;
    area.addPolygon(QPolygonF(framePolygon()));
    area.closeSubpath();
    return area;
}

void TLOText::buildGlyphOutline(TStroke& stroke) const {
    TSimpleText& own = engine();
    const TRect& r = rect();
    if (!isDistorted()) {
        // Undistorted glyphs come straight from the engine, laid out in the rect.
        own.buildOutline(stroke, r, true);
        return;
    }
    // Distorted glyphs come from an unturned copy of the engine at a font of at least
    // kDistortionFontSize.
    TSimpleText copy;
    copy.assign(own);
    copy.setAngle(0);
    TPointBasedFont large = font_;
    large.setSize(std::max(font_.size(), kDistortionFontSize));
    copy.setFont(large);
    // At least 1 so that the ratio below never divides by zero.
    const int ownHeight = std::max(own.lineHeight(), 1);
    const int copyHeight = copy.lineHeight();
    // The frame scales by the line-height ratio; e.g. own height 30, copy 90 and width 200 give a
    // frame 600 wide.
    const TRect frame{r.left, r.top, r.left + mulDiv(width(), copyHeight, ownHeight),
                      r.top + mulDiv(height(), copyHeight, ownHeight)};
    TStroke bent;
    copy.buildOutline(bent, frame, false);
    // Subdividing gives straight segments points that the patch can bend.
    bent.subdivide();
    TCoonsDistortion distortion;
    distortion.assign(coonsDistortion());
    distortion.applyRatio(distortionRatio_);
    // The copy's text bounds map onto the object's rect, which also shrinks the large glyphs back.
    distortion.setSource(copy.textBounds(frame));
    distortion.setDestination(r);
    distortion.transformStroke(bent);
    // Turning comes after bending, about the rect's centre.
    TRotator(angle(), rectCenter(r)).transformStroke(bent);
    for (int i = 0; i < bent.count(); ++i) stroke.addPoint(bent.point(i), bent.pointType(i));
}

TRect TLOText::getBounds() const {
    // A bulge without a valid arc is bounded by the plain rect.
    if (bulge() != 0 && !isArc()) return rect();
    if (!isArc()) return boundsOf(framePolygon());
    // Arc bounds are the clip band's box grown by half the band thickness.
    const QRect box = clipArea().boundingRect().toAlignedRect();
    const int half = bandThickness() / 2;
    return inflateRect(TRect::fromQRect(box), half, half);
}

bool TLOText::hitTest(QPoint point) const {
    if (bulge() == 0) {
        // Flat text is tested by turning the point back about the centre and using the base test.
        const QPoint unturned = TRotator(-angle(), rectCenter(rect())).transformPoint(point);
        return TLORectBase::hitTest(unturned);
    }
    // A bulge with no valid arc accepts every point.
    if (!isArc()) return true;
    int pixel = 3;
    // One device pixel of slack, or 3 units when there is no site.
    if (const ObjectSite* s = site()) pixel = std::max(1, s->scaler().devToLogPoint(s->resolution(), {1, 1}).x());
    return arcBand(pixel).contains(point);
}

void TLOText::setExtent(int width, int height) {
    const TRect& r = rect();
    const TRect visual = getBounds();
    int w = 0, h = 0;
    // Turned or bent: each side scales by wanted over visual bounds; e.g. side 100, bounds 140,
    // wanted 280 gives 200.
    if (angle() != 0 || bulge() != 0) {
        w = rectWidth(visual) == 0 ? TLORectBase::width() : mulDiv(TLORectBase::width(), width, rectWidth(visual));
        h = rectHeight(visual) == 0 ? TLORectBase::height()
                                    : mulDiv(TLORectBase::height(), height, rectHeight(visual));
    } else {
        // Flat: the difference is added; e.g. side 100, bounds 110, wanted 150 gives 140.
        w = TLORectBase::width() + width - rectWidth(visual);
        h = TLORectBase::height() + height - rectHeight(visual);
    }
    setRect({r.left, r.top, r.left + w, r.top + h});
}

void TLOText::adjustSize() {
    // Runs only with AutoSize on, on a site, and with no bulge.
    if (!autoSize_ || !site() || bulge() != 0) return;
    TSimpleText& e = engine();
    const TRect old = rect();
    TRect r = e.textBounds(old, true);
    const int align = e.align();
    const bool vert = e.vertical();
    // A narrow result grows to kMinimumSide, keeping its right edge for vertical or right-aligned
    // text, its centre for centred text, and its left edge otherwise.
    if (rectWidth(r) < kMinimumSide) {
        if (vert || align == taRight)
            r.left = r.right - kMinimumSide;
        else if (align == taCenter)
            r.left = (r.left + r.right) / 2 - kMinimumSide / 2;
        r.right = r.left + kMinimumSide;
    }
    if (rectHeight(r) < kMinimumSide) {
        // A short result keeps its bottom or centre only for vertical text aligned right or
        // centre; otherwise its top stays.
        if (vert && align == taRight)
            r.top = r.bottom - kMinimumSide;
        else if (vert && align == taCenter)
            r.top = (r.top + r.bottom) / 2 - kMinimumSide / 2;
        r.bottom = r.top + kMinimumSide;
    }
    // For turned text the alignment anchor keeps its place on the page, except for justified text
    // starting from an empty rect.
    if (angle() != 0 && !(align == taJustify && old.isEmpty())) {
        const auto anchor = [&](const TRect& f) {
            const QPoint c = rectCenter(f);
            if (vert) {
                if (align == taCenter) return QPoint(f.right, c.y());
                if (align == taRight) return QPoint(f.right, f.bottom);
                return QPoint(f.right, f.top);
            }
            if (align == taCenter) return QPoint(c.x(), f.top);
            if (align == taRight) return QPoint(f.right, f.top);
            return QPoint(f.left, f.top);
        };
        // The old anchor turns about the old centre and the new one about the new centre; the
        // offset makes them meet.
        const QPoint fixed = TRotator(angle(), rectCenter(old)).transformPoint(anchor(old));
        const QPoint moved = TRotator(angle(), rectCenter(r)).transformPoint(anchor(r));
        r = offsetRect(r, fixed.x() - moved.x(), fixed.y() - moved.y());
    }
    setRect(r);
}

// ---- painting ----

void TLOText::paintBody(QPainter& painter, const TColorSpec& fill, const TColorSpec* outlineFill,
                        const TStroke* glyphs) {
    // The saver restores painter state after the clip and hints.
    CanvasSaver saver(painter, true);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(clipArea(), Qt::IntersectClip);
    const QRect area = getBounds().toQRect();
    const auto glyphPath = [&] {
        // Glyph paths are built through the painter's combined transform.
        QPainterPath path = glyphs->toPath(painter.combinedTransform());
        path.setFillRule(Qt::WindingFill);
        return path;
    };
    const auto fillPath = [&](const QPainterPath& path, const TColorSpec& spec) {
        // Plain solid colours fill directly; other specs are clipped to the path and painted over
        // the bounds.
        if (spec.isPlainSolid()) {
            painter.fillPath(path, colorOf(spec.color()));
            return;
        }
        painter.save();
        painter.setClipPath(path, Qt::IntersectClip);
        spec.paint(painter, area);
        painter.restore();
    };

    if (outlineFill) {
        const QPainterPath path = glyphPath();
        // A pen twice the outline width, centred on the glyph edges, reaches outlineWidth_ beyond
        // them.
        const int penWidth = 2 * outlineWidth_;
        if (outlineFill->isPlainSolid()) {
            painter.strokePath(path, bandPen(colorOf(outlineFill->color()), penWidth));
        } else {
            QPainterPathStroker widen(bandPen(Qt::black, penWidth));
            // A non-solid outline fills the widened area united with the glyphs, and the body is
            // then filled on top.
            fillPath(widen.createStroke(path).united(path), *outlineFill);
        }
        fillPath(path, fill);
    } else if (!isDistorted() && fill.isPlainSolid()) {
        TSimpleText& e = engine();
        e.setTextColor(std::uint32_t(fill.color()));
        e.draw(painter, rect());
    } else {
        fillPath(glyphPath(), fill);
    }
}

void TLOText::paint(QPainter& painter) {
    const bool withOutline = outline_ && outlineWidth_ > 0;
    // The glyph outline is built only when some pass fills paths; the shadow and the body share
    // it.
    const bool needsOutline = withOutline || isDistorted() || !textColor_.isPlainSolid() ||
                              (!shadowDisplacement().isNull() && !shadowColor_.isPlainSolid());
    TStroke glyphs;
    if (needsOutline) buildGlyphOutline(glyphs);
    const QPoint shift = shadowDisplacement();
    // The shadow goes first, shifted and without an outline, so the body covers it.
    if (!shift.isNull()) {
        CanvasSaver saver(painter, true);
        painter.translate(shift);
        paintBody(painter, shadowColor_, nullptr, &glyphs);
    }
    paintBody(painter, textColor_, withOutline ? &outlineColor_ : nullptr, &glyphs);
}

void TLOText::strokeOutline(QPainter& painter) {
    if (isArc()) {
        // Arc text shows its band.
        painter.drawPath(arcBand(0));
        return;
    }
    TSimpleText& e = engine();
    const TRect& r = rect();
    const TRotator rotator(angle(), rectCenter(r));
    if (isDistorted()) {
        // Distorted text shows its text-bounds box bent by the same ratio and patch as the glyphs.
        TStroke box;
        box.setRectangle(e.textBounds(r));
        box.subdivide();
        TCoonsDistortion distortion;
        distortion.assign(coonsDistortion());
        distortion.applyRatio(distortionRatio_);
        distortion.setSource(e.textBounds(r));
        distortion.setDestination(r);
        distortion.transformStroke(box);
        rotator.transformStroke(box);
        painter.drawPath(box.toPath(painter.combinedTransform()));
        return;
    }
    {
        // The text bounds clipped to the rect are drawn with a solid pen; the frame after it uses
        // the painter's own pen.
        CanvasSaver saver(painter, true);
        QPen solid = painter.pen();
        solid.setStyle(Qt::SolidLine);
        painter.setPen(solid);
        painter.drawPolygon(turnedRectangle(intersectRect(e.textBounds(r), r), rotator));
    }
    painter.drawPolygon(framePolygon());
}

// ---- life cycle ----

void TLOText::prepareForTool(const QString& toolName, const ObjectSite& site) {
    TLORectBase::prepareForTool(toolName, site);
    TColorSpec grey;
    // New text from a tool gets a grey shadow colour, and auto-size for the named text tools.
    grey.setColor(0x808080);
    setShadowColor(grey);
    if (toolName == QLatin1String("TLOText") || toolName == QLatin1String("TLOTextPaste")) setAutoSize(true);
}

void TLOText::assign(const TPersistent& source) {
    // Lines and font are captured so that a change made by the base assign can be detected
    // afterwards.
    const QStringList lines = lines_.lines();
    const TPointBasedFont font = font_;
    engine_.beginUpdate();
    try {
        TLORectBase::assign(source);
    } catch (...) {
        // The update bracket is closed even when the base assign throws.
        engine_.endUpdate();
        throw;
    }
    engine_.endUpdate();
    // The engine resyncs and lays out once, only if lines or font changed.
    if (lines != lines_.lines() || !(font == font_)) {
        engine();
        engineChanged();
    }
}

void TLOText::loaded() {
    TLORectBase::loaded();
    convertLegacy();
}

void TLOText::convertLegacy() {
    // Outlines of older documents had at least one unit.
    if (outline_ && outlineWidth_ == 0) outlineWidth_ = 1;
    const int h = lineHeight();
    if (legacyAlign_ == 4 || legacyAlign_ == 5) {
        // Text on the upper (4) or lower (5) half of a circle inscribed in the rectangle.
        const int side = std::min(width(), height());
        const QPoint center = rectCenter(rect());
        const TRect square = centerRectAt({0, 0, side, side}, center);
        setBulge(legacyAlign_ == 4 ? (side - h) / 2 : (h - side) / 2);
        setRect(inflateRect(square, -(h / 2), -(h / 2)));
        engine_.setAlign(taCenter);
        legacyAlign_ = 0;
    }
    // Arc text saved before versions becomes one centred line with no extra spacing.
    if (storedVersion_ == 0 && bulge() != 0) {
        // Arc text before versions held one centred line; vertical arcs ran a quarter turn on.
        engine_.setAlign(taCenter);
        engine_.setCharSpacing(0);
        if (lines_.count() > 1) setText({lines_.lines().first()});
        if (vertical()) {
            const TRect& r = rect();
            // A vertical legacy arc becomes a square of its width and turns back a quarter.
            setRect(centerRectAt({0, 0, width(), width()}, rectCenter(r)));
            setAngle(angle() - 90);
        }
    }
    // After conversion the object counts as version 1, so the version-0 arc step runs only once.
    storedVersion_ = 1;
}

void TLOText::applyField(TFieldType type, const TProductInfo* info) {
    // Field numbers start at 1; nonpositive numbers, another field type or no info leave the text
    // alone.
    if (fieldNo_ <= 0 || type != fieldType_ || !info) return;
    const auto& items = info->items();
    if (fieldNo_ > items.count()) return;
    setText(items[fieldNo_ - 1].info().lines());
}

bool TLOText::applyRecord(int fieldType, const TProductInfo& record) {
    const QStringList before = lines_.lines();
    applyField(TFieldType(fieldType), &record);
    // Reports whether the lines actually changed.
    return lines_.lines() != before;
}

// ---- arc editing ----

bool TLOText::curveAvailable() const { return bulge() != 0 || coonsDistortion().isIdentity(); }

// While editing, the stored points are used; otherwise they come from the chord.
QPoint TLOText::startPoint() const { return curve_.active ? curve_.start : chordStart(); }

QPoint TLOText::endPoint() const { return curve_.active ? curve_.end : chordEnd(); }

QPoint TLOText::apex() const {
    if (curve_.active) return curve_.apex;
    return apexFromChord(chordStart(), chordEnd(), bulge());
}

void TLOText::beginCurveEdit() {
    // The chord and apex are captured so that later moves edit this snapshot.
    curve_.start = chordStart();
    curve_.end = chordEnd();
    curve_.apex = apexFromChord(curve_.start, curve_.end, bulge());
    curve_.active = true;
}

void TLOText::setStartPoint(QPoint point) {
    if (!curve_.active) beginCurveEdit();
    // Dragging an end turns auto-size off so that the rect is not resized under the edit.
    setAutoSize(false);
    curve_.start = point;
}

void TLOText::setEndPoint(QPoint point) {
    if (!curve_.active) beginCurveEdit();
    setAutoSize(false);
    curve_.end = point;
}

void TLOText::setApex(QPoint point) {
    if (!curve_.active) beginCurveEdit();
    curve_.apex = point;
    // Moving the apex sets the bulge at once; the ends reach the rect only in endCurveEdit.
    setBulge(sagittaFrom3(curve_.start, point, curve_.end));
}

void TLOText::endCurveEdit() {
    if (!curve_.active) return;
    curve_.active = false;
    setAutoSize(false);
    const QPoint s = curve_.start, e = curve_.end;
    const double dx = e.x() - s.x(), dy = e.y() - s.y();
    // E.g. ends (0,0) and (100,100) give length 141 and direction 45 degrees.
    const int length = int(roundHalfEven(std::hypot(dx, dy)));
    const int direction = int(roundHalfEven(std::atan2(dy, dx) * 180 / std::numbers::pi));
    const QPoint middle((s.x() + e.x()) / 2, (s.y() + e.y()) / 2);
    const TRect unturned = vertical() ? TRect{0, 0, width(), length} : TRect{0, 0, length, height()};
    setRect(centerRectAt(unturned, middle));
    // Vertical text runs along its height, so its angle is the direction less 90.
    setAngle(vertical() ? direction - 90 : direction);
}

}  // namespace poremi
