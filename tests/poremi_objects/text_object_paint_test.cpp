// The text object painted: pixels probed at 254 dpi (one pixel per document unit), the same
// object at three resolutions, and sample pictures left for a person to look at.

#include "base/arithmetic.h"
#include "document/model/document_model_classes.h"
#include "document/model/object_site.h"
#include "objects/object_classes.h"
#include "objects/text_object.h"
#include "tests/poremi_objects/text_test_support.h"
#include "render/distortion/preset_source.h"
#include "render/geometry/arc.h"
#include "render/geometry/transformer.h"
#include "render/text/simple_text.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <gtest/gtest.h>
#include <cmath>

namespace poremi {
namespace {

// Opaque white in ARGB, the default background for renders.
constexpr QRgb kWhite = 0xFFFFFFFF;

// A colour spec holding one plain colour, so that a colour can be passed inline.
struct SolidFill : TColorSpec {
    explicit SolidFill(TColor color) { setColor(color); }
};

QImage render(TLOText& text, int dpi, QRgb background = kWhite) { return test::renderObject(text, dpi, background); }

void save(const QImage& image, const char* name) { test::saveSample(image, name); }

// A pixel counts as ink when its grey value is below 128.
bool isInk(QRgb pixel) { return qGray(pixel) < 128; }

// Box of the pixels that pass (right and bottom inclusive); null when none does.
template <class Test>
QRect boxOf(const QImage& image, Test test, QRect within = {}) {
    // A null rectangle means the whole image.
    if (within.isNull()) within = image.rect();
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (test(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // left starts at INT_MAX, so left > right only when no pixel passed the test.
    return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect inkBox(const QImage& image, QRect within = {}) { return boxOf(image, isInk, within); }

class TextPaint : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerDocumentModelClasses();
        registerObjectClasses();
        test::useTextTestFonts();
    }

    static TPointBasedFont font(int size) {
        TPointBasedFont f;
        f.setName(QStringLiteral("ＭＳ ゴシック"));
        f.setSize(size);
        return f;
    }
};

TEST_F(TextPaint, aNewTextWithoutLinesPaintsThePlaceholderInBlack) {
    TLOText text;
    text.setRect({100, 100, 1300, 400});
    const QImage image = render(text, 254);
    const QRect box = inkBox(image);
    ASSERT_FALSE(box.isNull());
    EXPECT_GE(box.left(), 100);
    // The placeholder's ink stays inside the first line below the top edge at 100, and no pixel
    // has channels that differ, so it is drawn in grey or black only.
    EXPECT_LT(box.bottom(), 100 + text.lineHeight() + 1);
    const QRect coloured = boxOf(image, [](QRgb p) { return qRed(p) != qGreen(p) || qGreen(p) != qBlue(p); });
    EXPECT_TRUE(coloured.isNull());
}

TEST_F(TextPaint, presetEightMovesTheShadowRightAndDownBySevenPercentOfTheLineHeight) {
    TLOText plain;
    plain.setRect({100, 100, 1300, 500});
    plain.setText({QStringLiteral("影付き文字")});
    const QRect body = inkBox(render(plain, 254));
    ASSERT_FALSE(body.isNull());

    TLOText shadowed;
    shadowed.assign(plain);
    shadowed.setShadow(8);
    shadowed.setShadowColor(SolidFill(0x0000FF));  // red
    const QImage image = render(shadowed, 254);
    save(image, "text_shadow.png");
    const QRect shadow = boxOf(image, [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; });
    ASSERT_FALSE(shadow.isNull());
    // The shift d is the line height × 7 / 100 via mulDiv; a line height of 100 gives 7 units. The
    // right and bottom edges of the ink are compared, with one pixel of slack.
    const int d = mulDiv(shadowed.lineHeight(), 7, 100);
    EXPECT_NEAR(shadow.right() - body.right(), d, 1);
    EXPECT_NEAR(shadow.bottom() - body.bottom(), d, 1);
    EXPECT_EQ(shadowed.shadowDisplacement(), QPoint(d, d));
}

TEST_F(TextPaint, aGradientOutlineBandShowsOutsideTheGlyphsAndTheBodyOnTop) {
    TLOText text;
    text.setRect({100, 100, 1300, 500});
    text.setFont(font(72));
    text.setText({QStringLiteral("縁")});
    const QImage bodyOnly = render(text, 254);
    const QRect body = inkBox(bodyOnly);
    ASSERT_FALSE(body.isNull());

    TColorSpec gradient;
    gradient.setKind(TColorSpecKind::cskGradation);
    gradient.setGradColNum(2);
    gradient.setGradColor(0, 0x0000FF);  // red
    gradient.setGradColor(1, 0xFF0000);  // blue
    text.setOutline(true);
    text.setOutlineWidth(12);
    text.setOutlineColor(gradient);
    const QImage image = render(text, 254);
    // The two gradient stops are strong red and strong blue with little green, so this test picks
    // out the band but not the black body.
    const auto coloured = [](QRgb p) { return std::max(qRed(p), qBlue(p)) > 150 && qGreen(p) < 100; };
    const QRect band = boxOf(image, coloured);
    ASSERT_FALSE(band.isNull());
    // The band reaches OutLineWidth beyond the glyphs on every side, no further.
    EXPECT_NEAR(body.left() - band.left(), 12, 2);
    EXPECT_NEAR(band.right() - body.right(), 12, 2);
    EXPECT_NEAR(body.top() - band.top(), 12, 2);
    EXPECT_NEAR(band.bottom() - body.bottom(), 12, 2);
    // Glyph interiors stay in the text colour.
    int blackInside = 0, inked = 0;
    for (int y = body.top(); y <= body.bottom(); ++y)
        for (int x = body.left(); x <= body.right(); ++x)
            if (qGray(bodyOnly.pixel(x, y)) == 0) {
                ++inked;
                blackInside += qGray(image.pixel(x, y)) < 40;
            }
    ASSERT_GT(inked, 100);
    EXPECT_GT(blackInside, inked * 9 / 10);
    save(image, "text_outline_gradient.png");
}

TEST_F(TextPaint, verticalCharactersStandUprightWhereTheEngineSaysSo) {
    for (const QString& character : {QStringLiteral("一"), QStringLiteral("I")}) {
        TLOText text;
        text.setRect({400, 100, 800, 800});
        text.setFont(font(48));
        text.setText({character});
        text.setVertical(true);
        // The engine is composed on its own to learn whether the glyph stands upright. The
        // rendered box must agree: "一" comes out wide when upright, and "I" comes out wide when
        // turned.
        TSimpleText engine;
        engine.setFont(text.font());
        engine.setVertical(true);
        engine.setText({character});
        const TextPicture picture = engine.compose(text.rect(), 1.0);
        ASSERT_EQ(picture.glyphs.size(), 1u);
        const bool upright = picture.glyphs[0].upright;
        const QRect box = inkBox(render(text, 254));
        ASSERT_FALSE(box.isNull());
        // "一" and "I" are long strokes: upright they keep their own direction.
        const bool wide = box.width() > box.height();
        EXPECT_EQ(wide, character == QStringLiteral("一") ? upright : !upright) << character.toStdString();
    }
}

TEST_F(TextPaint, arcTextFollowsItsArc) {
    TLOText text;
    text.setRect({100, 300, 1300, 420});
    text.setFont(font(28));
    text.setAlign(3);
    text.setText({QStringLiteral("円弧に沿って並ぶ文字列")});
    text.setBulge(250);
    ASSERT_TRUE(text.isArc());
    const QImage image = render(text, 254);
    save(image, "text_arc.png");

    // The arc is rebuilt from the start point, end point and bulge. outer is the radius plus half
    // a line height, so the band covers radius ± half a line height, with 2 units of slack on each
    // side.
    const ChordArc chord = arcFromChord(text.startPoint(), text.endPoint(), text.bulge());
    ASSERT_TRUE(chord.valid);
    const QPointF center(chord.arc.centerX, chord.arc.centerY);
    const double outer = chord.arc.radius + text.lineHeight() / 2.0;
    int inked = 0, onBand = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y))) {
                ++inked;
                const double r = std::hypot(x - center.x(), y - center.y());
                onBand += r <= outer + 2 && r >= outer - text.lineHeight() - 2;
            }
    ASSERT_GT(inked, 500);
    EXPECT_EQ(onBand, inked);
    // The ends of the line sit lower than its middle, as the arc does.
    const QRect leftEnd = inkBox(image, QRect(100, 0, 150, image.height()));
    const QRect middle = inkBox(image, QRect(625, 0, 150, image.height()));
    ASSERT_FALSE(leftEnd.isNull());
    ASSERT_FALSE(middle.isNull());
    EXPECT_GT(leftEnd.top() - middle.top(), 100);
    EXPECT_TRUE(rectContainsRect(TRect::fromQRect(inkBox(image)), inflateRect(text.getBounds(), 1, 1)));
}

