/*
 * Checks the font backend against the fonts pinned by test::pinFonts. It covers which faces
 * FontLibrary lists as usable and vertical, how Windows face names resolve to IPA families, and
 * how TextFont derives ascent, cell height and ABC widths from FreeType metrics. The fixture pins
 * the fonts before each test and builds TPointBasedFont values from a name and size. The tests
 * that call FontLibrary::configure with their own setup hand the shared instance back to
 * test::pinnedFontConfiguration at the end. Further tests cover fallback for an uninstalled name,
 * synthetic bold and italic flags set by fontconfig rules, and vertical glyph substitution.
 */
#include "render/text/font_library.h"
#include "render/text/text_font.h"
#include "tests/poremi_render_text/pinned_fonts.h"
#include "tests/support/test_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <QtCore/QFile>
#include <gtest/gtest.h>

#include <cmath>

namespace poremi {
namespace {

class FontBackend : public ::testing::Test {
protected:
    // Pins the fonts before every test, so each test starts from the same face set in the shared
    // library.
    void SetUp() override { test::pinFonts(); }
    // The library is the process-wide instance, so tests read it rather than owning one.
    FontLibrary& library() { return FontLibrary::instance(); }

    // Builds a font description with only a name and a size. The size defaults to 10 points, the
    // size the metric tests work from.
    static TPointBasedFont font(const QString& name, int size = 10) {
        TPointBasedFont f;
        f.setName(name);
        f.setSize(size);
        return f;
    }
};

// The usable list must hold the installed families and also the Windows names that map onto them.
// It must come back already sorted, which is checked by comparing it with a sorted copy.
TEST_F(FontBackend, ListsUsableMappedAndVerticalFaces) {
    const QStringList& usable = library().usableFonts();
    for (const char* name : {"IPAGothic", "IPAPGothic", "IPAMincho", "IPAPMincho", "DejaVu Sans"})
        EXPECT_TRUE(usable.contains(QString::fromUtf8(name))) << name;
    for (const QString& name : {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("ＭＳ 明朝"), QStringLiteral("MS PMincho"),
                                QStringLiteral("標準ゴシック"), QStringLiteral("System")})
        EXPECT_TRUE(usable.contains(name)) << name.toStdString();
    QStringList sorted = usable;
    sorted.sort();
    EXPECT_EQ(sorted, usable);

    // Vertical names carry an @ prefix and exist only for faces with vertical forms, so DejaVu
    // Sans gets none.
    const QStringList& vertical = library().verticalFonts();
    EXPECT_TRUE(vertical.contains(QStringLiteral("@IPAGothic")));
    EXPECT_TRUE(vertical.contains(QStringLiteral("@ＭＳ Ｐ明朝")));
    EXPECT_FALSE(vertical.contains(QStringLiteral("@DejaVu Sans")));
    EXPECT_FALSE(library().isUsable(QStringLiteral("Face That Is Not Installed")));
}

// Each Windows name, full-width or ASCII, must resolve to a face with the expected IPA family and
// charset 128. The proportional names go to the P families, and System goes to IPAPGothic.
TEST_F(FontBackend, WindowsNamesMapOntoTheIpaFaces) {
    const struct {
        QString windowsName;
        QString family;
    } cases[] = {
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")}, {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},     {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("標準ゴシック"), QStringLiteral("IPAGothic")},     {QStringLiteral("標準明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")},      {QStringLiteral("System"), QStringLiteral("IPAPGothic")},
    };
    for (const auto& c : cases) {
        // The two false arguments ask for neither bold nor italic.
        const auto face = library().face(c.windowsName, false, false);
        ASSERT_TRUE(face) << c.windowsName.toStdString();
        EXPECT_EQ(face->source().family, c.family) << c.windowsName.toStdString();
        EXPECT_EQ(face->source().charset, 128);
    }
}

// Opens ipag.ttf directly with FreeType and recomputes the metrics from its OS/2 table. The ascent
// is usWinAscent scaled to the em and rounded. The height rounds ascent and descent separately and
// then adds them, so it can be one more or less than the rounded sum.
TEST_F(FontBackend, CellHeightIsWinAscentPlusWinDescentScaled) {
    const TextFont text(font(QStringLiteral("IPAGothic"), 10), false, 1.0);
    FT_Library ft = nullptr;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&ft), 0);
    ASSERT_EQ(FT_New_Face(ft, test::pinnedFaceFile(QStringLiteral("ipag.ttf")).toUtf8().constData(), 0, &face), 0);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // Worked out, 10 / 72 × 254 ≈ 35.3, which is taken as 35 at a surface scale of 1.0.
    const double em = 35;   // 10 points at 254 pixels per inch
    const double scale = em / face->units_per_EM;
    EXPECT_EQ(text.ascent(), std::lround(os2->usWinAscent * scale));
    EXPECT_EQ(text.height(), std::lround(os2->usWinAscent * scale) + std::lround(os2->usWinDescent * scale));
    // The face is freed before the FreeType library that created it.
    FT_Done_Face(face);
    FT_Done_FreeType(ft);
}

