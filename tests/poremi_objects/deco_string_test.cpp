// Decorated strings: the glyph rule, sizes and placement of the picture glyphs, refused
// characters, a turned string drawn and probed, and every property through a file.

#include "objects/deco_string.h"
#include "tests/poremi_objects/picture_test_support.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// Font f's glyph g: a 40 × 50 block of its own colour on the key colour, one pixel of key
// colour around it so that transparency shows.
QRgb glyphColour(int font, int glyph) { return QColor::fromHsv((glyph * 5 + font * 97) % 360, 255, 200 + font * 20).rgb(); }

// Builds glyph fonts on disk once for the suite and installs them as the glyph source that every
// TLODecoString here draws with.
class DecoString : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::registerPictureTestClasses();
        // The folder is kept in a function-local static so the static set-up and the tests share
        // it.
        folder() = test::freshFolder(QStringLiteral("deco_fonts"));
        for (int font : {1, 2}) {
            QDir().mkpath(folder() + QStringLiteral("/%1").arg(font));
            // Fonts 1 and 2 each get one picture per glyph, named by index.
            for (int g = 0; g < DecoGlyphSource::kGlyphsPerFont; ++g) {
                QImage glyph(40, 50, QImage::Format_RGB32);
                // Key colour all over, then the glyph's colour for x 1–38 and y 1–48, leaving a 38
                // × 48 block with a one-pixel key-colour border.
                glyph.fill(QColor::fromRgb(DecoGlyphSource::kKeyColor));
                for (int y = 1; y < 49; ++y)
                    for (int x = 1; x < 39; ++x) glyph.setPixel(x, y, glyphColour(font, g));
                // Numeric order: "10" after "9".
                ASSERT_TRUE(glyph.save(folder() + QStringLiteral("/%1/%2.png").arg(font).arg(g)));
            }
        }
        // Neither a font nor its glyphs: 0 and names that are no numbers.
        QDir().mkpath(folder() + QStringLiteral("/0"));
        // Both the folder named 0 and the one named extra must be ignored when fonts are counted.
        QDir().mkpath(folder() + QStringLiteral("/extra"));
        installDecoGlyphs(std::make_shared<DecoGlyphSource>(folder()));
    }
    // Removing the source after the suite keeps later suites from drawing with these test glyphs.
    static void TearDownTestSuite() { installDecoGlyphs(nullptr); }
    static QString& folder() {
        static QString path;
        return path;
    }
};

TEST_F(DecoString, GlyphsFollowTheRuleAcrossFonts) {
    // Only 1 and 2 count as fonts, with 128 glyphs in all.
    EXPECT_EQ(decoGlyphs().fontNumbers(), (QList<int>{1, 2}));
    EXPECT_EQ(decoGlyphs().count(), 128);
    const struct {
        QChar character;
        int fontNo;
        int count;
        int index;
    } cases[] = {{u'A', 1, 128, 0},  {u'A', 2, 128, 64}, {u'?', 2, 128, 127}, {u'a', 3, 128, 26},
                 {u'!', 1, 128, 62}, {u'-', 1, 128, -1}, {u' ', 1, 128, -1},  {u'A', 1, 0, -1}};
    // Indices run on across fonts: 'A' is 0 in font 1 and 64 in font 2, and '?' in font 2 is 127.
    // A font number beyond the installed ones, such as 'a' in font 3, gives 26, the index 'a' has
    // in font 1. '-' and the space have no glyph, and a count of 0 gives -1.
    for (const auto& c : cases) EXPECT_EQ(DecoGlyphSource::glyphIndex(c.character, c.fontNo, c.count), c.index) << int(c.character.unicode());
    // The pictures are taken in numeric name order and keyed out.
    const QImage nine = decoGlyphs().glyph(9);
    ASSERT_FALSE(nine.isNull());
    // Glyph 9 must come from 9.png; in plain string order, 10.png to 19.png would come before it.
    EXPECT_EQ(nine.pixel(20, 25), glyphColour(1, 9));
    // The border pixel had the key colour and is made fully transparent.
    EXPECT_EQ(qAlpha(nine.pixel(0, 0)), 0);
}