TEST_F(TextPaint, halfBlendedWhiteTextOverBlackGivesHalfIntensity) {
    TLOText text;
    text.setRect({100, 100, 1300, 600});
    text.setFont(font(120));
    text.setText({QStringLiteral("■")});
    text.setTextColor(SolidFill(0xFFFFFF));
    // needsBlending stays false after the text colour alone and after the shade flag alone, and
    // turns true only once the ratio 50 is set as well.
    EXPECT_FALSE(text.needsBlending());
    text.setBlendShade(true);
    EXPECT_FALSE(text.needsBlending());
    text.setBlendRatio(50);
    EXPECT_TRUE(text.needsBlending());
    const QImage image = render(text, 254, 0xFF000000);
    // On black, the pixels brighter than 60 mark the white square; at a 50% blend its centre
    // should be about 255 / 2 ≈ 128 grey.
    const QRect box = boxOf(image, [](QRgb p) { return qGray(p) > 60; });
    ASSERT_FALSE(box.isNull());
    EXPECT_NEAR(qGray(image.pixel(box.center())), 128, 8);
}

TEST_F(TextPaint, aDistortedTextFillsItsPresetsOutline) {
    const std::vector<DistortionPreset> presets =
        readDistortionPresets(QStringLiteral(POREMI_SOURCE_DIR "/data/distortion/presets.txt"));
    ASSERT_FALSE(presets.empty());
    // Preset 0 is the upward arch: its top runs from 0.35 of the height at the sides to 0.
    TLOText text;
    text.setRect({100, 100, 1300, 700});
    text.setFont(font(36));
    text.setText({QStringLiteral("■■■■■")});
    text.setCoonsDistortion(presets[0].distortion);
    ASSERT_TRUE(text.isDistorted());
    const QImage image = render(text, 254);
    save(image, "text_distortion.png");

    const QRect all = inkBox(image);
    ASSERT_FALSE(all.isNull());
    EXPECT_TRUE(rectContainsRect(TRect::fromQRect(all), text.rect()));
    // The ink must span more than 90% of the 1200-unit width.
    EXPECT_GT(all.width(), 1200 * 9 / 10);
    // Windows 40 units wide are taken at the middle (x 680–720) and near the left side (x
    // 110–150). The expected offset is 0.35 × 600 = 210 units, with 60 units of slack.
    const QRect middle = inkBox(image, QRect(680, 0, 40, image.height()));
    const QRect side = inkBox(image, QRect(110, 0, 40, image.height()));
    ASSERT_FALSE(middle.isNull());
    ASSERT_FALSE(side.isNull());
    // Top and bottom both arch: the sides sit 0.35 of the height lower than the middle.
    EXPECT_NEAR(side.top() - middle.top(), 0.35 * 600, 60);
    EXPECT_NEAR(side.bottom() - middle.bottom(), 0.35 * 600, 60);
}

