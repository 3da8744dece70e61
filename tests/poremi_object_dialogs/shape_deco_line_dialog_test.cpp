// The decorated-rule dialog: the patterns of the data folder, a new rule sized from its
// pattern, a rule on a label edited by its boxes, the remembered pattern, and no dialog
// without the folder.

#include "base/arithmetic.h"
#include "document/model/editor_context.h"
#include "document/model/object_site.h"
#include "objects/dialogs/shape_deco_line_property.h"
#include "objects/dialogs/shape_editors.h"
#include "objects/dialogs/shape_length_box.h"
#include "objects/shape_deco_line.h"
#include "tests/support/modal_answer.h"
#include "tests/support/frame_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// Each test gets a fresh context with the decorated-rule editor registered in it, so that editing
// through an object site reaches this editor. The editor's lambda asks the frame for the data
// folder only when edit runs, so it always sees the frame that FrameTest::SetUp prepared.
class ShapeDecoLineDialog : public test::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        context.designers().registerDesigner(editor_);
    }

    // Two patterns, 90 × 30 and 60 × 20 pixels, and a file that is no picture.
    QString makePatternFolder() {
        // The folder sits below the fixture's root at the path whose name the missing-folder
        // message must quote.
        const QString folder = root + QStringLiteral("/bin/ILLUST/DecoLine");
        QDir().mkpath(folder);
        QImage wide(90, 30, QImage::Format_RGB32), narrow(60, 20, QImage::Format_RGB32);
        wide.fill(Qt::red);
        narrow.fill(Qt::blue);
        // The tests rely on the list showing the 90 × 30 pattern at row 0 and the 60 × 20 pattern
        // at row 1.
        EXPECT_TRUE(wide.save(folder + QStringLiteral("/a_wide.png")));
        EXPECT_TRUE(narrow.save(folder + QStringLiteral("/b_narrow.png")));
        // A non-picture file in the folder checks that the dialog lists only the two pictures.
        QFile text(folder + QStringLiteral("/readme.txt"));
        EXPECT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("no picture");
        return folder;
    }

    EditorContext context;
    std::shared_ptr<TDODecoLineEditor> editor_ = std::make_shared<TDODecoLineEditor>(
        [this](const QString& path, const QString& name) { return frame->locateDataFolder(path, name); });
};

// No pattern folder is made here, so the editor finds nothing. It asks one question, which the
// queued OK answers, and then reports the object as handled but the edit as cancelled.
TEST_F(ShapeDecoLineDialog, withoutThePatternFolderTheEditIsCancelled) {
    ui.answer(mrOk);
    TLODecoLine rule;
    bool cancelled = false;
    EXPECT_TRUE(editor_->edit(rule, context.history(), cancelled));
    EXPECT_TRUE(cancelled);
    ASSERT_EQ(ui.questions().size(), 1);
    EXPECT_TRUE(ui.texts().first().contains(QStringLiteral("飾り罫線データ")));
    EXPECT_TRUE(ui.texts().first().contains(QStringLiteral("ILLUST/DecoLine")));
}

