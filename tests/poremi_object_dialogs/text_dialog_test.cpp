// The text dialog through its designer: what OK writes and records as one step, the stored
// values it keeps when their controls were left alone, what it refuses, the distortion
// presets, the fill and position panels, captions and pages, and pictures of every page.

#include "document/model/editor_context.h"
#include "document/model/document_model_classes.h"
#include "document/model/object_site.h"
#include "music/bulkedit/dialogs/edit_input_list_dialog.h"
#include "music/bulkedit/dialogs/input_list_grid.h"
#include "objects/dialogs/text_editor.h"
#include "objects/dialogs/fill_color_panel.h"
#include "objects/dialogs/shape_length_box.h"
#include "objects/dialogs/text_music_imports.h"
#include "objects/dialogs/text_property_dialog.h"
#include "objects/object_classes.h"
#include "objects/date_object.h"
#include "objects/text_object.h"
#include "objects/wizard_text.h"
#include "render/distortion/cdd_file.h"
#include "render/raster/raster_classes.h"
#include "render/text/text_classes.h"
#include "tests/poremi_object_dialogs/dialog_test_support.h"
#include "tests/poremi_object_dialogs/text_dialog_support.h"
#include "tests/support/modal_answer.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_environment.h"
#include "widgets/color_grid.h"

#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <gtest/gtest.h>
#include <functional>

namespace poremi {
namespace {

using test::child;

// The exact messages expected when OK is refused for empty text and for a distortion without a
// pattern; okIsRefusedOnThePageConcerned compares them with the last question the scripted
// interface recorded.
const QString kNoText = QStringLiteral("文字が入力されていません");
const QString kNoPattern = QStringLiteral("変形パターンが指定されていません");

// Every test opens the designer on the same preset file, which the support code builds once per
// run.
const QString& presetFile() { return test::textDialogPresetFile(); }


// Caption of the page now shown, so tests can check which page a dialog opened on or returned to.
QString tabCaption(QDialog& d) {
    auto* tabs = d.findChild<QTabWidget*>(QStringLiteral("tabs"));
    return tabs->tabText(tabs->currentIndex());
}

// Switches to the page with this caption; with no match the current page stays as it was.
void showTab(QDialog& d, const QString& caption) {
    auto* tabs = d.findChild<QTabWidget*>(QStringLiteral("tabs"));
    for (int k = 0; k < tabs->count(); ++k)
        if (tabs->tabText(k) == caption) tabs->setCurrentIndex(k);
}

// Clicks the real OK button instead of calling accept, so the dialog's own OK handling runs,
// including its refusals.
void pressOk(QDialog& d) { d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

class TextDialog : public ::testing::Test {
protected:
    // Runs once for the suite, before any dialog or object is made: fonts are pinned first, then
    // the raster, text, document model and object classes are registered.
    static void SetUpTestSuite() {
        test::useTextDialogFonts();
        registerRasterClasses();
        registerTextClasses();
        registerDocumentModelClasses();
        registerObjectClasses();
    }
    // Each test, and each table case through an explicit call, starts with an empty undo history
    // and a new one-line text at 100,200–600,400 on the site, so history counts and rectangle
    // checks start from known values.
    void SetUp() override {
        context.history().clear();
        text = new TLOText(&site);
        text->setText({QStringLiteral("アルバム")});
        text->setRect(TRect{100, 200, 600, 400});
        site.addDrawObject(*text);
    }

    // Opens the dialog through the designer and lets interact work on it while it is modal.
    bool edit(TDrawObject& object, const std::function<void(TfrmTextProperty&)>& interact) {
        // The timer fires from within the dialog's modal loop, so the lambda finds the dialog as
        // the active modal widget; it must be queued before the designer's edit, which blocks
        // until the dialog closes.
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TfrmTextProperty*>(QApplication::activeModalWidget());
            if (!dialog) return;
            shown = true;
            interact(*dialog);
            // A dialog that interact left open is rejected so the modal loop ends; edit then
            // reports a cancel.
            if (dialog->isVisible()) dialog->reject();
        });
        bool cancelled = false;
        // edit returns whether this designer takes the object at all, and sets cancelled when the
        // dialog closed without an accepted OK.
        const bool handled = TextEditor(presetFile()).edit(object, context.history(), cancelled);
        EXPECT_TRUE(handled);
        // Fails if the timer found no dialog, for example when the designer returned without
        // showing one.
        EXPECT_TRUE(shown);
        return !cancelled;
    }

