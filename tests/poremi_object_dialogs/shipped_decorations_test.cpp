// The decoration data the build makes beside the executable: picture fonts whose letters share
// a baseline, colour-mark masks with their catalogue, decorated-rule tiles on the key colour, a
// shipped pattern drawn along a rule through its dialog, and a contact sheet and the
// decorated-string dialog pictured for people to judge.

#include "document/model/editor_context.h"
#include "imagelib/gallery_catalogue.h"
#include "objects/deco_string.h"
#include "objects/dialogs/deco_string_dialog.h"
#include "objects/dialogs/shape_deco_line_property.h"
#include "objects/dialogs/shape_editors.h"
#include "objects/shape_deco_line.h"
#include "render/raster/picture_ex.h"
#include "tests/support/modal_answer.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace poremi {
namespace {

// The data is read from the app folder under the build directory, whose path the build passes in
// as POREMI_BINARY_DIR.
const QString dataRoot = QStringLiteral(POREMI_BINARY_DIR "/app");

// Data paths are written with backslashes. A copy of the path is made because replace changes its
// string in place, and "ILLUST\\DecoLine" becomes "ILLUST/DecoLine" under dataRoot.
QString native(const QString& dataPath) {
    return QDir(dataRoot).filePath(QString(dataPath).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// The result holds full paths of plain files only, in name order, so row 0 of the rule dialog
// matches the first file here.
QStringList ruleFiles() {
    const QDir folder(native(QStringLiteral("ILLUST\\DecoLine")));
    QStringList files;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) files << folder.filePath(name);
    return files;
}

QImage load(const QString& file) {
    TPictureEx picture;
    picture.loadFromFile(file);
    return picture.image();
}

// The lowest row holding a pixel that is not transparent.
int lowestInk(const QImage& glyph) {
    // The glyph is scanned from the bottom row up, and the first row holding any pixel with
    // non-zero alpha is returned. A fully transparent glyph gives -1.
    for (int y = glyph.height() - 1; y >= 0; --y)
        for (int x = 0; x < glyph.width(); ++x)
            if (qAlpha(glyph.pixel(x, y)) != 0) return y;
    return -1;
}

// A glyph source on the shipped folder is installed before each test and removed afterwards, so
// that it does not leak into other tests.
class ShippedDecorations : public ::testing::Test {
protected:
    void SetUp() override { installDecoGlyphs(std::make_shared<DecoGlyphSource>(native(DecoGlyphSource::kFolder))); }
    void TearDown() override { installDecoGlyphs(nullptr); }
};

TEST_F(ShippedDecorations, everyPictureFontHoldsItsSixtyFourLettersOnOneBaseline) {
    const DecoGlyphSource& glyphs = decoGlyphs();
    // Font numbers start at 1, and the glyph count is exactly kGlyphsPerFont for each font listed.
    ASSERT_GE(glyphs.fontNumbers().size(), 8);
    EXPECT_EQ(glyphs.fontNumbers().first(), 1);
    EXPECT_EQ(glyphs.count(), DecoGlyphSource::kGlyphsPerFont * glyphs.fontNumbers().size());
    for (int font : glyphs.fontNumbers()) {
        QList<int> baselines;
        for (int character = 0; character < DecoGlyphSource::kGlyphsPerFont; ++character) {
            const QChar letter = DecoGlyphSource::kCharacters[character];
            const QImage glyph = glyphs.glyph(DecoGlyphSource::glyphIndex(letter, font, glyphs.count()));
            ASSERT_FALSE(glyph.isNull()) << font << ' ' << letter.toLatin1();
            // Every glyph is 128 pixels high. Its corner is transparent where the key colour was,
            // and its ink reaches below row 64.
            EXPECT_EQ(glyph.height(), 128) << font << ' ' << letter.toLatin1();
            EXPECT_EQ(qAlpha(glyph.pixel(0, 0)), 0) << "the key colour around the letter, font " << font;
            EXPECT_GT(lowestInk(glyph), 64) << font << ' ' << letter.toLatin1();
            // Only capitals are compared for the baseline, leaving out Q and J, whose tails go
            // below it.
            if (letter.isUpper() && letter != QLatin1Char('Q') && letter != QLatin1Char('J')) baselines << lowestInk(glyph);
        }
        // Capitals without a tail stand on one line (round letters dip a little below it).
        const auto [low, high] = std::minmax_element(baselines.begin(), baselines.end());
        // The lowest ink rows of those capitals may differ by at most 5 pixels; rows from 100 to
        // 105 would pass, for example.
        EXPECT_LE(*high - *low, 5) << "font " << font;
    }
}

TEST_F(ShippedDecorations, theMarkCatalogueListsGreyMasksInFourGenres) {
    // The catalogue must hold exactly four genres, and each mark's folder path is resolved through
    // native.
    const TShadeList marks = loadMarkCatalogue(native(markCatalogueFile));
    ASSERT_EQ(marks.size(), 4);
    int count = 0;
    for (const TShadeInfo& genre : marks) {
        const QDir folder(native(genre.folder));
        for (const TShadeFile& entry : genre.files) {
            ++count;
            EXPECT_TRUE(folder.exists(entry.thumbnail)) << entry.thumbnail.toStdString();
            const QImage mask = load(folder.filePath(entry.usedPicture()));
            ASSERT_EQ(mask.size(), QSize(400, 400)) << entry.usedPicture().toStdString();
            EXPECT_EQ(qGray(mask.pixel(0, 0)), 0) << "black shows nothing: " << entry.usedPicture().toStdString();
            int opaque = 0;
            // Every fourth pixel in each direction is sampled, which on a 400 × 400 mask makes 100
            // × 100 samples. Each sample must be grey, and more than 1250 of them must be near
            // white.
            for (int y = 0; y < mask.height(); y += 4)
                for (int x = 0; x < mask.width(); x += 4) {
                    const QRgb pixel = mask.pixel(x, y);
                    EXPECT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)) << entry.usedPicture().toStdString();
                    opaque += qGray(pixel) > 250;
                }
            EXPECT_GT(opaque, 100 * 100 / 8) << "a mark covers at least an eighth: " << entry.usedPicture().toStdString();
        }
    }
    // The four genres together must hold at least 30 marks.
    EXPECT_GE(count, 30);
}

