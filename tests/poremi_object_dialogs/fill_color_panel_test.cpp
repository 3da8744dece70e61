// The fill panel of the dialogs: gradients and tiled pictures chosen through the rectangle
// dialog (one undoable step, then printed and probed), stored fills the panel cannot show kept
// as they were, the gradient sample list, "その他の色" and the painted samples.

#include "objects/dialogs/fill_color_panel.h"
#include "objects/dialogs/fill_panel_parts.h"
#include "objects/dialogs/gradient_pattern_dialog.h"
#include "objects/dialogs/gradient_patterns.h"
#include "objects/dialogs/shape_editors.h"
#include "objects/dialogs/shape_rect_property.h"
#include "objects/shape_circle.h"
#include "objects/shape_rect.h"
#include "render/raster/memory_canvas.h"
#include "tests/poremi_object_dialogs/dialog_test_support.h"
#include "tests/support/modal_answer.h"
#include "tests/support/scripted_ui.h"
#include "widgets/color_grid_popup.h"

#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// The tests show TColor holding red in its low byte. 0xFF0000 prints as qRgb(0, 0, 255).
constexpr TColor kCellBlue = 0xFF0000;  // palette cell 5

// Within a few steps of the colour on every channel (printing resamples gradients).
::testing::AssertionResult isNear(QRgb pixel, QRgb expected, int tolerance = 24) {
    // Every channel must lie within the tolerance. A failure names both colours in #rrggbb form.
    const bool close = std::abs(qRed(pixel) - qRed(expected)) <= tolerance &&
                       std::abs(qGreen(pixel) - qGreen(expected)) <= tolerance &&
                       std::abs(qBlue(pixel) - qBlue(expected)) <= tolerance;
    if (close) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << QColor(pixel).name().toStdString() << " is not near "
                                         << QColor(expected).name().toStdString();
}

// The fixture registers a rectangle designer that uses the scripted choice and sets the site's
// editor to the context. editObject then opens the rectangle dialog and records into the context's
// history.
class FillPanel : public test::PictureDialogTest {
protected:
    void SetUp() override {
        PictureDialogTest::SetUp();
        context.designers().registerDesigner(std::make_shared<TDORectEditor>(choice));
        site.setEditor(context);
    }

    // A picture file of width × height whose left half is red and right half blue.
    QString halvesFile(QSize size) {
        // Pixels with x below width / 2 are red and the rest blue. The size is part of the file
        // name, so files of different sizes don't overwrite each other.
        QImage pixels(size, QImage::Format_RGB32);
        pixels.fill(Qt::blue);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width() / 2; ++x) pixels.setPixel(x, y, qRgb(255, 0, 0));
        const QString path = root + QStringLiteral("/halves_%1x%2.png").arg(size.width()).arg(size.height());
        EXPECT_TRUE(pixels.save(path));
        return path;
    }

    // The inside page of the rectangle dialog, filled, without a frame.
    static TfrmColorSpec& insidePanel(TfrmRectProperty& dialog) {
        // Selects page 1, turns the fill on and sets the frame width to 0. The printed pixels then
        // show only the fill.
        dialog.tabs()->setCurrentIndex(1);
        dialog.fillButton()->setChecked(true);
        dialog.frameWidthBox()->setValue(0);
        return *dialog.insideFill();
    }
};