// The third constructor argument scales the surface. At 10x, the whole advance must be ten times
// the reference within 6 units, and the ink width b must be ten times the reference within 2
// reference units. Such linear scaling is what unhinted measuring gives.
TEST_F(FontBackend, WidthsAreUnhintedAndScaleWithTheSurface) {
    const TextFont reference(font(QStringLiteral("IPAGothic"), 10), false, 1.0);
    const TextFont fine(font(QStringLiteral("IPAGothic"), 10), false, 10.0);
    for (char32_t c : {U'A', U'i', U'W', U'あ', U'漢', U'。'}) {
        const GlyphAbcWidths r = reference.measure(c, 0);
        const GlyphAbcWidths f = fine.measure(c, 0);
        EXPECT_NEAR(f.a + f.b + f.c, 10 * (r.a + r.b + r.c), 6);
        EXPECT_NEAR(f.b / 10.0, r.b, 2.0);
        EXPECT_GT(r.b, 0);
    }
    // IPAGothic is fixed pitch: half-width and full-width advances are half an em and an em.
    const GlyphAbcWidths a = reference.measure(U'A', 0);
    const GlyphAbcWidths kanji = reference.measure(U'漢', 0);
    // With a 35-pixel em, the full-width kanji advance equals the em.
    EXPECT_EQ(kanji.a + kanji.b + kanji.c, 35);
    EXPECT_EQ(a.a + a.b + a.c, 18);   // 17.5 rounds to the even 18
}

// A tab's width depends on the column passed as the second argument: it runs to the next multiple
// of eight zero-widths, all of it in b. At column 2 that is 6 widths; at column 8, already on a
// stop, a full 8; at column 15, one width.
TEST_F(FontBackend, TabsStopEveryEightWidthsOfZero) {
    const TextFont text(font(QStringLiteral("IPAPGothic"), 12), false, 1.0);
    const GlyphAbcWidths zero = text.measure(U'0', 0);
    const int zeroWidth = zero.a + zero.b + zero.c;
    EXPECT_EQ(text.measure(U'\t', 2), (GlyphAbcWidths{0, 6 * zeroWidth, 0}));
    EXPECT_EQ(text.measure(U'\t', 8), (GlyphAbcWidths{0, 8 * zeroWidth, 0}));
    EXPECT_EQ(text.measure(U'\t', 15), (GlyphAbcWidths{0, 1 * zeroWidth, 0}));
}