TEST_F(ShapeDecoLineDialog, aNewRuleTakesThePatternAndItsSizeAndThePatternIsRemembered) {
    const QString folder = makePatternFolder();
    TLODecoLine rule;  // on no label yet
    // The callback drives the dialog once edit shows it.
    test::whenShown<TfrmDecoLineProperty>([](TfrmDecoLineProperty& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("飾り罫線の選択"));
        EXPECT_EQ(dialog.patterns()->count(), 2);
        // A rule on no label has no position yet, so its coordinate and width boxes stay disabled.
        EXPECT_FALSE(dialog.startXBox()->isEnabled());
        EXPECT_FALSE(dialog.lineWidthBox()->isEnabled());
        dialog.patterns()->setCurrentRow(1);
        dialog.okButton()->click();
    });
    bool cancelled = true;
    EXPECT_TRUE(editor_->edit(rule, context.history(), cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(rule.image().width(), 60);
    // The rule takes the pattern's size. Its end point lies six tile widths along x, each width
    // being 60 pixels scaled by 254/180 through mulDiv, which is about 84.7 before mulDiv's
    // rounding. The line width is the 20-pixel height scaled the same way.
    EXPECT_EQ(rule.endPoint(), QPoint(6 * mulDiv(60, 254, 180), 0));
    EXPECT_EQ(rule.lineWidth(), mulDiv(20, 254, 180));

    // A fresh dialog on the same folder opens on row 1, so the chosen pattern outlives the dialog
    // that chose it.
    TfrmDecoLineProperty again(folder, true);
    EXPECT_EQ(again.patterns()->currentRow(), 1);
}

// On a label the rule keeps the sizes typed into the boxes rather than the pattern's size. The
// whole edit is one history step, and undoing it restores both the picture and the end point.
TEST_F(ShapeDecoLineDialog, aRuleOnALabelKeepsItsSizeFromTheBoxesAndIsOneStep) {
    makePatternFolder();
    ObjectSite site;
    // The site records into the context's history, which is the history counted and undone below.
    site.setEditor(context);
    auto* rule = new TLODecoLine(&site);
    rule->setPoints({100, 100}, {700, 100});
    rule->setLineWidth(50);
    site.addDrawObject(*rule);
    test::whenShown<TfrmDecoLineProperty>([](TfrmDecoLineProperty& dialog) {
        EXPECT_TRUE(dialog.endXBox()->isEnabled());
        // These values override the pattern's own size: the end point becomes (500, 100) and the
        // width 40.
        dialog.endXBox()->setValue(500);
        dialog.lineWidthBox()->setValue(40);
        QListWidgetItem* first = dialog.patterns()->item(0);
        dialog.patterns()->setCurrentItem(first);
        // A double click on a pattern is OK.
        emit dialog.patterns()->itemDoubleClicked(first);
    });
    EXPECT_TRUE(site.editObject(*rule));
    EXPECT_EQ(rule->image().width(), 90);
    EXPECT_EQ(rule->endPoint(), QPoint(500, 100));
    EXPECT_EQ(rule->lineWidth(), 40);
    // The pattern, the end point and the width were all changed, yet they are recorded as a single
    // entry.
    EXPECT_EQ(context.history().count(), 1);
    context.history().undo();
    EXPECT_FALSE(rule->image().hasGraphic());
    EXPECT_EQ(rule->endPoint(), QPoint(700, 100));
}

// OK stays disabled until a pattern is selected, because the rule has no picture of its own yet.
TEST_F(ShapeDecoLineDialog, okWaitsForAPatternWhileTheRuleHasNone) {
    const QString folder = makePatternFolder();
    TLODecoLine rule;
    TfrmDecoLineProperty dialog(folder, false);
    // The remembered row from earlier dialogs is cleared before loading, so that the dialog starts
    // with no pattern selected.
    dialog.patterns()->setCurrentRow(-1);
    dialog.load(rule);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.patterns()->setCurrentRow(0);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
}

TEST_F(ShapeDecoLineDialog, sampleOfTheDialogForPeopleToLookAt) {
    const QString folder = makePatternFolder();
    TLODecoLine rule;
    TfrmDecoLineProperty dialog(folder, true);
    dialog.load(rule);
    dialog.patterns()->setCurrentRow(0);
    // The dialog is shown and pending events are processed so that it is laid out before it is
    // grabbed; the file name carries the platform name.
    dialog.show();
    QApplication::processEvents();
    const QString name = QStringLiteral("shape_deco_line_dialog_%1.png").arg(QGuiApplication::platformName());
    EXPECT_TRUE(dialog.grab().save(QDir(test::outputFolder()).filePath(name)));
}

}  // namespace
}  // namespace poremi