    // Holds the undo history the designer records into; tests count and undo its steps.
    EditorContext context;
    // Records the questions the dialog puts to the user; tests read their count and text.
    test::ScriptedUserInterface ui;
    ObjectSite site;
    TLOText* text = nullptr;
};

TEST_F(TextDialog, okWritesEachControlAsOneUndoableStep) {
    struct Case {
        const char* what;
        std::function<void(QDialog&)> interact;
        std::function<bool(const TLOText&)> written;
    };
    // Each case sets one group of controls, checks the value OK wrote, and checks that a single
    // undo takes it back. For vertical text the rectangle turns about its centre: 500 × 200 at
    // 100,200, centred on 350,300, becomes 200 × 500 from 250,50 to 450,550. The two spacing cases
    // also check that the other spacing stays 0.
    const Case cases[] = {
        {"lines", [](QDialog& d) { child<QPlainTextEdit>(d, "memText").setPlainText(QStringLiteral("一\n二")); },
         [](const TLOText& t) { return t.text() == QStringList{QStringLiteral("一"), QStringLiteral("二")}; }},
        {"size", [](QDialog& d) { child<QComboBox>(d, "cmbFontSize").setCurrentText(QStringLiteral("36")); },
         [](const TLOText& t) { return t.font().size() == 36; }},
        {"bold and strikeout",
         [](QDialog& d) {
             // Both flags end in one style value, so the case checks that they are combined rather
             // than one replacing the other.
             child<QCheckBox>(d, "chkBold").setChecked(true);
             child<QCheckBox>(d, "chkStrikeOut").setChecked(true);
         },
         [](const TLOText& t) { return t.font().style() == (fsBold | fsStrikeOut); }},
        {"justify", [](QDialog& d) { child<QComboBox>(d, "cmbAlign").setCurrentIndex(3); },
         [](const TLOText& t) { return t.align() == 3; }},
        {"closest characters", [](QDialog& d) { child<QComboBox>(d, "cmbCharSpacing").setCurrentIndex(0); },
         [](const TLOText& t) { return t.charSpacing() == -4 && t.lineSpacing() == 0; }},
        {"widest lines", [](QDialog& d) { child<QComboBox>(d, "cmbLineSpacing").setCurrentIndex(4); },
         [](const TLOText& t) { return t.lineSpacing() == 20 && t.charSpacing() == 0; }},
        {"vertical turns the rectangle", [](QDialog& d) { child<QCheckBox>(d, "chkVertical").setChecked(true); },
         [](const TLOText& t) { return t.vertical() && t.rect() == TRect{250, 50, 450, 550}; }},
        {"conversions",
         [](QDialog& d) {
             child<QCheckBox>(d, "chkHanToZen").setChecked(true);
             // The number-to-kanji conversion is left off and must stay off while the other two
             // are written.
             child<QCheckBox>(d, "chkMinusExc").setChecked(true);
         },
         [](const TLOText& t) { return t.hanToZen() && !t.numToKnj() && t.minusExc(); }},
        {"upper left shadow",
         [](QDialog& d) {
             child<QRadioButton>(d, "rbShadowOn").click();
             // The stored value does not follow the button's name: rbShadow7 gives 1, while
             // switching shadow on without choosing a position gives 8, as the next case checks.
             child<QRadioButton>(d, "rbShadow7").click();
         },
         [](const TLOText& t) { return t.shadow() == 1; }},
        {"shadow switched on falls to the lower right", [](QDialog& d) { child<QRadioButton>(d, "rbShadowOn").click(); },
         [](const TLOText& t) { return t.shadow() == 8; }},
        {"outline",
         [](QDialog& d) {
             child<QRadioButton>(d, "rbOutlineOn").click();
             // The spin box shows a width with one decimal, stored as tenths: 1.5 is written as
             // 15.
             child<QDoubleSpinBox>(d, "seOutlineWidth").setValue(1.5);
         },
         [](const TLOText& t) { return t.outline() && t.outlineWidth() == 15; }},
        {"red text",
         [](QDialog& d) {
             // The colour grid sits inside the textFill panel on the 文字色 page, so the page is
             // shown first and the grid is looked up within that panel, not anywhere in the
             // dialog.
             showTab(d, QStringLiteral("文字色"));
             auto& grid = child<TColGrid>(child<QWidget>(d, "textFill"), "colorGrid");
             // A real mouse click at the centre of cell 1 goes through the grid's own click
             // handling rather than setting a colour directly.
             QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect(1).center());
         },
         [](const TLOText& t) { return t.textColor().color() == 0x0000FF; }},
        {"place, angle, lock and not printing",
         [](QDialog& d) {
             // Setting left keeps the width, so the right edge becomes -125 + 500 = 375; setting
             // the height to 300 on a top of 200 puts the bottom at 500.
             child<ShapeLengthBox>(d, "seLeft").setValue(-125);
             child<ShapeLengthBox>(d, "seHeight").setValue(300);
             // An angle of -90 is stored as 270.
             child<QSpinBox>(d, "seAngle").setValue(-90);
             // Locking is stored as the object not being movable.
             child<QCheckBox>(d, "chkLock").setChecked(true);
             child<QCheckBox>(d, "chkDontPrint").setChecked(true);
         },
         [](const TLOText& t) {
             return t.rect() == TRect{-125, 200, 375, 500} && t.angle() == 270 && !t.movable() && t.dontPrint();
         }},
    };
    for (const Case& c : cases) {
        // Starts each case on a new text object and an empty history, so the one-step count below
        // concerns that case alone.
        SetUp();
        // The lines before editing, joined with '|', to check after undo that the text itself came
        // back, even in cases that did not touch it.
        const QByteArray before = text->text().join(u'|').toUtf8();
        EXPECT_TRUE(edit(*text, [&](TfrmTextProperty& d) {
            c.interact(d);
            pressOk(d);
        })) << c.what;
        EXPECT_TRUE(c.written(*text)) << c.what;
        // ASSERT stops the test when a case records more or fewer steps, since a single undo would
        // then not restore the text.
        ASSERT_EQ(context.history().count(), 1) << c.what;
        // Every change made through the dialog is recorded under the same caption 設定変更.
        EXPECT_EQ(context.history().undoCaption(), QStringLiteral("設定変更"));
        context.history().undo();
        EXPECT_FALSE(c.written(*text)) << c.what << " survived its undo";
        EXPECT_EQ(text->text().join(u'|').toUtf8(), before);
    }
    // No case may cause a question to the user.
    EXPECT_TRUE(ui.questions().isEmpty());
}

