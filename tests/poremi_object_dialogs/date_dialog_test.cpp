// The date dialog through its designer: the moment, refresh and format it writes with the
// text pages as one step, its caption and pages, and pictures of every page.

#include "base/datetime.h"
#include "document/model/editor_context.h"
#include "document/model/document_model_classes.h"
#include "document/model/object_site.h"
#include "objects/dialogs/date_property_dialog.h"
#include "objects/dialogs/date_editor.h"
#include "objects/object_classes.h"
#include "objects/date_object.h"
#include "render/text/text_classes.h"
#include "tests/poremi_object_dialogs/dialog_test_support.h"
#include "tests/poremi_object_dialogs/text_dialog_support.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <gtest/gtest.h>
#include <functional>

namespace poremi {
namespace {

using test::child;
using test::dateTimeAt;

// No preset file: the dialog offers no patterns.
const QString kNoPresets = QStringLiteral("/nonexistent/presets.cdd");



// Each test gets its own fixture, with a cleared history and a date object on the site. The object
// has a known format, the moment 2024-03-05 14:07 and a 400 × 100 rect, so texts and undo counts
// start from the same known values every time.
class DateDialog : public ::testing::Test {
protected:
    // Installs the dialog fonts and registers the text, document model and object classes once,
    // before any test in the suite builds an object or a dialog.
    static void SetUpTestSuite() {
        test::useTextDialogFonts();
        registerTextClasses();
        registerDocumentModelClasses();
        registerObjectClasses();
    }
    void SetUp() override {
        // The history is cleared first so that each test's count() checks see only the steps that
        // test made.
        context.history().clear();
        // The date is created on the site and added to it, so the editor's changes to it can be
        // recorded in the context's history.
        date = new TLODate(&site);
        // The quoted separators give "2024/3/5" for the loaded moment. The untouched-dialog and
        // undo checks compare against that text.
        date->setFormat(QStringLiteral("yyyy\"/\"m\"/\"d"));
        date->setDate(dateTimeAt(2024, 3, 5, 14, 7));
        date->setRect(TRect{0, 0, 400, 100});
        site.addDrawObject(*date);
    }

    // Runs the date editor on the object. A zero-delay single-shot timer fires inside the modal
    // dialog's event loop, finds the active DatePropertyDialog and hands it to interact. Returns
    // true unless the editor reported cancelled. It also expects that the editor handled the
    // object and that the dialog really appeared.
    bool edit(TDrawObject& object, const std::function<void(DatePropertyDialog&)>& interact) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<DatePropertyDialog*>(QApplication::activeModalWidget());
            // If no DatePropertyDialog is modal, shown stays false, and the expectation after the
            // edit call reports it.
            if (!dialog) return;
            shown = true;
            interact(*dialog);
            // A dialog that interact left open is rejected, so the blocking edit call can return.
            if (dialog->isVisible()) dialog->reject();
        });
        bool cancelled = false;
        // kNoPresets names a file that does not exist, so the dialog opens with no distortion
        // patterns to offer.
        const bool handled = DateEditor(kNoPresets).edit(object, context.history(), cancelled);
        EXPECT_TRUE(handled);
        EXPECT_TRUE(shown);
        return !cancelled;
    }
    // Clicks Ok in the button box as a user would, so the dialog's own acceptance checks run.
    static void pressOk(QDialog& d) { d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

    EditorContext context;
    test::ScriptedUserInterface ui;
    ObjectSite site;
    TLODate* date = nullptr;
};

