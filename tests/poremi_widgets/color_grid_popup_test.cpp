// The drop-down colour grid the colour buttons share.

#include "widgets/color_grid.h"
#include "widgets/color_grid_popup.h"
#include "widgets/custom_colors.h"
#include "tests/support/scripted_ui.h"

#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <optional>

namespace poremi {
namespace {

// Fixture with a shown window holding the button the grid drops under. It records the last colour
// chosen and how many times the grid closed without one.
class ColorGridPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        button = new QPushButton(QStringLiteral("色"), &window);
        layout->addWidget(button);
        window.move(40, 40);
        window.show();
        // Waiting for exposure makes mapToGlobal give real screen positions.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override {
        // The grid is one shared instance, so it is hidden and its custom colour store cleared to
        // keep one test's state out of the next.
        TfrmColorGrid::instance().hide();
        TfrmColorGrid::setCustomColorStore(nullptr);
    }

    // Opens the grid with callbacks that note what happened.
    void open(bool allowTransparent, std::uint32_t current = 0) {
        // colorChosen receives a picked colour; closed counts dismissals that end without one.
        TfrmColorGrid::Opener opener;
        opener.allowTransparent = allowTransparent;
        opener.colorChosen = [this](std::uint32_t color) { chosen = color; };
        opener.closed = [this] { ++closings; };
        TfrmColorGrid::instance().dropDown(*button, current, opener);
    }

    QWidget window;
    QPushButton* button = nullptr;
    std::optional<std::uint32_t> chosen;
    int closings = 0;
};

TEST_F(ColorGridPopupTest, ACellChosenIsReportedAndHidesTheGridUnderItsButton) {
    TfrmColorGrid& grid = TfrmColorGrid::instance();
    open(false);
    ASSERT_TRUE(grid.isVisible());
    // Under the button (window frames may shift the global positions by a few pixels).
    const QPoint under = button->mapToGlobal(QPoint(0, button->height()));
    EXPECT_LE((grid.pos() - under).manhattanLength(), 4) << grid.pos().x() << "," << grid.pos().y();
    // Yellow, the third cell of the first row, as 0x00BBGGRR.
    QTest::mouseClick(grid.grid(), Qt::LeftButton, {}, grid.grid()->cellRect(2).center());
    // Yellow has red FF, green FF and blue 00, so in 0x00BBGGRR it is 0x00FFFF.
    EXPECT_EQ(chosen, std::optional<std::uint32_t>(0x00FFFF));
    EXPECT_FALSE(grid.isVisible());
    // A pick calls only colorChosen; closed stays uncalled.
    EXPECT_EQ(closings, 0);
    EXPECT_EQ(grid.color(), 0x00FFFFu);
}

TEST_F(ColorGridPopupTest, EscapeClosesWithoutAColour) {
    open(true);
    QTest::keyClick(&TfrmColorGrid::instance(), Qt::Key_Escape);
    EXPECT_FALSE(TfrmColorGrid::instance().isVisible());
    EXPECT_FALSE(chosen);
    EXPECT_EQ(closings, 1);
}

TEST_F(ColorGridPopupTest, AClickElsewhereClosesWithoutAColour) {
    // The window is enlarged and events processed so that its corner lies outside the grid before
    // the click.
    window.resize(600, 400);
    QApplication::processEvents();
    open(false);
    const QPoint elsewhere(window.width() - 4, window.height() - 4);
    // Guards that the click really lands outside the grid's frame.
    ASSERT_FALSE(TfrmColorGrid::instance().frameGeometry().contains(window.mapToGlobal(elsewhere)));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, elsewhere);
    EXPECT_FALSE(TfrmColorGrid::instance().isVisible());
    EXPECT_FALSE(chosen);
    EXPECT_EQ(closings, 1);
}