TEST_F(FillPanel, aThreeColourGradientFromTheDialogIsOneStepAndPrintsTopToBottom) {
    auto* shape = place<TLORect>({0, 0, 200, 120});
    test::whenShown<TfrmRectProperty>([](TfrmRectProperty& dialog) {
        TfrmColorSpec& panel = insidePanel(dialog);
        panel.modeButton(TColorSpecKind::cskGradation)->click();
        // Raising the stop count to 3 shows stops that are white, black and red before any change.
        panel.stopCountBox()->setValue(3);  // white, black, red
        // The first stop becomes blue through the drop-down grid.
        QTest::mouseClick(panel.stopButton(0), Qt::LeftButton);
        TfrmColorGrid& grid = TfrmColorGrid::instance();
        ASSERT_TRUE(grid.isVisible());
        EXPECT_FALSE(grid.transparentButton()->isVisible());
        // Cell 5 of the drop-down grid becomes the first stop, kCellBlue.
        test::chooseCell(grid.grid(), 5);
        GradientDirections* directions = panel.directions();
        // A click on the centre of the top-to-bottom sample chooses that direction.
        QTest::mouseClick(directions, Qt::LeftButton, {},
                          directions->sampleRect(rgGradationDir::rgdTopToBottom).center());
        dialog.accept();
    });
    ASSERT_TRUE(site.editObject(*shape));
    // The whole dialog, including the gradient, is recorded as one step.
    ASSERT_EQ(context.history().count(), 1);
    const TColorSpec& fill = shape->fillColor();
    EXPECT_EQ(fill.kind(), TColorSpecKind::cskGradation);
    EXPECT_EQ(fill.gradColors().colors(), (QList<TColor>{kCellBlue, 0x000000, 0x0000FF}));
    EXPECT_EQ(fill.gradDir(), rgGradationDir::rgdTopToBottom);

    // Printed one pixel per unit: y 2 is near the blue first stop, y 60 near black and y 117 near
    // red. The tolerance allows for resampling.
    const QImage sheet = test::printed(*shape, {200, 120});
    EXPECT_TRUE(isNear(sheet.pixel(100, 2), qRgb(0, 0, 255)));
    EXPECT_TRUE(isNear(sheet.pixel(100, 60), qRgb(0, 0, 0)));
    EXPECT_TRUE(isNear(sheet.pixel(100, 117), qRgb(255, 0, 0)));
    EXPECT_EQ(sheet.pixel(10, 60), sheet.pixel(190, 60)) << "rows are even";

    // Undo leaves the rectangle unfilled, with a solid fill kind.
    context.history().undo();
    EXPECT_FALSE(shape->fillInside());
    EXPECT_EQ(shape->fillColor().kind(), TColorSpecKind::cskSolid);
}

TEST_F(FillPanel, anAlternatelyTiledPictureFromTheDialogIsOneStepAndPrintsShiftedRows) {
    auto* shape = place<TLORect>({0, 0, 200, 120});
    // The scripted choice answers the picture button with a 20 × 10 halves file; asked later shows
    // a single "user" question.
    choice->answerFile(halvesFile({20, 10}));
    test::whenShown<TfrmRectProperty>([](TfrmRectProperty& dialog) {
        TfrmColorSpec& panel = insidePanel(dialog);
        panel.modeButton(TColorSpecKind::cskBitmap)->click();
        EXPECT_FALSE(panel.tileBox()->isEnabled()) << "no picture yet";
        QTest::mouseClick(panel.pictureButton(), Qt::LeftButton);
        ASSERT_TRUE(panel.tileBox()->isEnabled());
        EXPECT_FALSE(panel.tileShiftBox()->isEnabled()) << "only while tiling";
        panel.tileBox()->click();
        ASSERT_TRUE(panel.tileShiftBox()->isEnabled());
        panel.tileShiftBox()->click();
        // The sample tiles 2/5 of its width, every second row half a tile to the left.
        const QImage sample = panel.pictureSample()->sampleImage();
        // Worked example: if the sample is 100 wide, a tile is 40 × 20, following the 2 : 1
        // picture. (10, 10) is in the left half of the first row, so it is red. (10, 30) is in the
        // second row, which starts 20 further left, so it falls in the right half and is blue.
        const int tile = sample.width() * 2 / 5;
        EXPECT_EQ(sample.pixel(tile / 4, tile / 4), qRgb(255, 0, 0));
        EXPECT_EQ(sample.pixel(tile / 4, tile / 2 + tile / 4), qRgb(0, 0, 255));
        dialog.accept();
    });
    ASSERT_TRUE(site.editObject(*shape));
    EXPECT_EQ(choice->asked, QStringList{QStringLiteral("user")});
    ASSERT_EQ(context.history().count(), 1);
    const TColorSpec& fill = shape->fillColor();
    EXPECT_EQ(fill.kind(), TColorSpecKind::cskBitmap);
    EXPECT_TRUE(fill.tile());
    EXPECT_TRUE(fill.tileShift());

    // Tiles of 20 × 10 units; the odd rows start ten units further left.
    const QImage sheet = test::printed(*shape, {200, 120});
    EXPECT_EQ(sheet.pixel(45, 25), qRgb(255, 0, 0));
    EXPECT_EQ(sheet.pixel(55, 25), qRgb(0, 0, 255));
    EXPECT_EQ(sheet.pixel(45, 35), qRgb(0, 0, 255));
    EXPECT_EQ(sheet.pixel(55, 35), qRgb(255, 0, 0));
}