TEST_F(TextPaint, glyphsLandAtTheSamePlaceOnScreenAndPaperAlike) {
    TLOText text;
    text.setRect({100, 100, 1300, 500});
    text.setFont(font(30));
    text.setText({QStringLiteral("田  日  口"), QStringLiteral("Poremi")});
    text.setAngle(0);
    text.setShadow(8);
    text.setOutline(true);
    text.setOutlineWidth(4);
    text.setOutlineColor(SolidFill(0x808080));

    // Each glyph's box in sheet units: ink columns separated by blank columns, first line.
    const auto glyphBoxes = [&](int dpi) {
        const QImage image = render(text, dpi);
        const double unit = 254.0 / dpi;
        // Only rows above the bottom of the first line are scanned, since the text's top edge is
        // at 100; this keeps the second line out of the boxes.
        const int lineBottom = int((100 + text.lineHeight()) / unit);
        // Gaps narrower than 30 units lie inside a glyph; the spaces between glyphs are wider.
        const int gap = int(30 / unit);
        std::vector<QRectF> boxes;
        int start = -1, blank = 0;
        // x runs up to the width itself so that a box still open at the right edge gets closed; at
        // x == width the inner loop scans nothing.
        for (int x = 0; x <= image.width(); ++x) {
            bool any = false;
            for (int y = 0; x < image.width() && y < lineBottom; ++y) any = any || isInk(image.pixel(x, y));
            if (any && start < 0) start = x;
            blank = any ? 0 : blank + 1;
            if (start >= 0 && (blank > gap || x == image.width())) {
                const QRect box = inkBox(image, QRect(start, 0, x - start, lineBottom));
                // right + 1 and bottom + 1 turn the inclusive pixel edges into outer edges in
                // units.
                boxes.emplace_back(box.left() * unit, box.top() * unit, (box.right() + 1) * unit - box.left() * unit,
                                   (box.bottom() + 1) * unit - box.top() * unit);
                start = -1;
            }
        }
        return boxes;
    };
    const std::vector<QRectF> paper = glyphBoxes(254);
    ASSERT_EQ(paper.size(), 3u);
    for (const int dpi : {96, 600}) {
        const std::vector<QRectF> other = glyphBoxes(dpi);
        ASSERT_EQ(other.size(), paper.size()) << dpi;
        // At 96 dpi the tolerance is 254 / 96 + 1 ≈ 3.6 units; at 600 dpi it is capped at the 254
        // dpi pixel, giving 2 units.
        const double pixel = 254.0 / std::min(dpi, 254) + 1;  // a device pixel of the coarser surface, edges inclusive
        for (std::size_t i = 0; i < paper.size(); ++i) {
            EXPECT_NEAR(other[i].left(), paper[i].left(), pixel) << dpi << " glyph " << i;
            EXPECT_NEAR(other[i].top(), paper[i].top(), pixel) << dpi << " glyph " << i;
            EXPECT_NEAR(other[i].right(), paper[i].right(), pixel) << dpi << " glyph " << i;
            EXPECT_NEAR(other[i].bottom(), paper[i].bottom(), pixel) << dpi << " glyph " << i;
        }
    }
}