TEST_F(DecoString, GlyphsAreSizedByTheHeightAndPlacedByTheAlignment) {
    TLODecoString string;
    string.setText(QStringLiteral("AB"));
    string.setRect({0, 0, 300, 100});
    EXPECT_EQ(string.font().height(), 100) << "the font's height is the rectangle's";
    // 'A' comes from a 40 × 50 picture scaled to a height of 100, so it is 80 wide.
    EXPECT_EQ(string.font().glyphSize(u'A'), QSize(80, 100));
    EXPECT_EQ(string.font().glyphSize(u' '), QSize(33, 100)) << "a space is a third of the height";
    const struct {
        int align;
        std::vector<int> positions;
    } cases[] = {{0, {0, 80}}, {1, {70, 150}}, {2, {140, 220}}, {3, {0, 220}}};
    // The two glyphs are 160 wide in a 300-wide rectangle: left starts at 0, centre at (300 - 160)
    // / 2 = 70, right at 140, and justify keeps the first at 0 and puts the last at 300 - 80 =
    // 220.
    for (const auto& c : cases) {
        string.setAlign(c.align);
        EXPECT_EQ(string.characterPositions(), c.positions) << c.align;
    }
    string.setText(QStringLiteral("A B"));
    // The natural width is 80 + 33 + 80 = 193 at a height of 100.
    string.sizeFromText();
    EXPECT_EQ(string.rect(), (TRect{0, 0, 193, 100})) << "the natural size at a height of 100";
    // A hyphen or any non-Latin character makes the whole string undrawable.
    EXPECT_TRUE(TLODecoString::isDrawable(QStringLiteral("Hello World 2024!?")));
    EXPECT_FALSE(TLODecoString::isDrawable(QStringLiteral("e-mail")));
    EXPECT_FALSE(TLODecoString::isDrawable(QStringLiteral("音楽")));
}

TEST_F(DecoString, ATurnedStringIsDrawnTurnedWithItsGlyphsColours) {
    TLODecoString string;
    string.setText(QStringLiteral("AB"));
    string.setRect({100, 150, 260, 250});  // 160 × 100: the two glyphs side by side
    // -270 is stored as 90.
    string.setAngle(-270);
    EXPECT_EQ(string.angle(), 90);
    // The 160 × 100 rectangle centred on 180,200 is turned a quarter into 100 × 160 about the same
    // centre: 130,120 to 230,280.
    EXPECT_EQ(string.getBounds(), (TRect{130, 120, 230, 280}));
    const QImage painted = test::paintObject(string, {400, 400}, 1.0, Qt::white);
    test::saveSample(painted, QStringLiteral("deco_string_turned"));
    // Turned a quarter clockwise, "A" is on top and "B" below it; outside is untouched.
    EXPECT_EQ(painted.pixel(180, 160), glyphColour(1, 0));
    EXPECT_EQ(painted.pixel(180, 240), glyphColour(1, 1));
    // 120,200 lies left of the turned bounds, which begin at x 130.
    EXPECT_EQ(painted.pixel(120, 200), qRgb(255, 255, 255));
    // 180,270 is inside the turned bounds though below the rectangle's own bottom of 250; 110,200
    // is inside the unturned rectangle but outside the turned one.
    EXPECT_TRUE(string.hitTest({180, 270}));
    EXPECT_FALSE(string.hitTest({110, 200}));
}

TEST_F(DecoString, EveryPropertySurvivesAFile) {
    TLODecoString string;
    string.setText(QStringLiteral("Poremi 1!"));
    string.setFontNo(2);
    string.setAlign(3);
    string.setAngle(45);
    string.setRect({10, 20, 610, 120});
    const test::DumpPair pair = test::roundTripThroughFile(string, QStringLiteral("deco_string"));
    // Writing the read object again must give the same file as writing the original.
    EXPECT_EQ(pair.written, pair.rewritten);
    const auto* read = dynamic_cast<const TLODecoString*>(pair.read.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(), string.text());
    EXPECT_EQ(read->fontNo(), 2);
    EXPECT_EQ(read->align(), 3);
    EXPECT_EQ(read->angle(), 45);
    EXPECT_EQ(read->rect(), string.rect());
    EXPECT_EQ(read->font().height(), 100) << "the font's height follows the rectangle read";
}

TEST_F(DecoString, WithoutGlyphsNothingIsDrawnAndNoFontIsOffered) {
    // A folder that does not exist gives no fonts.
    installDecoGlyphs(std::make_shared<DecoGlyphSource>(folder() + QStringLiteral("/missing")));
    EXPECT_TRUE(decoGlyphs().fontNumbers().isEmpty());
    TLODecoString string;
    string.setText(QStringLiteral("AB"));
    string.setRect({0, 0, 200, 100});
    // With no glyphs, 'A' is sized like a space: a third of 100, so 33 wide.
    EXPECT_EQ(string.font().glyphSize(u'A'), QSize(33, 100));
    const QImage painted = test::paintObject(string, {200, 100}, 1.0, Qt::white);
    EXPECT_EQ(painted.pixel(40, 50), qRgb(255, 255, 255));
    // The full source is installed again so the rest of the suite draws with it.
    installDecoGlyphs(std::make_shared<DecoGlyphSource>(folder()));
}

}  // namespace
}  // namespace poremi