// A circle-to-centre gradient with three stops comes through an Ok without edits unchanged, and no
// history step is added.
TEST_F(FillPanel, aCircleGradientOfAFileSurvivesAnUntouchedOk) {
    auto* shape = place<TLOCircle>({0, 0, 200, 200});
    shape->setFillInside(true);
    TColorSpec& fill = shape->fillColorObject();
    fill.setKind(TColorSpecKind::cskGradation);
    fill.setGradKind(GradationKind::rgkCircleToCenter);
    fill.gradColors().setColors({0x0000FF, 0x00FF00, 0xFF0000});
    test::whenShown<TfrmRectProperty>([](TfrmRectProperty& dialog) {
        // Shown as the linear gradient its angle maps to.
        EXPECT_EQ(dialog.insideFill()->directions()->direction(), rgGradationDir::rgdLeftToRight);
        dialog.accept();
    });
    ASSERT_TRUE(site.editObject(*shape));
    EXPECT_EQ(shape->fillColor().gradKind(), GradationKind::rgkCircleToCenter);
    EXPECT_EQ(shape->fillColor().gradColors().count(), 3);
    EXPECT_EQ(context.history().count(), 0);
}

// A panel loaded with a circle-to-rim gradient is given the centre-to-rim direction by a click. It
// then reads back as a box-to-rim gradient with angle 0.
TEST_F(FillPanel, aDirectionChosenReplacesAGradientThePanelCannotShow) {
    TColorSpec circle;
    circle.setKind(TColorSpecKind::cskGradation);
    circle.setGradKind(GradationKind::rgkCircleToRim);
    TfrmColorSpec panel;
    panel.load(circle);
    QTest::mouseClick(panel.directions(), Qt::LeftButton, {},
                      panel.directions()->sampleRect(rgGradationDir::rgdCenterToRim).center());
    TColorSpec read;
    panel.read(read);
    EXPECT_EQ(read.gradKind(), GradationKind::rgkBoxToRim);
    EXPECT_EQ(read.gradAngle(), 0);
}

TEST_F(FillPanel, theDirectionSamplesArePaintedWithTheStopsInTheirCells) {
    TColorSpec fill;
    fill.setKind(TColorSpecKind::cskGradation);
    fill.gradColors().setColors({0x0000FF, 0xFF0000});  // red to blue
    GradientDirections samples;
    samples.setFill(fill);
    samples.resize(samples.sizeHint());
    const QImage shown = samples.grab().toImage();
    // The pixel at (x, y) inside the cell of direction d.
    const auto at = [&](rgGradationDir d, int x, int y) {
        return shown.pixel(samples.sampleRect(d).topLeft() + QPoint(x, y));
    };
    // The offset 3 pixels inside a cell's right or bottom edge.
    const int last = GradientDirections::kCell - 3;
    // A wider tolerance of 40 is used for these small samples. Left-to-right runs from red at its
    // left edge to blue at its right edge. Bottom-to-top has red at its bottom, and rim-to-centre
    // is red at (20, 20).
    EXPECT_TRUE(isNear(at(rgGradationDir::rgdLeftToRight, 2, 20), qRgb(255, 0, 0), 40));
    EXPECT_TRUE(isNear(at(rgGradationDir::rgdLeftToRight, last, 20), qRgb(0, 0, 255), 40));
    EXPECT_TRUE(isNear(at(rgGradationDir::rgdBottomToTop, 20, last), qRgb(255, 0, 0), 40));
    EXPECT_TRUE(isNear(at(rgGradationDir::rgdRimToCenter, 20, 20), qRgb(255, 0, 0), 40));
    // Direction d lies in column d div 2, row d mod 2.
    EXPECT_EQ(samples.sampleRect(rgGradationDir::rgdRightToLeft).x(), samples.sampleRect(rgGradationDir::rgdLeftToRight).x());
    EXPECT_GT(samples.sampleRect(rgGradationDir::rgdRightToLeft).y(), samples.sampleRect(rgGradationDir::rgdLeftToRight).y());
    EXPECT_GT(samples.sampleRect(rgGradationDir::rgdTopToBottom).x(), samples.sampleRect(rgGradationDir::rgdLeftToRight).x());
}