TEST_F(TextDialog, storedValuesTheControlsCannotShowSurviveAnUntouchedDialog) {
    // These values are ones the controls cannot show; a character spacing of 5, for instance, is
    // shown as 普通, yet OK must leave every one of them as stored.
    text->setCharSpacing(5);
    text->setLineSpacing(-7);
    text->setShadowOffsetX(10);
    text->setShadowOffsetY(0);
    text->setOutline(true);
    text->setOutlineWidth(1234);
    text->setFieldNo(3);
    text->setFieldType(ftCreatorEnglish);
    EXPECT_TRUE(edit(*text, [&](TfrmTextProperty& d) {
        EXPECT_EQ(child<QComboBox>(d, "cmbCharSpacing").currentText(), QStringLiteral("普通"));
        pressOk(d);
    }));
    EXPECT_EQ(text->charSpacing(), 5);
    EXPECT_EQ(text->lineSpacing(), -7);
    EXPECT_EQ(text->shadowOffsetX(), 10);
    EXPECT_EQ(text->shadowOffsetY(), 0);
    EXPECT_EQ(text->outlineWidth(), 1234);
    EXPECT_EQ(text->fieldNo(), 3);
    EXPECT_EQ(text->fieldType(), ftCreatorEnglish);
    // An OK that changes nothing records no undo step.
    EXPECT_EQ(context.history().count(), 0);

    // A changed step writes only its own spacing.
    EXPECT_TRUE(edit(*text, [&](TfrmTextProperty& d) {
        // Entry 3 of the spacing list stands for 10, and only the character spacing is written;
        // the line spacing of -7 stays.
        child<QComboBox>(d, "cmbCharSpacing").setCurrentIndex(3);
        pressOk(d);
    }));
    EXPECT_EQ(text->charSpacing(), 10);
    EXPECT_EQ(text->lineSpacing(), -7);
}

