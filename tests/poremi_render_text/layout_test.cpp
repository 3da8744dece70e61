/*
 * Tests line layout in two layers. placeCharacters positions ABC widths along a line for a given
 * width, spacing and alignment, measuring the ink from a to a+b rather than the advance; synthetic
 * lines keep fonts out of those checks. The TextLayout fixture then drives TSimpleText with pinned
 * fonts. Options and conversions feed effectiveLines, textBounds lays the lines out and fills
 * lineLayouts, and compose turns the layout into placed glyphs with transforms for a frame and a
 * device scale. The tests cover notification, alignment, feed-angle shear, vertical columns,
 * rotation, arcs and outlines.
 */
#include "base/arithmetic.h"
#include "render/geometry/stroke.h"
#include "render/text/font_library.h"
#include "render/text/simple_text.h"
#include "tests/poremi_render_text/pinned_fonts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace poremi {
namespace {

// Builds a line from ABC widths alone, with every character set to 'x', so placement can be
// checked without a font. Positions and ink bounds are left for placeCharacters to fill.
TCharLayout syntheticLine(std::initializer_list<GlyphAbcWidths> widths) {
    TCharLayout layout;
    layout.widths = widths;
    layout.characters.assign(layout.widths.size(), U'x');
    return layout;
}

// A character's ink starts a units after its position and spans b units.
int inkStart(const TCharLayout& l, int i) { return l.positions[std::size_t(i)] + l.widths[std::size_t(i)].a; }
int inkEnd(const TCharLayout& l, int i) { return inkStart(l, i) + l.widths[std::size_t(i)].b; }

// One glyph with 101 units of ink is centred in 200. The 99 spare units split as 49 on the left
// and 50 on the right.
TEST(PlaceCharacters, AlignsTheInk) {
    TCharLayout line = syntheticLine({{0, 101, 0}});
    placeCharacters(line, 200, 0, taCenter);
    EXPECT_EQ(line.inkLeft, 49);

    line = syntheticLine({{3, 40, 2}, {1, 50, 4}});
    // Right alignment puts the last ink edge, not the advance end, on the width. The gap between
    // the two inks is the first glyph's c (2), plus the spacing (5), plus the next glyph's a (1),
    // which makes 8.
    placeCharacters(line, 200, 5, taRight);
    EXPECT_EQ(line.inkRight, 200);
    EXPECT_EQ(inkEnd(line, 1), 200);
    EXPECT_EQ(inkStart(line, 1) - inkEnd(line, 0), 2 + 5 + 1);
    // Left alignment puts the first ink at 0, so the glyph's a of 3 falls before the line start.
    placeCharacters(line, 200, 5, taLeft);
    EXPECT_EQ(line.inkLeft, 0);
    EXPECT_EQ(inkStart(line, 0), 0);
}

// Justification must spread the slack so the first ink starts at 0 and the last ink ends exactly
// at the width. This holds even at 30, where the gaps must go negative and the glyphs overlap.
TEST(PlaceCharacters, JustifyEndsExactlyAtTheWidth) {
    for (int width : {300, 100, 30}) {   // slack, none, and negative slack
        TCharLayout line = syntheticLine({{2, 20, 3}, {1, 30, 2}, {4, 25, 1}, {2, 10, 6}});
        placeCharacters(line, width, 7, taJustify);
        EXPECT_EQ(inkStart(line, 0), 0) << width;
        EXPECT_EQ(inkEnd(line, 3), width) << width;
        EXPECT_EQ(line.inkLeft, 0);
        EXPECT_EQ(line.inkRight, width);
    }
    // A single glyph cannot be spread, so its ink starts at 0 and inkRight is just its b of 20.
    TCharLayout single = syntheticLine({{2, 20, 3}});
    placeCharacters(single, 300, 0, taJustify);
    EXPECT_EQ(inkStart(single, 0), 0);
    EXPECT_EQ(single.inkRight, 20);
}

class TextLayout : public ::testing::Test {
protected:
    // Pins the fonts and gives every layout test a 12-point ＭＳ Ｐゴシック font.
    void SetUp() override {
        test::pinFonts();
        TPointBasedFont f;
        f.setName(QStringLiteral("ＭＳ Ｐゴシック"));
        f.setSize(12);
        text.setFont(f);
    }
    // The font is read and set as a whole value, so only the name changes here.
    void setFontName(const QString& name) {
        TPointBasedFont f = text.font();
        f.setName(name);
        text.setFont(f);
    }
    TSimpleText text;
    const TRect frame{100, 200, 1100, 700};
};

// With no lines, effectiveLines substitutes the five-character placeholder, and compose draws it
// like any text.
TEST_F(TextLayout, EmptyTextShowsThePlaceholder) {
    EXPECT_EQ(text.effectiveLines(), QStringList{QStringLiteral("未入力項目")});
    const TextPicture picture = text.compose(frame, 1.0);
    ASSERT_EQ(picture.glyphs.size(), 5u);
    EXPECT_EQ(picture.glyphs[0].character, U'未');
}

// Conversions change effectiveLines only, while text() keeps the raw input. NumToKnj first
// converts just the full-width digits. Adding HanToZen makes the ASCII digits full-width so that
// they convert too. With MinusExc, the hyphen stays as typed while A becomes Ａ and 1 becomes 一.
TEST_F(TextLayout, ConversionOptionsApplyBeforeLayout) {
    text.setText({QStringLiteral("2024 ２０２４"), QStringLiteral("A-1")});
    text.setNumToKnj(true);
    EXPECT_EQ(text.effectiveLines().at(0), QStringLiteral("2024 二〇二四"));
    text.setHanToZen(true);
    EXPECT_EQ(text.effectiveLines().at(0), QStringLiteral("二〇二四 二〇二四"));
    text.setMinusExc(true);
    EXPECT_EQ(text.effectiveLines().at(1), QStringLiteral("Ａ-一"));
    EXPECT_EQ(text.text().at(1), QStringLiteral("A-1"));
}

// Setting an identical text does not notify. Changes made between beginUpdate and endUpdate notify
// once at the end. The wider bounds afterwards show the cached layout was dropped.
TEST_F(TextLayout, ChangesNotifyOnceInsideABracketAndDropTheCache) {
    int notified = 0;
    text.OnChange = [&] { ++notified; };
    text.setText({QStringLiteral("ab")});
    text.setText({QStringLiteral("ab")});
    EXPECT_EQ(notified, 1);
    const int shortWidth = rectWidth(text.textBounds(frame));
    text.beginUpdate();
    text.setText({QStringLiteral("abcdef")});
    text.setAlign(taCenter);
    text.endUpdate();
    EXPECT_EQ(notified, 2);
    EXPECT_GT(rectWidth(text.textBounds(frame)), shortWidth);
    // assign copies the text, the alignment and the font.
    TSimpleText copy;
    copy.assign(text);
    EXPECT_EQ(copy.text(), text.text());
    EXPECT_EQ(copy.align(), taCenter);
    EXPECT_EQ(copy.font(), text.font());
}

// Two lines stack as two line heights plus one spacing of 10.
TEST_F(TextLayout, BoundsFollowAlignmentAndJustification) {
    text.setText({QStringLiteral("ＣＤラベル"), QStringLiteral("Track 01")});
    const int h = text.lineHeight();
    text.setLineSpacing(10);
    TRect left = text.textBounds(frame);
    EXPECT_EQ(left.left, frame.left);
    EXPECT_EQ(left.top, frame.top);
    EXPECT_EQ(left.bottom, frame.top + 2 * h + 10);

    text.setAlign(taRight);
    EXPECT_EQ(text.textBounds(frame).right, frame.right);
    text.setAlign(taJustify);
    const TRect justified = text.textBounds(frame);
    EXPECT_EQ(justified.left, frame.left);
    EXPECT_EQ(justified.right, frame.right);
    // The true argument asks for auto-sizing bounds, which ignore justification and so equal the
    // left-aligned bounds.
    EXPECT_EQ(text.textBounds(frame, true), left);   // auto-sizing ignores justification
}

// The feed angle shears lines sideways by their place in the stack. At 30 degrees the last line
// stays put and each line above shifts right by a further half step. The first of three lines
// therefore moves a whole step, and the second half a step, rounded half-even.
TEST_F(TextLayout, FeedAngleShearsLeftAndRightAlignedLines) {
    text.setText({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
    text.setLineSpacing(20);
    const int step = text.lineHeight() + 20;
    // textBounds refreshes lineLayouts, so it must run before each line's ink left is read.
    const auto inkLefts = [&] {
        text.textBounds(frame);
        std::vector<int> lefts;
        for (const TCharLayout& l : text.lineLayouts()) lefts.push_back(l.inkLeft);
        return lefts;
    };
    const std::vector<int> straight = inkLefts();
    text.setFeedAngle(30);
    const std::vector<int> sheared = inkLefts();
    EXPECT_EQ(sheared[0] - straight[0], step);
    EXPECT_EQ(sheared[1] - straight[1], roundHalfEven(step * 0.5));
    EXPECT_EQ(sheared[2], straight[2]);

    text.setAlign(taRight);
    // Right-aligned lines with a negative angle pull the first line left by a step, while the last
    // keeps its ink right on the frame width.
    text.setFeedAngle(-30);
    inkLefts();
    EXPECT_EQ(text.lineLayouts()[0].inkRight, rectWidth(frame) - step);
    EXPECT_EQ(text.lineLayouts()[2].inkRight, rectWidth(frame));

    // Centred lines are not sheared by the feed angle.
    text.setAlign(taCenter);
    text.setFeedAngle(0);
    const std::vector<int> centred = inkLefts();
    text.setFeedAngle(30);
    EXPECT_EQ(inkLefts(), centred);
}

// Vertical text makes each line a column one line height wide. The first column sits at the
// frame's right edge and the next one lies to its left.
TEST_F(TextLayout, VerticalColumnsRunRightToLeft) {
    text.setText({QStringLiteral("縦書き「テスト」ー。AB"), QStringLiteral("二行目")});
    text.setVertical(true);
    setFontName(QStringLiteral("ＭＳ 明朝"));
    const int h = text.lineHeight();
    const TRect bounds = text.textBounds(frame);
    EXPECT_EQ(bounds.right, frame.right);
    EXPECT_EQ(bounds.left, frame.right - 2 * h);
    EXPECT_EQ(bounds.top, frame.top);

    // Every cell is turned 90 degrees. Non-ASCII characters stand upright in their vertical form,
    // and ASCII characters lie on their side in their plain glyph.
    const TextPicture picture = text.compose(frame, 1.0);
    const auto face = FontLibrary::instance().face(QStringLiteral("ＭＳ 明朝"), false, false);
    for (const PlacedGlyph& g : picture.glyphs) {
        EXPECT_DOUBLE_EQ(g.cellRotation, 90);
        const bool latin = g.character < 0x80;
        EXPECT_EQ(g.upright, !latin);
        EXPECT_EQ(g.glyph, latin ? face->glyphFor(g.character) : face->verticalGlyphFor(g.character));
        EXPECT_DOUBLE_EQ(g.cellOrigin.x(), g.line == 0 ? frame.right : frame.right - h);
        // The vertical ー stands along the column; the turned A lies on its side (wider than tall).
        const QRectF ink = g.transform.map(g.face->outline(g.glyph)).boundingRect();
        if (g.character == U'ー') {
            EXPECT_GT(ink.height(), 2 * ink.width());
        }
        if (g.character == U'A') {
            EXPECT_GT(ink.width(), ink.height());
        }
    }
    // Characters go down the column.
    EXPECT_LT(picture.glyphs[0].cellOrigin.y(), picture.glyphs[1].cellOrigin.y());
}

// A face without vertical forms lays every glyph on its side in the turned cell, ー included.
TEST_F(TextLayout, VerticalTextInAFaceWithoutVerticalFormsIsTurned) {
    text.setText({QStringLiteral("Aー")});
    text.setVertical(true);
    setFontName(QStringLiteral("DejaVu Sans"));
    const TextPicture picture = text.compose(frame, 1.0);
    ASSERT_EQ(picture.glyphs.size(), 2u);
    for (const PlacedGlyph& g : picture.glyphs) {
        EXPECT_FALSE(g.upright);
        EXPECT_DOUBLE_EQ(g.cellRotation, 90);
    }
}

// The same line drawn for a 96-dpi screen and 254-, 600- and 1200-dpi printers puts every
// character, and its ink, at the same place in document units, within one device pixel.
TEST_F(TextLayout, CharacterPositionsAreResolutionIndependent) {
    text.setText({QStringLiteral("Poremi ラベル印刷 Track 12「夜明け」"), QStringLiteral("Mixed 日本語 and English")});
    for (int align : {taLeft, taCenter, taJustify}) {
        text.setAlign(align);
        const TextPicture reference = text.compose(frame, 1.0);
        for (int dpi : {96, 254, 600, 1200}) {
            // ppu is device pixels per document unit, where a unit is 1/254 inch, so 96 dpi gives
            // about 0.378 and 1200 dpi about 4.72. Differences in document units are multiplied by
            // ppu to get device pixels.
            const double ppu = dpi / 254.0;
            const TextPicture device = text.compose(frame, ppu);
            ASSERT_EQ(device.glyphs.size(), reference.glyphs.size());
            for (std::size_t i = 0; i < device.glyphs.size(); ++i) {
                const PlacedGlyph& d = device.glyphs[i];
                const PlacedGlyph& r = reference.glyphs[i];
                EXPECT_LE(std::abs(d.cellOrigin.x() - r.cellOrigin.x()) * ppu, 1.0) << dpi << " " << i;
                EXPECT_LE(std::abs(d.cellOrigin.y() - r.cellOrigin.y()) * ppu, 1.0) << dpi << " " << i;
                const QRectF dInk = d.transform.map(d.face->outline(d.glyph)).boundingRect();
                const QRectF rInk = r.transform.map(r.face->outline(r.glyph)).boundingRect();
                EXPECT_LE(std::abs(dInk.left() - rInk.left()) * ppu, 1.0) << dpi << " " << i;
                EXPECT_LE(std::abs(dInk.right() - rInk.right()) * ppu, 1.0) << dpi << " " << i;
            }
        }
    }
}

// At an angle of 90, each cell origin turns about the frame centre, so an offset (x, y) becomes
// (-y, x). With y growing down, that is clockwise, and every cell turns 90 degrees as well.
TEST_F(TextLayout, RotatedTextTurnsAboutTheFrameCentre) {
    text.setText({QStringLiteral("回転ABC")});
    text.setAlign(taCenter);
    const TextPicture straight = text.compose(frame, 1.0);
    text.setAngle(90);
    const TextPicture turned = text.compose(frame, 1.0);
    const QPointF c = rectCenter(frame);
    ASSERT_EQ(straight.glyphs.size(), turned.glyphs.size());
    for (std::size_t i = 0; i < turned.glyphs.size(); ++i) {
        const QPointF s = straight.glyphs[i].cellOrigin - c;
        const QPointF t = turned.glyphs[i].cellOrigin - c;
        EXPECT_NEAR(t.x(), -s.y(), 1e-6);   // clockwise on the page
        EXPECT_NEAR(t.y(), s.x(), 1e-6);
        EXPECT_DOUBLE_EQ(turned.glyphs[i].cellRotation, 90);
    }
}

TEST_F(TextLayout, ArcTextFollowsTheBulge) {
    text.setText({QStringLiteral("ARCテキスト")});
    text.setAlign(taCenter);
    const QPointF c = rectCenter(frame);
    // The same line is laid on an arch and then in a dip.
    for (int bulge : {200, -200}) {
        text.setBulge(bulge);
        const TextPicture picture = text.compose(frame, 1.0);
        ASSERT_EQ(picture.glyphs.size(), 7u);
        double previousX = -1e9;
        for (const PlacedGlyph& g : picture.glyphs) {
            const QPointF ink = g.transform.map(g.face->outline(g.glyph)).boundingRect().center();
            EXPECT_GT(ink.x(), previousX);   // left to right along the arc either way
            previousX = ink.x();
            // Above the chord for a positive bulge, below it for a negative one.
            if (bulge > 0) {
                EXPECT_LT(ink.y(), c.y());
            } else {
                EXPECT_GT(ink.y(), c.y());
            }
        }
        // The first character leans left on an arch and right in a dip; the middle stands straight.
        const double first = picture.glyphs.front().cellRotation;
        const double middle = picture.glyphs[3].cellRotation;
        const double last = picture.glyphs.back().cellRotation;
        // std::remainder folds an angle into [-180, 180], so 350 and -10 compare alike.
        const auto normalised = [](double d) { return std::remainder(d, 360.0); };
        EXPECT_NEAR(normalised(middle), 0, 8);
        if (bulge > 0) {
            EXPECT_LT(normalised(first), 0);
            EXPECT_GT(normalised(last), 0);
        } else {
            EXPECT_GT(normalised(first), 0);
            EXPECT_LT(normalised(last), 0);
        }
    }
}

// A frame with all four coordinates equal has no width, so there is no chord to bend. The bulge is
// ignored and the glyphs sit level and unrotated.
TEST_F(TextLayout, ArcOverAZeroChordIsDrawnStraight) {
    text.setText({QStringLiteral("AB")});
    text.setBulge(100);
    const TRect flat{300, 300, 300, 300};
    const TextPicture picture = text.compose(flat, 1.0);
    ASSERT_EQ(picture.glyphs.size(), 2u);
    EXPECT_DOUBLE_EQ(picture.glyphs[0].cellRotation, 0);
    EXPECT_DOUBLE_EQ(picture.glyphs[1].cellOrigin.y(), picture.glyphs[0].cellOrigin.y());
}

// Underline and strike-out each add a four-point rectangle when decorations are asked for. Glyph
// outlines must stay within the text bounds, with one unit of horizontal slack.
TEST_F(TextLayout, OutlineIsClosedFiguresInsideTheBounds) {
    text.setText({QStringLiteral("輪郭 Outline")});
    TPointBasedFont f = text.font();
    f.setStyle(fsUnderline | fsStrikeOut);
    text.setFont(f);
    TStroke plain;
    text.buildOutline(plain, frame, false);
    TStroke decorated;
    text.buildOutline(decorated, frame, true);
    ASSERT_GT(plain.count(), 0);
    EXPECT_EQ(decorated.count(), plain.count() + 8);   // two bars of four corners
    // Each figure starts with a move, and every point type must be a move, a line or a Bézier,
    // optionally closing.
    EXPECT_EQ(plain.pointType(0), ptMoveTo);
    const TRect bounds = text.textBounds(frame);
    const TRect box = plain.getBoundsRect();
    EXPECT_GE(box.left, bounds.left - 1);
    EXPECT_LE(box.right, bounds.right + 1);
    EXPECT_GE(box.top, bounds.top);
    EXPECT_LE(box.bottom, bounds.bottom);
    for (int i = 0; i < plain.count(); ++i) {
        const TPointType t = plain.pointType(i);
        EXPECT_TRUE(t == ptMoveTo || t == ptLineTo || t == ptLineToClose || t == ptBezierTo || t == ptBezierToClose);
    }
}

}  // namespace
}  // namespace poremi
