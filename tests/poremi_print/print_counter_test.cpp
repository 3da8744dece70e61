// The hooks around placing, progress, and the band arithmetic. How merge objects take their
// records from the label counter is tested with the merge objects.

#include "document/model/object_list.h"
#include "print/print_canvas.h"
#include "print/print_site.h"
#include "print/sheet_image.h"
#include "print_fixtures.h"

#include <gtest/gtest.h>

namespace poremi::printtest {
namespace {

// The hook sees the objects already on the sheet and may make hidden ones printable.
TEST(PrintHooks, BeforePlacingSeesSheetPositionsAndMayShowHiddenObjects) {
    // A margin of 10 gives each 400×300 face an outer rectangle of 420×320, the size of the box
    // below.
    const auto paper = rectGridPaper(2, 1, 10);
    const auto data = makeDocument(*paper);
    TPrintTestBox box;
    box.setRect({0, 0, 420, 320});
    box.setColor(0);
    // Colour 0 is black, and the box is hidden, so the dark pixel checked at the end appears only
    // if the hook clears the flag.
    box.setDontPrint(true);
    TDOList list;
    list.add(&box);
    // Only face 1 holds a design, so the hook runs for exactly one object.
    data->saveLabelObjects(1, list);
    TPrintSite site(*data, TPrintSpec{});
    std::vector<TRect> placed;
    site.beforePlacing = [&placed](TDOList& objects, qint64) {
        for (TDrawObject* object : objects.items()) {
            // Bounds are read before the flag is changed; they are sheet positions, offset by the
            // face's outer corner.
            placed.push_back(object->getBounds());
            static_cast<TLabelObject*>(object)->setDontPrint(false);
        }
    };
    // At 254 dpi one pixel is one 0.1 mm unit, so sheet coordinates index the image directly.
    SheetImage image(*paper, 254, true);
    ASSERT_TRUE(site.print(image));
    const TRect outer = paper->getFaceOuterRect(1);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0], (TRect{outer.left, outer.top, outer.left + 420, outer.top + 320}));
    EXPECT_LT(qGray(image.finish().pixel(outer.left + 100, outer.top + 100)), 10);
}


// The paper's own designs print beneath the label's design, and on faces without one, only
// when asked for.
TEST(PrintHooks, PaperImagesPrintBeneathTheDesignWhenAsked) {
    // Margin 0 makes the outer rectangle equal the face.
    const auto paper = rectGridPaper(2, 1, 0);
    const auto data = makeDocument(*paper);
    TPrintTestBox design;
    design.setRect({100, 100, 200, 200});
    design.setColor(0x000000);
    TDOList list;
    list.add(&design);
    data->saveLabelObjects(0, list);
    TPrintTestBox paperImage;
    paperImage.setRect({0, 0, 400, 300});
    // In 0x00BBGGRR, 0x0000FF is red, the colour expected below.
    paperImage.setColor(0x0000FF);
    // The same object is offered for every face, ignoring the face index.
    const auto provide = [&paperImage](int, TDOList& objects) { objects.add(&paperImage); };
    const auto colourAt = [](const QImage& image, const TRect& outer, int x, int y) {
        return QColor(image.pixel(outer.left + x, outer.top + y));
    };
    for (const bool wanted : {true, false}) {
        TPrintSpec spec;
        spec.printPaperImages = wanted;
        TPrintSite site(*data, spec);
        site.paperImages = provide;
        SheetImage sheet(*paper, 254, true);
        ASSERT_TRUE(site.print(sheet));
        const QImage& image = sheet.finish();
        for (int face = 0; face < 2; ++face) {
            const TRect outer = paper->getFaceOuterRect(face);
            // (50, 50) lies outside the design box, which starts at 100, so only the paper image
            // or the blank paper shows there.
            EXPECT_EQ(colourAt(image, outer, 50, 50), wanted ? QColor(Qt::red) : QColor(Qt::white)) << face;
        }
        // The black design wins over the red paper image whether or not paper images are printed.
        EXPECT_EQ(colourAt(image, paper->getFaceOuterRect(0), 150, 150), QColor(Qt::black));
    }
    EXPECT_EQ(paperImage.rect(), (TRect{0, 0, 400, 300})) << "the paper's own object stays where it was";
}

TEST(PrintProgress, NeverGoesBackAndEndsComplete) {
    const auto paper = cdMatrixPaper();
    const auto data = makeDocument(*paper);
    designFaceBox(*data, 0, 0);
    designFaceBox(*data, 1, 0);
    for (const int banding : {0, 1, 2}) {
        TPrintSpec spec;
        spec.copies = 2;
        TPrintSite site(*data, spec);
        site.setBanding(banding);
        std::vector<int> reported;
        site.progress().setListener([&reported](int overall) { reported.push_back(overall); });
        // Strips at 600 dpi: a 124 mm face is 2949 pixels wide, so several strips per face.
        SheetImage image(*paper, 600, false);
        ASSERT_TRUE(site.print(image));
        ASSERT_FALSE(reported.empty());
        EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end())) << "banding " << banding;
        EXPECT_EQ(reported.back(), PhasedProgress::kScale) << "banding " << banding;
        // No progress phase is left open after the job.
        EXPECT_EQ(site.progress().depth(), 0);
    }
}

TEST(PrintBands, StripsStayUnderTheirPixelBudget) {
    const struct {
        int width, height, rows, count;
    } cases[] = {
        {4000, 10000, 699, 15},
        {4000, 699, 699, 1},
        {4000, 700, 699, 2},
        {100, 50, 50, 1},
        {3000000, 10, 1, 10},  // wider than the budget: one row at a time
    };
    for (const auto& c : cases) {
        // The cases bound the pixel budget: 699 rows of 4000 pixels fit but 700 do not, so 10000
        // rows need ceil(10000/699) = 15 bands; a width past the budget still gets one row.
        EXPECT_EQ(TPrintSite::bandHeight(c.width, c.height), c.rows) << c.width << "x" << c.height;
        EXPECT_EQ(TPrintSite::bandCount(c.width, c.height), c.count) << c.width << "x" << c.height;
    }
}

TEST(PrintBands, DeviceRectanglesRoundOutwardForEverySign) {
    const struct {
        TRect units;
        int dpi;
        QRect pixels;
    } cases[] = {
        {{0, 0, 254, 254}, 600, QRect(0, 0, 600, 600)},
        {{1, 1, 2, 2}, 600, QRect(2, 2, 3, 3)},       // 2.36..4.72 → 2..5
        {{-1, -1, 1, 1}, 600, QRect(-3, -3, 6, 6)},   // −2.36..2.36 → −3..3
        {{-255, -10, -1, -1}, 254, QRect(-255, -10, 254, 9)},
    };
    // Pixels are units × dpi / 254, with left and top floored and right and bottom ceiled, so −1
    // unit at 600 dpi (−2.36) becomes −3, not −2.
    for (const auto& c : cases) EXPECT_EQ(TPrintSite::deviceRect(c.units, c.dpi), c.pixels);
}

}  // namespace
}  // namespace poremi::printtest