TEST_F(DateDialog, okWritesFormatMomentRefreshAndTextPagesAsOneStep) {
    EXPECT_TRUE(edit(*date, [&](DatePropertyDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("日付オブジェクトの設定"));
        // Row 29 is the thirtieth offered format. Its sample for 2024-03-05 is "Mar 5,2024", and
        // that sample becomes the object's text.
        child<QListWidget>(d, "lstFormat").setCurrentRow(29);   // format 30
        // Only the hour changes: 14:07 becomes 09:07 on the same day.
        child<QSpinBox>(d, "spnHour").setValue(9);
        child<QRadioButton>(d, "rdoUpdate3").click();
        child<QCheckBox>(d, "chkItalic").setChecked(true);
        pressOk(d);
    }));
    EXPECT_EQ(date->format(), QStringLiteral("$(ShortMonthA) d\",\"yyyy"));
    EXPECT_EQ(date->text(), QStringList{QStringLiteral("Mar 5,2024")});
    EXPECT_DOUBLE_EQ(date->date(), dateTimeAt(2024, 3, 5, 9, 7));
    EXPECT_EQ(date->updateFlag(), dufSave);
    EXPECT_TRUE(date->font().italic());
    // A single step shows that the date page and the text pages were written together, not
    // recorded one by one.
    ASSERT_EQ(context.history().count(), 1);
    EXPECT_EQ(context.history().undoCaption(), QStringLiteral("設定変更"));
    // One undo brings back the loaded text, refresh flag and font all at once.
    context.history().undo();
    EXPECT_EQ(date->text(), QStringList{QStringLiteral("2024/3/5")});
    EXPECT_EQ(date->updateFlag(), dufNo);
    EXPECT_FALSE(date->font().italic());
}

TEST_F(DateDialog, anUntouchedDialogChangesNothing) {
    EXPECT_TRUE(edit(*date, [&](DatePropertyDialog& d) { pressOk(d); }));
    EXPECT_EQ(context.history().count(), 0);
    EXPECT_EQ(date->text(), QStringList{QStringLiteral("2024/3/5")});
}

// Ok is refused while distortion is on without a pattern. The dialog stays open, switches to the
// distortion page and asks one question through the scripted user interface. The test then rejects
// it, so edit returns false.
TEST_F(DateDialog, distortionWithoutAPatternIsRefusedOnItsPage) {
    EXPECT_FALSE(edit(*date, [&](DatePropertyDialog& d) {
        child<QRadioButton>(d, "rbDistortionOn").click();
        pressOk(d);
        EXPECT_TRUE(d.isVisible());
        auto& tabs = child<QTabWidget>(d, "tabs");
        EXPECT_EQ(tabs.tabText(tabs.currentIndex()), QStringLiteral("変形"));
        d.reject();
    }));
    ASSERT_EQ(ui.questions().size(), 1);
    EXPECT_EQ(ui.questions().last().text, QStringLiteral("変形パターンが指定されていません"));
}

// Given a plain text object, the date editor returns false and opens no dialog.
TEST_F(DateDialog, textsAndOtherObjectsAreLeftToOtherDesigners) {
    TLOText text;
    bool cancelled = false;
    EXPECT_FALSE(DateEditor(kNoPresets).edit(text, context.history(), cancelled));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Has no fixture, so it installs the fonts and text classes itself. It loads a date into a dialog
// that uses the test preset file, then saves one PNG per tab, numbered from 1. A width above 300
// shows that the grab was not empty.
TEST(DateDialogPicture, eachPageIsLeftForAPersonToLookAt) {
    test::useTextDialogFonts();
    registerTextClasses();
    TLODate date;
    date.setFormat(QStringLiteral("ggge\"年\"m\"月\"d\"日\""));
    date.setDate(dateTimeAt(2024, 3, 5, 14, 7));
    DatePropertyDialog dialog(false, test::textDialogPresetFile());
    dialog.load(date);
    dialog.show();
    auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("tabs"));
    QDir().mkpath(test::outputFolder());
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        // Lets the newly current tab lay itself out and paint before it is grabbed.
        QApplication::processEvents();
        const QImage shot = dialog.grab().toImage();
        EXPECT_GT(shot.width(), 300);
        EXPECT_TRUE(shot.save(test::outputFolder() + QStringLiteral("/date_dialog_page%1.png").arg(page + 1)));
    }
    dialog.reject();
}

}  // namespace
}  // namespace poremi