TEST_F(ColorGridPopupTest, TransparentIsOfferedOnlyWhenTheOpenerAllowsIt) {
    TfrmColorGrid& grid = TfrmColorGrid::instance();
    open(false);
    EXPECT_FALSE(grid.transparentButton()->isVisible());
    EXPECT_TRUE(grid.otherColorButton()->isVisible());
    grid.hide();

    // Opening with kTransparent as the current colour shows the transparent button already
    // checked.
    open(true, TfrmColorGrid::kTransparent);
    ASSERT_TRUE(grid.transparentButton()->isVisible());
    EXPECT_TRUE(grid.transparentButton()->isChecked());
    QTest::mouseClick(grid.transparentButton(), Qt::LeftButton);
    EXPECT_EQ(chosen, std::optional<std::uint32_t>(TfrmColorGrid::kTransparent));
    EXPECT_TRUE(grid.isTransparent());
}

TEST_F(ColorGridPopupTest, OtherColourAsksTheServiceWithTheCurrentColour) {
    // The scripted interface records each colour question and returns the answer set with
    // answerColor.
    test::ScriptedUserInterface ui;
    ui.answerColor(0x336699);
    open(false, 0x0000FF);
    QTest::mouseClick(TfrmColorGrid::instance().otherColorButton(), Qt::LeftButton);
    ASSERT_EQ(ui.colorQuestions().size(), 1);
    // The question starts from the current colour, 0x0000FF, which is red in 0x00BBGGRR.
    EXPECT_EQ(ui.colorQuestions()[0].color, 0x0000FFu);
    EXPECT_EQ(ui.colorQuestions()[0].title, QStringLiteral("その他の色"));
    EXPECT_EQ(chosen, std::optional<std::uint32_t>(0x336699));
    EXPECT_EQ(closings, 0);

    chosen.reset();
    // A cancelled question counts as a close with no colour.
    ui.cancelColor();
    open(false);
    QTest::mouseClick(TfrmColorGrid::instance().otherColorButton(), Qt::LeftButton);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(closings, 1);
}

TEST(CustomColors, TextThatIsNoListLeavesWhiteEntries) {
    // "0000FF" and "00FF00" read. "zz" is not hex, the third entry is empty and 1000000 needs 25
    // bits, so all three stay white. Entries up to the sixteenth that the text never lists are
    // white too.
    const CustomColorList parsed = customColorsFromText(QStringLiteral("0000FF,zz,,1000000,00FF00"));
    EXPECT_EQ(parsed[0], 0x0000FFu);
    EXPECT_EQ(parsed[1], 0xFFFFFFu);
    EXPECT_EQ(parsed[2], 0xFFFFFFu);
    EXPECT_EQ(parsed[3], 0xFFFFFFu);  // above 24 bits
    EXPECT_EQ(parsed[4], 0x00FF00u);
    EXPECT_EQ(parsed[15], 0xFFFFFFu);
    // Writing the list as text and reading it back gives the same list.
    EXPECT_EQ(customColorsFromText(customColorsText(parsed)), parsed);
}

// A second dropDown while the first is open closes the first opener, calling its closed once;
// later picks reach only the second.
TEST_F(ColorGridPopupTest, AnotherOpenerTakesTheGridFromTheFirst) {
    int firstClosings = 0;
    std::optional<std::uint32_t> firstChosen;
    TfrmColorGrid::Opener first;
    first.colorChosen = [&](std::uint32_t color) { firstChosen = color; };
    first.closed = [&] { ++firstClosings; };
    TfrmColorGrid::instance().dropDown(*button, 0, first);
    open(false);
    EXPECT_EQ(firstClosings, 1);
    QTest::mouseClick(TfrmColorGrid::instance().grid(), Qt::LeftButton, {},
                      TfrmColorGrid::instance().grid()->cellRect(0).center());
    EXPECT_FALSE(firstChosen);
    // Cell 0 yields colour 0, and it is reported to the second opener alone.
    EXPECT_EQ(chosen, std::optional<std::uint32_t>(0));
}

}  // namespace
}  // namespace poremi
