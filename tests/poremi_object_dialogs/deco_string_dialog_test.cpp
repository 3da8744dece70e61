// The decorated-string dialog: its refusals, the font list from the glyph source, a new
// string's natural size, and the designer that looks for the fonts before giving up.

#include "document/model/action_history.h"
#include "objects/deco_string.h"
#include "objects/dialogs/deco_string_dialog.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// Fonts 1 and 3, each of 64 glyphs 30 × 60 pixels.
QString writeFonts() {
    // Makes a fresh folder with subfolders 1 and 3. Each holds kGlyphsPerFont PNGs named by a
    // two-digit index, filled with a hue of g × 5 so the glyphs differ. The font numbers {1, 3}
    // later read from the source match these folder names.
    const QString folder = test::freshFolder(QStringLiteral("deco_dialog_fonts"));
    for (int font : {1, 3}) {
        QDir().mkpath(folder + QStringLiteral("/%1").arg(font));
        for (int g = 0; g < DecoGlyphSource::kGlyphsPerFont; ++g) {
            QImage glyph(30, 60, QImage::Format_RGB32);
            glyph.fill(QColor::fromHsv(g * 5, 200, 200));
            // The index is padded to two digits, so glyph 7 is saved as 07.png.
            glyph.save(folder + QStringLiteral("/%1/%2.png").arg(font).arg(g, 2, 10, QLatin1Char('0')));
        }
    }
    return folder;
}

// Before each test, a glyph source over freshly written fonts is installed; after it, the source
// is removed. installDecoGlyphs sets what the dialog and the editor later read.
class DecoStringDialog : public ::testing::Test {
protected:
    void SetUp() override { installDecoGlyphs(std::make_shared<DecoGlyphSource>(writeFonts())); }
    void TearDown() override { installDecoGlyphs(nullptr); }
    test::ScriptedUserInterface ui;
};

// Each refused text makes the dialog's accept() show its message through the scripted user
// interface and leaves result() other than Accepted. The hyphen in "CD-R" and the full-width
// letters are refused. Spaces, digits and '!' in the last text pass.
TEST_F(DecoStringDialog, OkRefusesEmptyTextAndCharactersWithoutGlyphs) {
    TfrmDecoStringProperty dialog(true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("飾り文字の追加"));
    auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("edtText"));
    const struct {
        QString text;
        QString message;
    } cases[] = {{QString(), QStringLiteral("文字列が入力されていません")},
                 {QStringLiteral("CD-R"), QStringLiteral("飾り文字には「A～Z、a～z、0～9、?、!」しか使えません")},
                 {QStringLiteral("ＡＢ"), QStringLiteral("飾り文字には「A～Z、a～z、0～9、?、!」しか使えません")}};
    for (const auto& c : cases) {
        text->setText(c.text);
        dialog.accept();
        EXPECT_EQ(ui.texts().last(), c.message) << c.text.toStdString();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    text->setText(QStringLiteral("Best Hits 2026!"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// After load and store on a new string, list row 1 gives font number 3, the second radio button
// gives alignment 1, and the rect takes the natural size of the text.
TEST_F(DecoStringDialog, ANewStringTakesTheChosenFontAlignmentAndItsNaturalSize) {
    TLODecoString string;
    TfrmDecoStringProperty dialog(true);
    dialog.load(string);
    auto* fonts = dialog.findChild<QListWidget*>(QStringLiteral("lstFonts"));
    ASSERT_EQ(fonts->count(), 2);
    EXPECT_EQ(fonts->item(1)->text(), QStringLiteral("3"));
    EXPECT_FALSE(fonts->item(1)->icon().isNull()) << "each font shows a sample";
    fonts->setCurrentRow(1);
    dialog.findChild<QLineEdit*>(QStringLiteral("edtText"))->setText(QStringLiteral("AB C"));
    dialog.findChildren<QRadioButton*>().at(1)->setChecked(true);
    dialog.store(string);
    EXPECT_EQ(string.fontNo(), 3);
    EXPECT_EQ(string.align(), 1);
    // Three glyphs 50 wide at a height of 100 and a space of 33.
    EXPECT_EQ(string.rect(), (TRect{0, 0, 183, 100}));
}

// With no glyphs installed, edit calls the lookup once with the folder path and name. An empty
// answer makes edit handled but cancelled. Once the lookup answers with the fonts folder, the next
// edit installs that source and opens the dialog on both fonts. Each edit asks the lookup once.
TEST_F(DecoStringDialog, WithoutFontsTheEditorLooksForThemOnceThenCancels) {
    installDecoGlyphs(nullptr);
    QStringList asked;
    QString found;
    TDODecoStringEditor editor([&](const QString& path, const QString& name) {
        asked << path + QLatin1Char('|') + name;
        // found starts empty, so the first lookup finds nothing.
        return found;
    });
    TLODecoString string;
    TActionList history;
    bool cancelled = false;
    EXPECT_TRUE(editor.edit(string, history, cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Data\\Font|飾り文字データ")});
    // Found now: the glyphs are installed and the dialog opens on them.
    found = writeFonts();
    int offered = -1;
    // Reads the font count from the open dialog, then rejects the dialog so edit can return.
    QTimer::singleShot(0, [&offered] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        offered = dialog->findChild<QListWidget*>(QStringLiteral("lstFonts"))->count();
        dialog->reject();
    });
    EXPECT_TRUE(editor.edit(string, history, cancelled));
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(asked.size(), 2);
    // The installed source now holds the fonts written to the folder the lookup returned.
    EXPECT_EQ(decoGlyphs().fontNumbers(), (QList<int>{1, 3}));
}

}  // namespace
}  // namespace poremi