TEST_F(TextPaint, aTurnedTextHitsAndBoundsFollowItsFrame) {
    TLOText text;
    text.setRect({0, 0, 300, 100});
    text.setAngle(90);
    // The frame's centre is (150, 50), so turned 90° it spans x 100–200 and y −100 to 200. The
    // bounds are therefore 100 × 300, (150, −100) lies on the turned frame, and (20, 50) lies
    // outside it.
    const TRect bounds = text.getBounds();
    EXPECT_NEAR(rectWidth(bounds), 100, 1);
    EXPECT_NEAR(rectHeight(bounds), 300, 1);
    EXPECT_TRUE(text.hitTest({150, -100}));
    EXPECT_FALSE(text.hitTest({20, 50}));
    text.setOutlineWidth(10);
    // An outline of 10 adds 10 at each end: 300 + 2 × 10 = 320.
    EXPECT_NEAR(rectHeight(text.getBounds()), 320, 1);
}

TEST_F(TextPaint, sampleImages) {
    struct Sample {
        const char* file;
        std::function<void(TLOText&)> style;
    };
    const std::vector<Sample> samples{
        {"text_horizontal.png", [](TLOText& t) { t.setText({QStringLiteral("横書きのタイトル"), QStringLiteral("Artist 2024")}); }},
        {"text_vertical.png",
         [](TLOText& t) {
             t.setText({QStringLiteral("縦書き「テキスト」"), QStringLiteral("ー１２３ABC")});
             t.setVertical(true);
         }},
        {"text_outline_shadow.png",
         [](TLOText& t) {
             t.setText({QStringLiteral("縁取りと影")});
             t.setTextColor(SolidFill(0x00D0FF));
             t.setOutline(true);
             t.setOutlineWidth(8);
             t.setOutlineColor(SolidFill(0x800000));
             t.setShadow(8);
             t.setShadowColor(SolidFill(0x808080));
         }},
        {"text_turned.png",
         [](TLOText& t) {
             t.setText({QStringLiteral("回転した文字")});
             t.setAngle(-20);
         }},
    };
    // Each sample starts from the same frame and font, applies its own style, and must leave some
    // ink before it is saved.
    for (const Sample& sample : samples) {
        TLOText text;
        text.setRect({300, 250, 1100, 650});
        text.setFont(font(28));
        sample.style(text);
        const QImage image = render(text, 254);
        EXPECT_FALSE(inkBox(image).isNull()) << sample.file;
        save(image, sample.file);
    }
}