TEST_F(TextDialog, anUntouchedDialogRecordsNothingWhateverTheText) {
    // Opened here so the distortion case can load preset 2 from the same file the dialog lists.
    TCDDFile presets;
    presets.open(presetFile());
    struct Case {
        const char* what;
        std::function<void(TLOText&)> prepare;
    };
    // Each case sets state that the dialog must load into its controls and write back unchanged;
    // any difference in that round trip would show up as a recorded step.
    const Case cases[] = {
        {"auto-sized", [](TLOText& t) { t.setAutoSize(true); }},
        {"vertical and turned",
         [](TLOText& t) {
             t.setVertical(true);
             t.setAngle(30);
         }},
        {"shadow preset and outline",
         [](TLOText& t) {
             t.setShadow(3);
             t.setOutline(true);
             t.setOutlineWidth(20);
         }},
        {"distorted by a preset",
         [&](TLOText& t) {
             TCoonsDistortion preset;
             // Preset 2 is read into preset, so the case needs the file to have a third entry.
             presets.loadPreset(2, preset);
             t.setCoonsDistortion(preset);
             // A ratio of 70 must also survive untouched.
             t.setDistortionRatio(70);
         }},
        {"styled", [](TLOText& t) {
             TPointBasedFont font = t.font();
             font.setStyle(fsItalic | fsUnderline);
             font.setSize(13);
             t.setFont(font);
             t.setAlign(2);
             t.setNumToKnj(true);
             t.setDontPrint(true);
             t.setMovable(false);
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.prepare(*text);
        EXPECT_TRUE(edit(*text, [&](TfrmTextProperty& d) { pressOk(d); })) << c.what;
        EXPECT_EQ(context.history().count(), 0) << c.what;
    }
}

TEST_F(TextDialog, changedLinesUnbindAFieldAndABoundTextMayBeEmpty) {
    // An empty text bound to field 2: OK must be accepted without the empty-text refusal, so the
    // field number stays and no question is asked.
    text->setText({});
    text->setFieldNo(2);
    EXPECT_TRUE(edit(*text, [&](TfrmTextProperty& d) { pressOk(d); }));
    EXPECT_EQ(text->fieldNo(), 2);
    EXPECT_TRUE(ui.questions().isEmpty());
    EXPECT_TRUE(edit(*text, [&](TfrmTextProperty& d) {
        // Typing lines by hand replaces the binding: the field number falls to 0 and the typed
        // line is stored.
        child<QPlainTextEdit>(d, "memText").setPlainText(QStringLiteral("手入力"));
        pressOk(d);
    }));
    EXPECT_EQ(text->fieldNo(), 0);
    EXPECT_EQ(text->text(), QStringList{QStringLiteral("手入力")});
}

TEST_F(TextDialog, bulkEditWorksOnTheLinesNumberedFromOne) {
    // Three lines, so the list shows them named 1 to 3.
    text->setText({QStringLiteral("一曲目"), QStringLiteral("二曲目"), QStringLiteral("三曲目")});
    EXPECT_TRUE(edit(*text, [&](TfrmTextProperty& d) {
        auto& bulk = child<QPushButton>(d, "btnBulkEdit");
        EXPECT_TRUE(bulk.isEnabled());
        // whenShown runs its handler when the next list dialog opens, which happens inside the
        // click below; accepting the list writes its values back into the lines box.
        test::whenShown<TfrmEditInputList>([](TfrmEditInputList& list) {
            EXPECT_EQ(list.names(), QStringList({"1", "2", "3"}));
            EXPECT_EQ(list.values(), QStringList({"一曲目", "二曲目", "三曲目"}));
            // The editor opens on the grid's current cell, here the first line, so 序曲 replaces 一曲目
            // and the other two lines stay.
            list.grid().openEditor();
            list.grid().editor()->setText(QStringLiteral("序曲"));
            list.accept();
        });
        bulk.click();
        EXPECT_EQ(child<QPlainTextEdit>(d, "memText").toPlainText(), QStringLiteral("序曲\n二曲目\n三曲目"));
        pressOk(d);
    }));
    EXPECT_EQ(text->text(), QStringList({"序曲", "二曲目", "三曲目"}));
    // In the second round the list is rejected, so its change is dropped, and emptying the lines
    // disables the bulk button; OK is never pressed, so the helper rejects the dialog and edit
    // returns false.
    EXPECT_FALSE(edit(*text, [&](TfrmTextProperty& d) {
        test::whenShown<TfrmEditInputList>([](TfrmEditInputList& list) {
            list.grid().openEditor();
            list.grid().editor()->setText(QStringLiteral("消える"));
            list.reject();
        });
        child<QPushButton>(d, "btnBulkEdit").click();
        EXPECT_EQ(child<QPlainTextEdit>(d, "memText").toPlainText(), QStringLiteral("序曲\n二曲目\n三曲目"));
        child<QPlainTextEdit>(d, "memText").clear();
        // Bulk editing follows the text: with no lines there is nothing to edit.
        EXPECT_FALSE(child<QPushButton>(d, "btnBulkEdit").isEnabled());
    })) << "left open, the dialog is cancelled";
}

TEST_F(TextDialog, aWizardTextShowsAndKeepsItsInputSettingsAndAPlainTextHasNone) {
    EXPECT_TRUE(edit(*text, [&](TfrmTextProperty& d) {
        // A plain text has no wizard input settings, so the group is hidden.
        EXPECT_TRUE(child<QGroupBox>(d, "WizardGroup").isHidden());
        pressOk(d);
    }));
    // A wizard text is added to the same site with its input off and its caption set before the
    // dialog opens, so the dialog must show both as stored.
    auto* wizard = new TLOWizardText(&site);
    wizard->setText({QStringLiteral("題")});
    wizard->setRect(TRect{100, 500, 600, 700});
    wizard->setWizInputCaption(QStringLiteral("タイトル"));
    site.addDrawObject(*wizard);
    EXPECT_TRUE(edit(*wizard, [&](TfrmTextProperty& d) {
        EXPECT_FALSE(child<QGroupBox>(d, "WizardGroup").isHidden());
        EXPECT_EQ(child<QCheckBox>(d, "chkWizInputEnable").text(), QStringLiteral("ユーザー入力項目"));
        EXPECT_FALSE(child<QCheckBox>(d, "chkWizInputEnable").isChecked());
        EXPECT_EQ(child<QLineEdit>(d, "edtWizInputCaption").text(), QStringLiteral("タイトル"));
        child<QCheckBox>(d, "chkWizInputEnable").setChecked(true);
        child<QLineEdit>(d, "edtWizInputCaption").setText(QStringLiteral("曲名1～3"));
        pressOk(d);
    }));
    EXPECT_TRUE(wizard->wizInputEnable());
    EXPECT_EQ(wizard->wizInputCaption(), QStringLiteral("曲名1～3"));
    // The wizard settings go through the same undo step as the other properties: one undo brings
    // back both the switch and the caption.
    ASSERT_TRUE(context.history().canUndo());
    context.history().undo();
    EXPECT_FALSE(wizard->wizInputEnable());
    EXPECT_EQ(wizard->wizInputCaption(), QStringLiteral("タイトル"));
}

TEST_F(TextDialog, returnStartsALineAndCtrlReturnConfirms) {
    const bool confirmed = edit(*text, [](TfrmTextProperty& d) {
        auto& box = child<QPlainTextEdit>(d, "memText");
        box.setFocus();
        // The cursor goes to the end so that Return adds a new line after アルバム instead of
        // splitting it.
        box.moveCursor(QTextCursor::End);
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(&box, QStringLiteral("B"));
        EXPECT_TRUE(d.isVisible());
        // Ctrl+Return confirms as OK would, so the dialog closes inside the handler and edit
        // returns true.
        QTest::keyClick(&box, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(confirmed);
    // The lines box held アルバム and a typed B on a new line, stored as two lines.
    EXPECT_EQ(text->text(), (QStringList{QStringLiteral("アルバム"), QStringLiteral("B")}));
}

TEST_F(TextDialog, okIsRefusedOnThePageConcerned) {
    struct Case {
        const char* what;
        std::function<void(QDialog&)> interact;
        QString message;
        QString page;
    };
    // Each case makes OK fail after switching to a different page, so the check can see OK bring
    // the page concerned back into view along with its message.
    const Case cases[] = {
        {"empty lines",
         [](QDialog& d) {
             child<QPlainTextEdit>(d, "memText").clear();
             showTab(d, QStringLiteral("影"));
         },
         kNoText, QStringLiteral("文字")},
        {"distortion without a pattern",
         [](QDialog& d) {
             child<QRadioButton>(d, "rbDistortionOn").click();
             showTab(d, QStringLiteral("位置"));
         },
         kNoPattern, QStringLiteral("変形")},
    };
    for (const Case& c : cases) {
        // Questions asked so far, since the cases share the scripted interface: each case must add
        // exactly one.
        const qsizetype asked = ui.questions().size();
        EXPECT_FALSE(edit(*text, [&](TfrmTextProperty& d) {
            c.interact(d);
            pressOk(d);
            EXPECT_TRUE(d.isVisible()) << c.what;
            EXPECT_EQ(tabCaption(d), c.page) << c.what;
            // After the refusal the dialog is still open; rejecting it ends the edit as a cancel.
            d.reject();
        }));
        ASSERT_EQ(ui.questions().size(), asked + 1) << c.what;
        EXPECT_EQ(ui.questions().last().text, c.message);
    }
    // Neither refusal wrote anything or recorded a step.
    EXPECT_EQ(text->text(), QStringList{QStringLiteral("アルバム")});
    EXPECT_EQ(context.history().count(), 0);
}

TEST_F(TextDialog, aChosenPresetIsStoredWithItsAmountAndOffClearsIt) {
    TCDDFile presets;
    presets.open(presetFile());
    // At least four presets, so row 3 exists.
    ASSERT_GT(presets.count(), 3);
    EXPECT_TRUE(edit(*text, [&](TfrmTextProperty& d) {
        auto& ratio = child<QSlider>(d, "tbRatio");
        child<QRadioButton>(d, "rbDistortionOn").click();
        // The amount slider stays hidden until a pattern is chosen.
        EXPECT_TRUE(ratio.isHidden());
        child<QListWidget>(d, "lstPatterns").setCurrentRow(3);
        EXPECT_FALSE(ratio.isHidden());
        ratio.setValue(40);
        pressOk(d);
    }));
    // findPreset matches the stored distortion against the file, proving that preset 3 itself was
    // stored, together with the amount of 40.
    EXPECT_EQ(presets.findPreset(text->coonsDistortion()), 3);
    EXPECT_EQ(text->distortionRatio(), 40);

    // Reopened, the preset is shown chosen and an untouched OK keeps it.
    EXPECT_TRUE(edit(*text, [&](TfrmTextProperty& d) {
        // Reopened, the dialog finds the stored distortion in the list and selects its row.
        EXPECT_EQ(child<QListWidget>(d, "lstPatterns").currentRow(), 3);
        EXPECT_TRUE(child<QRadioButton>(d, "rbDistortionOn").isChecked());
        pressOk(d);
    }));
    EXPECT_EQ(presets.findPreset(text->coonsDistortion()), 3);

    EXPECT_TRUE(edit(*text, [&](TfrmTextProperty& d) {
        child<QRadioButton>(d, "rbDistortionOff").click();
        pressOk(d);
    }));
    // Switching distortion off stores the identity distortion, which drops the preset.
    EXPECT_TRUE(text->coonsDistortion().isIdentity());
}

TEST_F(TextDialog, aDistortionNoPresetNamesIsKept) {
    // A distortion of its own, with three points on the top side and two on the bottom, that
    // matches none of the presets.
    TCoonsDistortion own;
    own.setSideCount(dsTop, 3);
    own.setSideCount(dsBottom, 2);
    own.setPoint(dsTop, 0, {0, 0});
    own.setPoint(dsTop, 1, {0.5, -0.3});
    own.setPoint(dsTop, 2, {1, 0});
    own.setPoint(dsBottom, 0, {0, 1});
    own.setPoint(dsBottom, 1, {1, 1});
    text->setCoonsDistortion(own);
    // No list row can be selected for it, yet an untouched OK keeps it and does not refuse with
    // the no-pattern message.
    EXPECT_TRUE(edit(*text, [&](TfrmTextProperty& d) { pressOk(d); }));
    EXPECT_EQ(text->coonsDistortion().identifier(), own.identifier());
    EXPECT_EQ(text->coonsDistortion().sideCount(dsTop), 3);
    EXPECT_TRUE(ui.questions().isEmpty());
}

TEST_F(TextDialog, gradientStopsAreAppendedWithTheirPresetColours) {
    EXPECT_TRUE(edit(*text, [&](TfrmTextProperty& d) {
        showTab(d, QStringLiteral("文字色"));
        auto* fill = d.findChild<QWidget*>(QStringLiteral("textFill"));
        child<QRadioButton>(*fill, "rbGradation").click();
        // Raising the colour count to 4 appends stops; the list below pins the colours and the
        // order the panel gives them.
        child<QSpinBox>(*fill, "seColorCount").setValue(4);
        pressOk(d);
    }));
    EXPECT_EQ(text->textColor().kind(), TColorSpecKind::cskGradation);
    EXPECT_EQ(text->textColor().gradColors().colors(), (QList<TColor>{0xFFFFFF, 0x000000, 0x0000FF, 0x00FFFF}));
}

TEST_F(TextDialog, aFillThatIsNoLongerAPictureKeepsNoHiddenPicture) {
    const QString file = test::freshFolder(QStringLiteral("text_dialog_fill")) + QStringLiteral("/tile.png");
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(Qt::green);
    ASSERT_TRUE(tile.save(file));
    TColorSpec pictureFill;
    // The fill holds a picture loaded from a 4 × 4 tile and is marked as a bitmap fill.
    pictureFill.imageData().picture().loadFromFile(file);
    pictureFill.setKind(TColorSpecKind::cskBitmap);
    text->setTextColor(pictureFill);
    ASSERT_EQ(text->textColor().kind(), TColorSpecKind::cskBitmap);
    EXPECT_TRUE(edit(*text, [&](TfrmTextProperty& d) { pressOk(d); }));
    EXPECT_EQ(text->textColor().kind(), TColorSpecKind::cskBitmap);
    // Untouched, the picture fill stays as it was and no step is recorded.
    EXPECT_EQ(context.history().count(), 0);

    EXPECT_TRUE(edit(*text, [&](TfrmTextProperty& d) {
        // Switching the fill to solid must also drop the picture data, not just change the kind.
        child<QRadioButton>(child<QWidget>(d, "textFill"), "rbSolid").click();
        pressOk(d);
    }));
    EXPECT_EQ(text->textColor().kind(), TColorSpecKind::cskSolid);
    EXPECT_TRUE(text->textColor().imageData().isEmpty());
}

TEST_F(TextDialog, aPictureFillIsChosenThroughTheEditorsPictureChoice) {
    const QString file = test::freshFolder(QStringLiteral("text_dialog_picture")) + QStringLiteral("/tile.png");
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(Qt::green);
    ASSERT_TRUE(tile.save(file));
    // A picture chooser that answers with the tile file and records each request it gets.
    auto choice = std::make_shared<test::ScriptedPictureChoice>();
    choice->answerFile(file);
    // Queued before edit, which blocks in the dialog's modal loop; the lambda runs inside that
    // loop.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TfrmTextProperty*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        auto& fill = child<TfrmColorSpec>(*d, "textFill");
        // The panel is switched to bitmap mode first; the picture button then asks the chooser for
        // a file.
        fill.modeButton(TColorSpecKind::cskBitmap)->click();
        fill.pictureButton()->click();
        pressOk(*d);
    });
    bool cancelled = true;
    ASSERT_TRUE(TextEditor(presetFile(), choice).edit(*text, context.history(), cancelled));
    EXPECT_FALSE(cancelled);
    // The chooser was asked once, with the key user.
    EXPECT_EQ(choice->asked, QStringList{QStringLiteral("user")});
    EXPECT_EQ(text->textColor().kind(), TColorSpecKind::cskBitmap);
    // A width of 4 shows that the tile's picture was loaded into the fill.
    EXPECT_EQ(text->textColor().imageData().picture().width(), 4);
}

TEST_F(TextDialog, typedMillimetresKeepOneDecimal) {
    EXPECT_TRUE(edit(*text, [&](TfrmTextProperty& d) {
        showTab(d, QStringLiteral("位置"));
        auto& left = child<ShapeLengthBox>(d, "seLeft");
        left.selectAll();
        // 12.34 typed into the left box is kept to one decimal, 12.3, and stored as 123.
        QTest::keyClicks(&left, QStringLiteral("12.34"));
        pressOk(d);
    }));
    EXPECT_EQ(text->left(), 123);
}

TEST_F(TextDialog, autoSizeFreesTheSizeBoxesAndFitsTheText) {
    EXPECT_TRUE(edit(*text, [&](TfrmTextProperty& d) {
        child<QCheckBox>(d, "chkAutoSize").setChecked(true);
        // Auto-size takes the size from the text, so the width box is disabled while the position
        // stays editable.
        EXPECT_FALSE(child<ShapeLengthBox>(d, "seWidth").isEnabled());
        EXPECT_TRUE(child<ShapeLengthBox>(d, "seLeft").isEnabled());
        pressOk(d);
    }));
    EXPECT_TRUE(text->autoSize());
    // After OK the rectangle is no longer the one from SetUp, because it was fitted to the text.
    EXPECT_NE(text->rect(), (TRect{100, 200, 600, 400}));
}

TEST_F(TextDialog, captionsAndRememberedPages) {
    EXPECT_FALSE(edit(*text, [&](TfrmTextProperty& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("文字の編集・設定"));
        // Leaving the dialog on the 縁取り page and cancelling is enough for the next dialog to open
        // on that page.
        showTab(d, QStringLiteral("縁取り"));
        d.reject();
    }));
    // Each call builds a new TextEditor, so the page is remembered beyond a single editor.
    EXPECT_FALSE(edit(*text, [&](TfrmTextProperty& d) {
        EXPECT_EQ(tabCaption(d), QStringLiteral("縁取り"));
        d.reject();
    }));
    // A text on no site opens as an addition, with its own title and on the 文字 page, whatever page
    // was last remembered.
    TLOText fresh;
    EXPECT_FALSE(edit(fresh, [&](TfrmTextProperty& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("文字の追加"));
        EXPECT_EQ(tabCaption(d), QStringLiteral("文字"));
        d.reject();
    }));
}

TEST_F(TextDialog, datesAndOtherObjectsAreLeftToOtherDesigners) {
    TLODate date;
    bool cancelled = false;
    // A date object is refused by this designer: edit returns false and opens no dialog, so the
    // edit helper, which expects a dialog, is not used.
    EXPECT_FALSE(TextEditor(presetFile()).edit(date, context.history(), cancelled));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(TextDialogPicture, eachPageIsLeftForAPersonToLookAt) {
    test::useTextDialogFonts();
    registerTextClasses();
    TLOText text;
    text.setText({QStringLiteral("ポレミ"), QStringLiteral("Label")});
    text.setShadow(8);
    text.setOutline(true);
    text.setOutlineWidth(5);
    text.setRect(TRect{0, 0, 500, 300});
    // Built directly rather than through the designer, loaded from the text and shown without a
    // modal loop.
    TfrmTextProperty dialog(false, presetFile());
    dialog.load(text);
    dialog.show();
    auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("tabs"));
    QDir().mkpath(test::outputFolder());
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        // Lets the newly chosen page lay out and paint before it is grabbed.
        QApplication::processEvents();
        const QImage shot = dialog.grab().toImage();
        EXPECT_GT(shot.width(), 300);
        // One picture per page in the output folder, numbered from 1.
        EXPECT_TRUE(shot.save(test::outputFolder() + QStringLiteral("/text_dialog_page%1.png").arg(page + 1)));
    }
    dialog.reject();
}

}  // namespace
}  // namespace poremi

