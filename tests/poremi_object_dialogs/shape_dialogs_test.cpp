// The rectangle and line dialogs: millimetre boxes, what each kind shows, remembered tabs,
// values written on OK, and the editors' one undoable step.

#include "document/model/editor_context.h"
#include "document/model/document_model_classes.h"
#include "document/model/object_site.h"
#include "objects/dialogs/position_panel.h"
#include "objects/dialogs/shape_editors.h"
#include "objects/dialogs/fill_color_panel.h"
#include "objects/dialogs/shape_length_box.h"
#include "objects/dialogs/shape_line_property.h"
#include "objects/dialogs/shape_rect_property.h"
#include "objects/object_classes.h"
#include "objects/shape_circle.h"
#include "objects/shape_curve.h"
#include "objects/shape_deco_line.h"
#include "render/raster/raster_classes.h"
#include "tests/poremi_object_dialogs/dialog_test_support.h"
#include "tests/support/modal_answer.h"
#include "tests/support/test_environment.h"
#include "widgets/color_grid.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::kRed;

// The object classes are registered once for the whole suite, since SetUpTestSuite is static. Each
// test gets its own EditorContext.
class ShapeDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerRasterClasses();
        registerDocumentModelClasses();
        registerObjectClasses();
    }
    EditorContext context;
};

using test::chooseCell;

// Types text into the box as a user does and leaves it.
int typed(ShapeLengthBox& box, const QString& text) {
    // The text is selected first so that the typed keys replace the box's text instead of adding
    // to it. interpretText then commits the text as leaving the box would, and the result is read
    // back in units.
    auto* edit = box.findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    box.interpretText();
    return box.value();
}

// A unit is a tenth of a millimetre. For example, "12.34" is 123.4 tenths and gives 123, while
// "12.35" is 123.5 and rounds to the even 124. Text that is not a number gives the minimum, and a
// value above the range is clamped to the maximum.
TEST_F(ShapeDialogs, lengthBoxesShowMillimetresAndReadTypedText) {
    struct Case {
        int minimum;
        QString text;
        int units;
    };
    const Case cases[] = {
        {0, QStringLiteral("12.34"), 123},
        {0, QStringLiteral("12.35"), 124},  // halves to even
        {20, QStringLiteral("abc"), 20},    // no number: the minimum
        {0, QStringLiteral("5000"), 200},   // clamped to the maximum
        {0, QStringLiteral("0.5"), 5},
    };
    for (const Case& c : cases) {
        // The maximum is 200 units, that is 20 mm, so "5000" ends at 200.
        ShapeLengthBox box(c.minimum, 200);
        EXPECT_EQ(typed(box, c.text), c.units) << c.text.toStdString();
    }
    // Whole millimetres are written without a decimal part, so 120 gives "12" but 125 gives
    // "12.5".
    EXPECT_EQ(ShapeLengthBox::textOfUnits(125), QStringLiteral("12.5"));
    EXPECT_EQ(ShapeLengthBox::textOfUnits(120), QStringLiteral("12"));
    EXPECT_EQ(ShapeLengthBox::textOfUnits(-5), QStringLiteral("-0.5"));
}

// The rectangle dialog and the ellipse dialog remember their last tab separately. The ellipse
// still opens on tab 0 after the rectangle was left on tab 2, and the ellipse's tab is remembered
// even though that dialog was rejected.
TEST_F(ShapeDialogs, theEllipseDialogHasItsCaptionNoCornerBoxAndItsOwnTab) {
    {
        TfrmRectProperty rectangle(false);
        EXPECT_EQ(rectangle.windowTitle(), QStringLiteral("四角図形の設定"));
        EXPECT_FALSE(rectangle.roundRectBox()->isHidden());
        rectangle.tabs()->setCurrentIndex(2);
        rectangle.accept();
    }
    {
        TfrmRectProperty ellipse(true);
        EXPECT_EQ(ellipse.windowTitle(), QStringLiteral("円図形の設定"));
        EXPECT_TRUE(ellipse.roundRectBox()->isHidden());
        EXPECT_EQ(ellipse.tabs()->currentIndex(), 0);
        ellipse.tabs()->setCurrentIndex(1);
        ellipse.reject();
    }
    EXPECT_EQ(TfrmRectProperty(false).tabs()->currentIndex(), 2);
    EXPECT_EQ(TfrmRectProperty(true).tabs()->currentIndex(), 1);
}

// A default rectangle loads as transparent. The inside paint panel is enabled only while the fill
// option is checked.
TEST_F(ShapeDialogs, theInsidesPaintIsEditableOnlyWhenFilled) {
    TfrmRectProperty dialog(false);
    TLORect shape;
    dialog.load(shape);
    EXPECT_TRUE(dialog.transparentButton()->isChecked());
    EXPECT_FALSE(dialog.insideFill()->isEnabled());
    dialog.fillButton()->setChecked(true);
    EXPECT_TRUE(dialog.insideFill()->isEnabled());
}