TEST_F(TextPaint, arcTextHitsOnItsBandOnlyAndEveryPointWhenNoArcCanBeFormed) {
    TLOText text;
    text.setRect({100, 300, 1300, 420});
    text.setFont(font(28));
    text.setText({QStringLiteral("円弧")});
    text.setBulge(250);
    const ChordArc chord = arcFromChord(text.startPoint(), text.endPoint(), text.bulge());
    ASSERT_TRUE(chord.valid);
    const QPoint center(chord.arc.centerX, chord.arc.centerY);
    // The two half line heights cancel, so onBand is the radius, and the probe sits on the arc's
    // middle straight above its centre. The centre itself, and a point three line heights further
    // out, must miss.
    const int onBand = chord.arc.radius + text.lineHeight() / 2 - text.lineHeight() / 2;
    EXPECT_TRUE(text.hitTest(center + QPoint(0, -onBand)));
    EXPECT_FALSE(text.hitTest(center));
    EXPECT_FALSE(text.hitTest(center + QPoint(0, -onBand - 3 * text.lineHeight())));

    TLOText point;
    // A zero-size frame cannot form an arc, and such a text then reports a hit at any point.
    point.setRect({500, 500, 500, 500});
    point.setBulge(40);
    EXPECT_FALSE(point.isArc());
    EXPECT_TRUE(point.hitTest({0, 0}));
}

TEST_F(TextPaint, extentsGrowTheStoredSizeByTheDifferenceOrScaleItWhenTurned) {
    TLOText text;
    text.setRect({100, 100, 500, 300});
    text.setOutlineWidth(10);
    // Straight: the outline stays around the rectangle, so the size changes by the difference.
    text.setExtent(500, 300);
    EXPECT_EQ(text.width(), 480);
    EXPECT_EQ(text.height(), 280);
    // Turned a quarter: the visual width is the stored height.
    text.setRect({0, 0, 400, 200});
    text.setOutlineWidth(0);
    text.setAngle(90);
    // With the text turned a quarter, the extent height 800 becomes the stored width and the
    // extent width 400 the stored height, with 4 units of slack.
    text.setExtent(400, 800);
    EXPECT_NEAR(text.width(), 800, 4);
    EXPECT_NEAR(text.height(), 400, 4);
}

TEST_F(TextPaint, theGhostOutlineStaysWithinTheBoundsForStraightArcAndDistortedText) {
    const std::vector<DistortionPreset> presets =
        readDistortionPresets(QStringLiteral(POREMI_SOURCE_DIR "/data/distortion/presets.txt"));
    ASSERT_FALSE(presets.empty());
    // Kind 0 is a straight text turned 15°, kind 1 an arc with bulge 200, and kind 2 the preset-0
    // distortion.
    for (int kind = 0; kind < 3; ++kind) {
        TLOText text;
        text.setRect({200, 200, 1200, 500});
        text.setText({QStringLiteral("ゴースト")});
        text.setAngle(kind == 0 ? 15 : 0);
        if (kind == 1) text.setBulge(200);
        if (kind == 2) text.setCoonsDistortion(presets[0].distortion);
        QImage image(1400, 900, QImage::Format_RGB32);
        image.fill(kWhite);
        {
            QPainter painter(&image);
            // A zero-width pen draws a cosmetic one-pixel line, so the drawn box is the outline
            // itself.
            painter.setPen(QPen(Qt::black, 0));
            text.strokeOutline(painter);
        }
        const QRect drawn = inkBox(image);
        ASSERT_FALSE(drawn.isNull()) << kind;
        EXPECT_TRUE(rectContainsRect(TRect::fromQRect(drawn), inflateRect(text.getBounds(), 2, 2))) << kind;
    }
}

// A site is added because auto size only acts on a text that is on one.
class TextOnSite : public TextPaint {
protected:
    ObjectSite site;
};

TEST_F(TextOnSite, autoSizeWidensANarrowTextTo20UnitsPlacedByItsAlignment) {
    struct Case {
        int align;
        bool vertical;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, false}}) {
        TLOText text;
        text.setRect({1000, 1000, 1400, 1200});
        text.setFont(font(5));
        text.setAlign(c.align);
        text.setText({QStringLiteral("i")});
        site.addDrawObject(text);
        TSimpleText engine;
        engine.setFont(text.font());
        engine.setAlign(c.align);
        engine.setText(text.text());
        // The engine's ink bounds must be narrower than 20 units. Auto size then widens the text
        // to 20, keeping the left edge for align 0, the right edge for align 2 and the centre for
        // align 1.
        const TRect ink = engine.textBounds(text.rect(), true);
        ASSERT_LT(rectWidth(ink), 20);
        text.setAutoSize(true);
        EXPECT_EQ(text.width(), 20) << c.align;
        if (c.align == 0) {
            EXPECT_EQ(text.rect().left, ink.left);
        }
        if (c.align == 2) {
            EXPECT_EQ(text.rect().right, ink.right);
        }
        if (c.align == 1) {
            EXPECT_NEAR(rectCenter(text.rect()).x(), (ink.left + ink.right) / 2, 1);
        }
        site.removeDrawObject(text);
    }
}