TEST_F(ShippedDecorations, rulePatternsAreTilesOnTheKeyColour) {
    const QStringList files = ruleFiles();
    ASSERT_GE(files.size(), 20);
    for (const QString& file : files) {
        // Conversion to RGB32 makes every pixel opaque, so a ground pixel compares equal to
        // kKeyColor.
        const QImage tile = load(file).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(tile.size(), QSize(90, 30)) << file.toStdString();
        int ground = 0;
        for (int y = 0; y < tile.height(); ++y)
            for (int x = 0; x < tile.width(); ++x) ground += tile.pixel(x, y) == DecoGlyphSource::kKeyColor;
        EXPECT_GT(ground, 0) << "some ground shows through: " << file.toStdString();
        // On a 90 × 30 tile the key colour may cover at most 2429 of its 2700 pixels.
        EXPECT_LT(ground, tile.width() * tile.height() * 9 / 10) << "a pattern, not an empty tile: " << file.toStdString();
    }
}

TEST_F(ShippedDecorations, theRuleToolDrawsAShippedPatternAlongTheLine) {
    EditorContext context;
    // The editor resolves a data folder straight to the shipped files and ignores the name
    // argument.
    TDODecoLineEditor editor([](const QString& path, const QString&) { return native(path); });
    test::whenShown<TfrmDecoLineProperty>([](TfrmDecoLineProperty& dialog) {
        ASSERT_GE(dialog.patterns()->count(), 20);
        dialog.patterns()->setCurrentRow(0);  // the hearts
        dialog.okButton()->click();
    });
    TLODecoLine rule;
    bool cancelled = true;
    EXPECT_TRUE(editor.edit(rule, context.history(), cancelled));
    ASSERT_FALSE(cancelled);
    ASSERT_EQ(rule.image().width(), 90);
    // A rule on no label gets six tiles of the chosen pattern.
    EXPECT_EQ(rule.tileCount(), 6);

    const QImage drawn = rule.rendering().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(drawn.isNull());
    int heart = 0, clear = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb pixel = drawn.pixel(x, y);
            // A pixel is counted as part of a heart when each channel lies within 12 of the colour
            // e9 1e 63. A pixel is clear when it has the key colour at any alpha or is fully
            // transparent.
            heart += qAbs(qRed(pixel) - 0xe9) < 12 && qAbs(qGreen(pixel) - 0x1e) < 12 && qAbs(qBlue(pixel) - 0x63) < 12;
            clear += (pixel | 0xFF000000u) == DecoGlyphSource::kKeyColor || qAlpha(pixel) == 0;
        }
    // Six hearts, each some hundreds of pixels, with the ground between them left clear.
    EXPECT_GT(heart, 6 * 150);
    EXPECT_GT(clear, drawn.width() * drawn.height() / 3);
}