// The rectangle {100, 100, 400, 220} loads with a width of 300, which is 30 mm, and a frame width
// of 10.
TEST_F(ShapeDialogs, okWritesEveryValueOfTheRectangleDialog) {
    TLORect shape;
    shape.setRect({100, 100, 400, 220});
    TfrmRectProperty dialog(false);
    dialog.load(shape);
    EXPECT_EQ(dialog.position()->widthBox()->value(), 300);
    EXPECT_EQ(dialog.frameWidthBox()->value(), 10);
    typed(*dialog.frameWidthBox(), QStringLiteral("2.5"));
    dialog.roundRectBox()->setChecked(true);
    dialog.fillButton()->setChecked(true);
    chooseCell(dialog.insideFill()->grid(), 1);
    chooseCell(dialog.frameFill()->grid(), 5);
    dialog.position()->angleBox()->setValue(30);
    dialog.position()->dontPrintBox()->setChecked(true);
    dialog.position()->lockBox()->setChecked(true);
    // Typing "5" mm moves the left edge to 50 but keeps the width of 300, so the right edge
    // becomes 350. A height of "20.5" gives 205, so the bottom becomes 100 + 205 = 305.
    typed(*dialog.position()->leftBox(), QStringLiteral("5"));
    typed(*dialog.position()->heightBox(), QStringLiteral("20.5"));

    // The listener counts change notices. store must send exactly one, however many values it
    // writes.
    int changes = 0;
    TListener listener([&](MessageSender, const Guid& message) { changes += message == msgChanged; });
    listener.listenTo(shape.changeNotify());
    dialog.store(shape);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(shape.frameWidth(), 25);
    EXPECT_TRUE(shape.roundRect());
    EXPECT_TRUE(shape.fillInside());
    EXPECT_EQ(shape.fillColor().color(), kRed);
    EXPECT_EQ(shape.frameColor().color(), 0xFF0000);  // blue
    EXPECT_EQ(shape.angle(), 30);
    EXPECT_TRUE(shape.dontPrint());
    // With the lock box checked the shape is no longer movable.
    EXPECT_FALSE(shape.movable());
    EXPECT_EQ(shape.rect(), (TRect{50, 100, 350, 305}));
}

// The constructor flag selects the arc variant, as the title shows. store writes the points,
// width, colour and print flag, but leaves the bulge, which the dialog does not show, at 55.
TEST_F(ShapeDialogs, okWritesThePointsWidthAndPaintOfALine) {
    TLOCurve curve;
    curve.setPoints({100, 200}, {300, 400});
    curve.setBulge(55);
    TfrmLineProperty dialog(true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("円弧の設定"));
    dialog.load(curve);
    EXPECT_EQ(dialog.endYBox()->value(), 400);
    // "1.5" gives a width of 15, "1" gives a start x of 10 and "30.2" gives an end y of 302, while
    // the other coordinates keep their loaded values.
    typed(*dialog.lineWidthBox(), QStringLiteral("1.5"));
    typed(*dialog.startXBox(), QStringLiteral("1"));
    typed(*dialog.endYBox(), QStringLiteral("30.2"));
    chooseCell(dialog.lineFill()->grid(), 1);
    dialog.dontPrintBox()->setChecked(true);
    dialog.store(curve);
    EXPECT_EQ(curve.lineWidth(), 15);
    EXPECT_EQ(curve.startPoint(), QPoint(10, 200));
    EXPECT_EQ(curve.endPoint(), QPoint(300, 302));
    EXPECT_EQ(curve.lineColor().color(), kRed);
    EXPECT_TRUE(curve.dontPrint());
    EXPECT_TRUE(curve.movable());
    EXPECT_EQ(curve.bulge(), 55);
    EXPECT_EQ(TfrmLineProperty(false).windowTitle(), QStringLiteral("直線の設定"));
}

// Reading a gradient back without touching the panel keeps its kind. Picking a palette cell
// switches the spec to a solid fill of that cell's colour.
TEST_F(ShapeDialogs, aPaletteColourReplacesAPictureFillAndDropsThePicture) {
    TColorSpec gradient;
    gradient.setKind(TColorSpecKind::cskGradation);
    TfrmColorSpec panel;
    panel.load(gradient);
    TColorSpec read;
    panel.read(read);
    EXPECT_EQ(read.kind(), TColorSpecKind::cskGradation);  // untouched kinds stay
    chooseCell(panel.grid(), 1);
    panel.read(read);
    EXPECT_EQ(read.kind(), TColorSpecKind::cskSolid);
    EXPECT_EQ(read.color(), kRed);
}

