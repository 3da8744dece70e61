// The order of the wizard texts: brought to the front from the last entry to the first, one
// undo step, nothing on Cancel.

#include "arrange_fixture.h"

#include "document/model/action_history.h"
#include "edit/arrange/arrange_wizard_order.h"
#include "music/bulkedit/dialogs/align_input_list_dialog.h"
#include "objects/wizard_text.h"
#include "tests/support/modal_answer.h"

namespace poremi {
namespace {

using testing::ArrangeTest;

class WizardOrder : public ArrangeTest {
protected:
    // Every wizard text gets the same 200 by 50 rectangle at the origin and input enabled, and its
    // content is its caption followed by の内容.
    TLOWizardText* addWizardText(const QString& caption) {
        auto* text = new TLOWizardText(site.data());
        text->setText({caption + QStringLiteral("の内容")});
        text->setWizInputEnable(true);
        text->setWizInputCaption(caption);
        text->setRect({0, 0, 200, 50});
        site->addDrawObject(*text);
        return text;
    }
    // Lists only the site's wizard texts, front to back, and skips other objects such as the
    // boxes.
    std::vector<TLOWizardText*> frontToBack() const { return wizardTextsOf(*site); }
};

TEST_F(WizardOrder, TheFirstEntryEndsFrontmostInOneUndoStep) {
    TLOWizardText* b = addWizardText(QStringLiteral("曲名"));
    TDrawObject* box = addBox({0, 0, 10, 10}, false);
    TLOWizardText* a = addWizardText(QStringLiteral("アルバム名"));
    ASSERT_EQ(frontToBack(), (std::vector<TLOWizardText*>{a, b}));

    // Back to front the site starts as b, box, a. Bringing a to the front leaves b, box, a, and
    // then bringing b to the front gives box, a, b, so the first entry, b, ends frontmost.
    applyWizardTextOrder(*site, {b, a});
    EXPECT_EQ(objects(), (std::vector<TDrawObject*>{box, a, b}));
    // Both moves make a single history entry, and one undo restores the starting order.
    ASSERT_EQ(history().count(), 1);
    EXPECT_EQ(history().undoCaption(), QStringLiteral("ウイザード文字の並べ替え"));
    history().undo();
    EXPECT_EQ(objects(), (std::vector<TDrawObject*>{b, box, a}));
    history().redo();
    EXPECT_EQ(objects(), (std::vector<TDrawObject*>{box, a, b}));
}

// orderWizardTexts shows the ordering dialog. moveDown moves the first entry, a, below b.
TEST_F(WizardOrder, TheDialogsOrderIsAppliedOnOkOnly) {
    TLOWizardText* b = addWizardText(QStringLiteral("曲名"));
    TLOWizardText* a = addWizardText(QStringLiteral("アルバム名"));
    test::whenShown<TfrmAlignInputList>([](TfrmAlignInputList& dialog) {
        dialog.moveDown();
        dialog.reject();
    });
    // Cancel changes neither the order nor the history.
    orderWizardTexts(*site, nullptr);
    EXPECT_EQ(frontToBack(), (std::vector<TLOWizardText*>{a, b}));
    EXPECT_EQ(history().count(), 0);

    test::whenShown<TfrmAlignInputList>([](TfrmAlignInputList& dialog) {
        dialog.moveDown();
        dialog.accept();
    });
    orderWizardTexts(*site, nullptr);
    // On OK b is now listed first, so it ends frontmost, and the reorder is recorded as one entry.
    EXPECT_EQ(frontToBack(), (std::vector<TLOWizardText*>{b, a}));
    EXPECT_EQ(history().count(), 1);

    test::whenShown<TfrmAlignInputList>([](TfrmAlignInputList& dialog) { dialog.accept(); });
    orderWizardTexts(*site, nullptr);
    EXPECT_EQ(history().count(), 1) << "an unchanged order records nothing";
}

}  // namespace
}  // namespace poremi