namespace poremi {
namespace {

// Answers each music import from a table; a source without an answer imports nothing.
class ScriptedMusicImports final : public TextMusicImports {
public:
    // Records every source asked, in order, then answers from the table; no entry means the import
    // gave nothing, and the dialog keeps its lines.
    std::optional<QStringList> importLines(Source source, QWidget*) override {
        asked.append(source);
        if (!answers.contains(int(source))) return std::nullopt;
        return answers.value(int(source));
    }
    // Keyed by the source's integer value.
    QMap<int, QStringList> answers;
    QList<Source> asked;
};

// Finds the first push button with this caption, or null when none has it.
QPushButton* importButton(QDialog& dialog, const QString& caption) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == caption) return button;
    return nullptr;
}

TEST_F(TextDialog, theMusicImportsReplaceTheLinesAndAnImportOfNothingKeepsThem) {
    auto imports = std::make_shared<ScriptedMusicImports>();
    const QStringList albumLines{QStringLiteral("盤"), QStringLiteral("歌手"), QStringLiteral("1.曲 3:00 歌手 盤")};
    imports->answers[int(TextMusicImports::Source::Album)] = albumLines;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmTextProperty*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        importButton(*dialog, QStringLiteral("アルバム"))->click();
        EXPECT_EQ(child<QPlainTextEdit>(*dialog, "memText").toPlainText(), albumLines.join(u'\n'));
        // The other three sources have no answer, so each click must still ask its import but
        // leave the album lines in place.
        for (const char* caption : {"CDDB", "フォルダ", "CD TEXT"}) importButton(*dialog, QString::fromUtf8(caption))->click();
        EXPECT_EQ(child<QPlainTextEdit>(*dialog, "memText").toPlainText(), albumLines.join(u'\n'));
        pressOk(*dialog);
        // If OK was refused, the dialog is closed so the modal loop ends.
        if (dialog->isVisible()) dialog->reject();
    });
    bool cancelled = true;
    // No picture chooser, and the scripted imports.
    TextEditor(presetFile(), nullptr, imports).edit(*text, context.history(), cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(text->text(), albumLines);
    // Each button asked its own source once, in click order.
    EXPECT_EQ(imports->asked, (QList<TextMusicImports::Source>{TextMusicImports::Source::Album, TextMusicImports::Source::Cddb,
                                                               TextMusicImports::Source::Folder, TextMusicImports::Source::CdText}));
}

// "一括編集" needs no import; it follows the text.
TEST_F(TextDialog, withoutMusicImportsTheirButtonsAreDisabled) {
    // The plain designer has no music imports, so each of the four import buttons is disabled; no
    // OK is pressed, and the helper rejects the dialog afterwards.
    edit(*text, [](TfrmTextProperty& dialog) {
        for (const char* caption : {"フォルダ", "CD TEXT", "アルバム", "CDDB"})
            EXPECT_FALSE(importButton(dialog, QString::fromUtf8(caption))->isEnabled()) << caption;
    });
}

}  // namespace
}  // namespace poremi