// Every picture font with a sample line, every colour mark and every rule pattern repeated,
// on one sheet.
TEST_F(ShippedDecorations, contactSheetForPeopleToJudge) {
    const QList<int> fonts = decoGlyphs().fontNumbers();
    const TShadeList marks = loadMarkCatalogue(native(markCatalogueFile));
    const QStringList rules = ruleFiles();
    constexpr int width = 1400, fontRow = 70, markCell = 100, ruleRow = 50;
    // Two rules share each row, so the rule rows are rounded up. With 8 fonts, 4 genres and 20
    // rules the height is 20 + 560 + 400 + 20 + 500 + 20 = 1520.
    const int height = 20 + int(fonts.size()) * fontRow + int(marks.size()) * markCell + 20 + int(rules.size() + 1) / 2 * ruleRow + 20;
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    int y = 20;
    for (int font : fonts) {
        TImageFont imageFont;
        imageFont.setFontNo(font);
        // The letters are 10 pixels shorter than a font row, which leaves a gap between lines.
        imageFont.setHeight(fontRow - 10);
        imageFont.drawText(painter, 20, y, QStringLiteral("Poremi CD 2026! abcxyz?"));
        y += fontRow;
    }
    for (const TShadeInfo& genre : marks) {
        const QDir folder(native(genre.folder));
        for (int i = 0; i < genre.files.size(); ++i)
            painter.drawImage(QRect(20 + i * markCell, y, markCell - 6, markCell - 6), load(folder.filePath(genre.files[i].thumbnail)));
        y += markCell;
    }
    y += 20;
    for (int i = 0; i < rules.size(); ++i) {
        // The key colour shows the sheet, as on a label.
        QImage tile = load(rules[i]).convertToFormat(QImage::Format_ARGB32);
        for (int ty = 0; ty < tile.height(); ++ty)
            for (int tx = 0; tx < tile.width(); ++tx)
                if (tile.pixel(tx, ty) == DecoGlyphSource::kKeyColor) tile.setPixel(tx, ty, 0);
        // Each tile is drawn five times at 5/4 size, so a 90-pixel tile becomes 112 pixels. Even
        // indices go in the left column at x 20 and odd indices in the right column at x 710.
        for (int repeat = 0; repeat < 5; ++repeat)
            painter.drawImage(QPoint(20 + i % 2 * 690 + repeat * tile.width() * 5 / 4, y + i / 2 * ruleRow),
                              tile.scaled(tile.width() * 5 / 4, tile.height() * 5 / 4));
    }
    // The painter is ended so that all drawing reaches the sheet before it is saved.
    painter.end();
    QDir().mkpath(test::outputFolder());
    EXPECT_TRUE(sheet.save(test::outputFolder() + QStringLiteral("/shipped_decorations.png")));
}

// The decorated-string dialog is filled with sample text and the third picture font, then shown.
// The test waits until the window is exposed so that the grab shows it as drawn on screen.
TEST_F(ShippedDecorations, DecoratedStringDialogUnderX) {
    TLODecoString string;
    TfrmDecoStringProperty dialog(true);
    dialog.load(string);
    dialog.findChild<QLineEdit*>(QStringLiteral("edtText"))->setText(QStringLiteral("Happy Birthday!"));
    auto* fonts = dialog.findChild<QListWidget*>(QStringLiteral("lstFonts"));
    ASSERT_GE(fonts->count(), 8);
    fonts->setCurrentRow(2);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("飾り文字の追加"));
    QDir().mkpath(test::outputFolder());
    EXPECT_TRUE(dialog.grab().save(test::outputFolder() + QStringLiteral("/deco_string_dialog_shipped.png")));
}

}  // namespace
}  // namespace poremi