TEST_F(TextOnSite, anAutoSizedTextFitsItsLinesWhenItJoinsASite) {
    TLOText text;
    text.setRect({100, 100, 1300, 900});
    text.setText({QStringLiteral("合わせる")});
    text.setAutoSize(true);
    // Turning auto size on does not resize a text that has no site yet; joining the site fits the
    // frame to the engine's text bounds.
    EXPECT_EQ(text.rect(), (TRect{100, 100, 1300, 900}));
    site.addDrawObject(text);
    TSimpleText engine;
    engine.setFont(text.font());
    engine.setText(text.text());
    EXPECT_EQ(text.rect(), engine.textBounds({100, 100, 1300, 900}, true));
    site.removeDrawObject(text);
}

TEST_F(TextOnSite, theTextToolsMakeAutoSizedTextsWithAGreyShadowColour) {
    for (const char* tool : {"TLOText", "TLOTextPaste", "TLOField"}) {
        TLOText text;
        // All three tools give a grey shadow colour, and every tool except TLOField turns auto
        // size on.
        text.prepareForTool(QString::fromLatin1(tool), site);
        EXPECT_EQ(text.shadowColor().color(), 0x808080) << tool;
        EXPECT_EQ(text.autoSize(), QByteArray(tool) != "TLOField") << tool;
    }
}

TEST_F(TextOnSite, aTurnedAutoSizedLeftAlignedTextKeepsItsTurnedTopLeftCornerWhileTyping) {
    TLOText text;
    text.setRect({1000, 1000, 1100, 1100});
    text.setAngle(30);
    site.addDrawObject(text);
    text.setAutoSize(true);
    // The on-screen top-left corner is the rect's top-left rotated by the angle about the rect's
    // centre. It must move by at most 2 units as the typed line grows.
    const auto corner = [&] {
        return TRotator(text.angle(), rectCenter(text.rect())).transformPoint(text.rect().topLeft());
    };
    const QPoint before = corner();
    for (const char* typed : {"A", "AB", "ABC", "ABCD　長い行"}) {
        text.setText({QString::fromUtf8(typed)});
        EXPECT_LE((corner() - before).manhattanLength(), 2) << typed;
    }
    EXPECT_GT(text.width(), 300);
    site.removeDrawObject(text);
}

TEST_F(TextOnSite, arcEditingByThreePointsSetsTheBulgeAndRebuildsAlongTheChord) {
    TLOText text;
    text.setRect({100, 100, 700, 200});
    EXPECT_TRUE(text.curveAvailable());
    // A straight text's chord runs through the vertical middle of its frame, from (100, 150) to
    // (700, 150), with the apex at the chord's midpoint.
    EXPECT_EQ(text.startPoint(), QPoint(100, 150));
    EXPECT_EQ(text.endPoint(), QPoint(700, 150));
    EXPECT_EQ(text.apex(), QPoint(400, 150));

    text.beginCurveEdit();
    // An apex 100 units above the chord gives bulge 100, and one 100 units below gives −100.
    text.setApex({400, 50});
    EXPECT_EQ(text.bulge(), 100);
    text.setApex({400, 250});
    EXPECT_EQ(text.bulge(), -100);
    // Moving the end to (100, 750) makes the chord vertical and 600 long. endCurveEdit then
    // rebuilds the frame turned 90°, 600 wide and still 100 high, centred on the chord's midpoint
    // (100, 450).
    text.setEndPoint({100, 750});
    text.endCurveEdit();
    EXPECT_EQ(text.angle(), 90);
    EXPECT_EQ(text.height(), 100);
    EXPECT_EQ(text.width(), 600);
    EXPECT_EQ(rectCenter(text.rect()), QPoint(100, 450));
    EXPECT_EQ(text.startPoint(), QPoint(100, 150));
    EXPECT_EQ(text.endPoint(), QPoint(100, 750));

    // A distorted straight text cannot be bent.
    text.setBulge(0);
    // The top side gets three points with its middle point raised, which makes a distortion; once
    // the text is distorted, curve editing is no longer offered.
    TCoonsDistortion arch;
    arch.setSideCount(dsTop, 3);
    arch.setPoint(dsTop, 1, {0.5, -0.2});
    text.setCoonsDistortion(arch);
    EXPECT_FALSE(text.curveAvailable());
}

}  // namespace
}  // namespace poremi