TEST_F(FillPanel, theSampleListReplacesTheStops) {
    // There are 84 patterns, counted here by their number of colours.
    EXPECT_EQ(gradientPatterns().size(), 84);
    QMap<int, int> lengths;
    for (const QList<TColor>& colors : gradientPatterns()) ++lengths[int(colors.size())];
    EXPECT_EQ(lengths, (QMap<int, int>{{2, 50}, {3, 17}, {4, 2}, {5, 11}, {6, 2}, {7, 2}}));
    EXPECT_EQ(gradientPatterns().last(), (QList<TColor>{0x000000, 0xDCDCDC, 0x000000}));
    // Only $-prefixed values that fit in 24 bits are kept. $000000FF gives 0x0000FF and $0000FFFF
    // gives 0x00FFFF; "x" and $1000000 are dropped.
    EXPECT_EQ(parseColorLiterals(QStringLiteral("$000000FF, x, $1000000,$0000FFFF")), (QList<TColor>{0x0000FF, 0x00FFFF}));

    TfrmColorSpec panel;
    panel.modeButton(TColorSpecKind::cskGradation)->click();
    // OK is enabled only once a row is chosen. Changing the size box keeps row 0 chosen, and
    // accepting applies row 0.
    test::whenShown<TfrmGradePattern2001>([](TfrmGradePattern2001& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("グラデーションのカラーパターン"));
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        EXPECT_EQ(dialog.list()->iconSize(), QSize(100, 100));
        dialog.list()->setCurrentRow(0);
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        dialog.sizeBox()->setCurrentIndex(0);
        EXPECT_EQ(dialog.list()->currentRow(), 0) << "a new size keeps the choice";
        dialog.accept();
    });
    // Row 0's three colours replace the stops. The stop count becomes 3, and the stop buttons
    // beyond the third are hidden.
    panel.patternsButton()->click();
    TColorSpec read;
    panel.read(read);
    EXPECT_EQ(read.gradColors().colors(), (QList<TColor>{0x0000FF, 0x00FFFF, 0x5DD82C}));
    EXPECT_EQ(panel.stopCountBox()->value(), 3);
    EXPECT_TRUE(panel.stopButton(2)->isVisibleTo(&panel));
    EXPECT_FALSE(panel.stopButton(3)->isVisibleTo(&panel));
}

// "その他の色" asks the scripted user interface once. Its answer, 0x123456, turns even a gradient into
// a solid fill of that colour.
TEST_F(FillPanel, otherColourAsksTheServiceAndMakesASolidFill) {
    test::ScriptedUserInterface ui;
    ui.answerColor(0x123456);
    TColorSpec gradient;
    gradient.setKind(TColorSpecKind::cskGradation);
    TfrmColorSpec panel;
    panel.load(gradient);
    panel.otherColorButton()->click();
    ASSERT_EQ(ui.colorQuestions().size(), 1);
    TColorSpec read;
    panel.read(read);
    EXPECT_EQ(read.kind(), TColorSpecKind::cskSolid);
    EXPECT_EQ(read.color(), 0x123456);
}

// Disabling the panel hides its mode buttons. Reading from a disabled panel gives a fill with no
// picture, although the panel was loaded with one.
TEST_F(FillPanel, aDisabledPanelIsCoveredAndKeepsNoPicture) {
    TColorSpec pictureFill;
    pictureFill.imageData().picture().loadFromFile(halvesFile({8, 8}));
    pictureFill.setKind(TColorSpecKind::cskBitmap);
    TfrmColorSpec panel;
    panel.load(pictureFill);
    panel.show();
    EXPECT_TRUE(panel.modeButton(TColorSpecKind::cskBitmap)->isVisible());
    panel.setEnabled(false);
    EXPECT_FALSE(panel.modeButton(TColorSpecKind::cskBitmap)->isVisible());
    TColorSpec read;
    panel.read(read);
    EXPECT_TRUE(read.imageData().isEmpty());
}

}  // namespace
}  // namespace poremi