// The line and rectangle editors are registered in the context, and the site is attached to it, so
// that site.editObject finds a dialog and records into the context's history.
class ShapeEditors : public ShapeDialogs {
protected:
    void SetUp() override {
        ShapeDialogs::SetUp();
        context.designers().registerDesigner(lineEditor_);
        context.designers().registerDesigner(rectEditor_);
        site.setEditor(context);
    }

    std::shared_ptr<TDOLineEditor> lineEditor_ = std::make_shared<TDOLineEditor>();
    std::shared_ptr<TDORectEditor> rectEditor_ = std::make_shared<TDORectEditor>();
    ObjectSite site;
};

// A circle is edited through the rectangle dialog. Accepting changes are recorded as one step
// under the caption checked here, and undoing that step brings back the frame width of 10 and the
// unfilled inside.
TEST_F(ShapeEditors, okIsOneUndoableStep) {
    auto* shape = new TLOCircle(&site);
    shape->setRect({0, 0, 200, 100});
    site.addDrawObject(*shape);
    test::whenShown<TfrmRectProperty>([](TfrmRectProperty& dialog) {
        dialog.frameWidthBox()->setValue(40);
        dialog.fillButton()->setChecked(true);
        dialog.accept();
    });
    EXPECT_TRUE(site.editObject(*shape));
    EXPECT_EQ(shape->frameWidth(), 40);
    EXPECT_TRUE(shape->fillInside());
    ASSERT_EQ(context.history().count(), 1);
    EXPECT_EQ(context.history().undoCaption(), QStringLiteral("設定変更"));
    context.history().undo();
    EXPECT_EQ(shape->frameWidth(), 10);
    EXPECT_FALSE(shape->fillInside());
}

// Escape rejects the dialog: editObject returns false, the width typed into the box is discarded
// and nothing is recorded.
TEST_F(ShapeEditors, escapeCancelsAndRecordsNothing) {
    auto* line = new TLOLine(&site);
    line->setPoints({0, 0}, {100, 0});
    site.addDrawObject(*line);
    test::whenShown<TfrmLineProperty>([](TfrmLineProperty& dialog) {
        dialog.lineWidthBox()->setValue(100);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(site.editObject(*line));
    EXPECT_EQ(line->lineWidth(), 10);
    EXPECT_EQ(context.history().count(), 0);
}

// Return in a box acts as OK, so editObject returns true. Nothing was changed, however, so no step
// is recorded.
TEST_F(ShapeEditors, enterIsOkAndAnUnchangedObjectRecordsNothing) {
    auto* line = new TLOLine(&site);
    site.addDrawObject(*line);
    test::whenShown<TfrmLineProperty>([](TfrmLineProperty& dialog) { QTest::keyClick(dialog.endXBox(), Qt::Key_Return); });
    EXPECT_TRUE(site.editObject(*line));
    EXPECT_EQ(context.history().count(), 0);
}

// Both shape editors decline a decorated rule by returning false, leaving it to the decorated-rule
// editor.
TEST_F(ShapeEditors, decoratedRulesAreLeftToTheirOwnEditor) {
    TLODecoLine rule;
    bool cancelled = false;
    EXPECT_FALSE(lineEditor_->edit(rule, context.history(), cancelled));
    EXPECT_FALSE(rectEditor_->edit(rule, context.history(), cancelled));
}

TEST_F(ShapeDialogs, samplesOfTheDialogsForPeopleToLookAt) {
    TLORect shape;
    shape.setRect({100, 100, 400, 220});
    TfrmRectProperty rectangle(false);
    rectangle.load(shape);
    // Each dialog is pictured on a different tab, and pending events are processed before grabbing
    // so that both dialogs are laid out.
    rectangle.tabs()->setCurrentIndex(0);
    rectangle.show();
    TLOLine line;
    TfrmLineProperty lines(false);
    lines.load(line);
    lines.tabs()->setCurrentIndex(1);
    lines.show();
    QApplication::processEvents();
    const QString folder = test::outputFolder();
    const QString platform = QGuiApplication::platformName();
    EXPECT_TRUE(rectangle.grab().save(QDir(folder).filePath(QStringLiteral("shape_rect_dialog_%1.png").arg(platform))));
    EXPECT_TRUE(lines.grab().save(QDir(folder).filePath(QStringLiteral("shape_line_dialog_%1.png").arg(platform))));
    // A third picture shows the fill tab after fill has been turned on.
    rectangle.tabs()->setCurrentIndex(1);
    rectangle.fillButton()->setChecked(true);
    EXPECT_TRUE(rectangle.grab().save(QDir(folder).filePath(QStringLiteral("shape_rect_dialog_fill_%1.png").arg(platform))));
}

}  // namespace
}  // namespace poremi