// An uninstalled name falls back to the first usable name under the pinned fonts, ＭＳ Ｐゴシック, which
// maps to IPAPGothic. faceName reports the substituted name, not the requested one.
TEST_F(FontBackend, UnusableFaceFallsBackToTheFirstUsableName) {
    const TextFont text(font(QStringLiteral("Face That Is Not Installed")), false, 1.0);
    EXPECT_EQ(text.faceName(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(text.face()->source().family, QStringLiteral("IPAPGothic"));
    EXPECT_EQ(text.charset(), 128);
}

// Without the mapping of Windows names, a face that is not installed is drawn in the sans face
// fontconfig prefers for Japanese, not in whatever family sorts first (here a face named to
// sort first, as mathematics and symbol faces often do).
TEST(FontFallback, WithoutTheMappingAMissingFaceFallsBackToAJapaneseSansFaceNotTheFirstListed) {
    // Builds a setup without system fonts and without the Windows name mapping, plus a tall face
    // named to sort first. The first check confirms that face really heads the usable list before
    // the fallback is tried.
    FontConfiguration configuration;
    configuration.systemFonts = false;
    configuration.files << QStringLiteral(POREMI_TEST_FONTS_CONF)
                        << test::tallFaceConfiguration(QStringLiteral("AAA Mathematics Test"));
    FontLibrary::configure(configuration);
    EXPECT_EQ(FontLibrary::instance().usableFonts().value(0), QStringLiteral("AAA Mathematics Test"));
    TPointBasedFont font;
    font.setName(QStringLiteral("Face That Is Not Installed"));
    const TextFont text(font, false, 1.0);
    const QString family = text.face()->source().family;
    // Either IPA sans family is accepted, since the test only requires a Japanese sans face and
    // not a particular one.
    EXPECT_TRUE(family == u"IPAPGothic" || family == u"IPAGothic") << family.toStdString();
    EXPECT_EQ(text.charset(), 128);
    // The fallback must leave the caller's font description unchanged.
    EXPECT_EQ(font.name(), QStringLiteral("Face That Is Not Installed"));
    // Restores the pinned configuration so that later tests see the shared library as before.
    FontLibrary::configure(test::pinnedFontConfiguration());
}

// Debian's default setup has fontconfig embolden and shear faces that lack a bold or an italic
// and then report the weight and slant asked for; those faces are still made bold or slanted by
// the engine, and a real bold face is not.
TEST(FontSynthesis, FacesTheConfigurationEmboldensOrShearsAreMarkedSynthetic) {
    // Writes a fontconfig rule file into a fresh folder. The first rule shears a roman face when
    // the pattern asked for a non-roman slant, and reports it as oblique. The second emboldens a
    // face of medium or lighter weight when bold was asked for, and reports it as bold.
    const QString rules = test::freshFolder(QStringLiteral("synthetic-rules")) + QStringLiteral("/synthetic.conf");
    QFile file(rules);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd"><fontconfig>
  <match target="font"><test name="slant"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign"><times><name>matrix</name>
      <matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix></times></edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit></match>
  <match target="font"><test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit></match>
</fontconfig>)");
    file.close();
    // The rules are appended to the pinned configuration, so the usual faces stay available.
    FontConfiguration configuration = test::pinnedFontConfiguration();
    configuration.files << rules;
    FontLibrary::configure(configuration);
    // Each case gives a family, the requested style and the expected synthetic flags. DejaVu Sans
    // bold matches a real bold face and stays unflagged. Plain IPAGothic triggers neither rule.
    const struct {
        const char* family;
        bool bold, italic, syntheticBold, syntheticItalic;
    } cases[] = {
        {"IPAGothic", true, false, true, false},
        {"IPAGothic", false, true, false, true},
        {"IPAGothic", true, true, true, true},
        {"DejaVu Sans", true, false, false, false},
        {"IPAGothic", false, false, false, false},
    };
    for (const auto& c : cases) {
        // Tags every failure with the family and style, so failing cases can be told apart.
        SCOPED_TRACE(std::string(c.family) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
        const auto face = FontLibrary::instance().face(QString::fromLatin1(c.family), c.bold, c.italic);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->source().syntheticBold, c.syntheticBold);
        EXPECT_EQ(face->source().syntheticItalic, c.syntheticItalic);
    }
    FontLibrary::configure(test::pinnedFontConfiguration());
}

// The vertical forms are other glyphs, and their outlines are turned: ー and 「」 stand in the
// column, 。 moves to the upper right of its cell.
TEST_F(FontBackend, VerticalFaceSubstitutesVerticalForms) {
    const auto face = library().face(QStringLiteral("ＭＳ ゴシック"), false, false);
    ASSERT_TRUE(face && face->supportsVertical());
    // Height-to-width ratio of a glyph's outline box. A quarter-turned shape has the reciprocal
    // ratio, so the plain ratio times the vertical ratio is near 1: a bar 100 wide and 10 tall
    // gives 0.1, turned it gives 10, and the product is 1.
    const auto aspect = [&](std::uint32_t glyph) {
        const QRectF box = face->outline(glyph).boundingRect();
        return box.height() / box.width();
    };
    for (char32_t c : {U'ー', U'「', U'」', U'～'}) {
        const std::uint32_t plain = face->glyphFor(c);
        const std::uint32_t vertical = face->verticalGlyphFor(c);
        EXPECT_NE(plain, vertical);
        EXPECT_NEAR(aspect(plain) * aspect(vertical), 1.0, 0.25) << int(c);   // the same shape turned
    }
    // The vertical period is a separate glyph placed up and to the right in its cell. Centres are
    // compared in font units.
    const std::uint32_t period = face->glyphFor(U'。');
    const std::uint32_t verticalPeriod = face->verticalGlyphFor(U'。');
    ASSERT_NE(period, verticalPeriod);
    const QRectF a = face->outline(period).boundingRect();
    const QRectF b = face->outline(verticalPeriod).boundingRect();
    EXPECT_GT(b.center().x(), a.center().x());
    EXPECT_GT(b.center().y(), a.center().y());   // font units grow upwards

    // The true argument asks for a vertical layout, so choose() picks vertical forms and says
    // whether each character stands upright.
    const TextFont column(font(QStringLiteral("ＭＳ ゴシック")), true, 1.0);
    EXPECT_TRUE(column.verticalFace());
    EXPECT_EQ(column.choose(U'ー').glyph, face->verticalGlyphFor(U'ー'));
    EXPECT_TRUE(column.choose(U'ー').upright);
    EXPECT_TRUE(column.choose(U'漢').upright);
    // ASCII and half-width katakana lie on their side and keep their plain glyph, while ー and
    // kanji stand upright.
    EXPECT_FALSE(column.choose(U'A').upright);
    EXPECT_EQ(column.choose(U'A').glyph, face->glyphFor(U'A'));
    EXPECT_FALSE(column.choose(U'ｱ').upright);
    EXPECT_TRUE(column.choose(U'α').upright);    // double-byte in the code page
    EXPECT_FALSE(column.choose(U'é').upright);   // not in the code page: lies like Latin

    // A face without vertical forms has no vertical variant, so even ー is laid on its side.
    const TextFont plain(font(QStringLiteral("DejaVu Sans")), true, 1.0);
    EXPECT_FALSE(plain.verticalFace());
    EXPECT_FALSE(plain.choose(U'ー').upright);
}

}  // namespace
}  // namespace poremi
