/*
 * Checks how a line object on the edit site is selected, dragged by either end, snapped, cancelled
 * and drawn from scratch. LineSite adds a line with the modified flag cleared and selects it so
 * its handles are rebuilt. Each test then drives the site through the SiteTest pointer and key
 * helpers. It checks the line's two points, the undo history and whether any ghosts remain.
 * LineEndDrag runs one end-drag test over several zooms, handles and directions.
 */
#include "document/model/action_history.h"
#include "document/model/grid_guide.h"
#include "edit/ghost.h"
#include "edit/pivot.h"
#include "objects/shape_line.h"
#include "site_test_objects.h"

namespace poremi {
namespace {

using testing::logicalOf;
using testing::SiteTest;

class LineSite : public SiteTest {
protected:
    // Clears the modified flag after adding the line, so later checks see only what the test's own
    // gestures change.
    TLOLine* addLine(QPoint start, QPoint end) {
        auto* line = new TLOLine(site);
        line->setStartPoint(start);
        line->setEndPoint(end);
        site->addDrawObject(*line);
        site->setModified(false);
        return line;
    }
    // Handles are rebuilt after the selection flag changes; the pivot checks depend on that order.
    void select(TDrawObject& object) {
        object.setSelected(true);
        site->refreshHandles();
    }
    // The logical offset between two pixels of the site at a scale.
    static QPoint logicalOffset(QPoint from, QPoint to, int scale) {
        // Converts each end to logical units and then subtracts, so the expected offset matches
        // what the site gets from whole pixels rather than from a scaled pixel difference.
        return {logicalOf(to.x(), scale) - logicalOf(from.x(), scale), logicalOf(to.y(), scale) - logicalOf(from.y(), scale)};
    }
};

TEST_F(LineSite, ASelectedLineShowsOneHandleOnEachEnd) {
    TLOLine* line = addLine({200, 300}, {700, 500});
    select(*line);
    // The start handle comes first in the pivot list and the end handle second, each placed on its
    // own point.
    ASSERT_EQ(site->pivots().size(), 2u);
    EXPECT_EQ(site->pivots()[0].index, handle::lineStart);
    EXPECT_EQ(site->pivots()[0].position, QPoint(200, 300));
    EXPECT_EQ(site->pivots()[1].index, handle::lineEnd);
    EXPECT_EQ(site->pivots()[1].position, QPoint(700, 500));
    EXPECT_EQ(site->pivotAt(px({700, 500}))->index, handle::lineEnd);
}

// One case: the zoom percentage, which end handle is pressed, and the pointer offset in pixels.
struct EndDrag {
    int scale;
    int handle;
    QPoint pixels;
};

class LineEndDrag : public LineSite, public ::testing::WithParamInterface<EndDrag> {};

TEST_P(LineEndDrag, MovesOnlyTheDraggedEndByTheExactOffsetAsOneUndoStep) {
    const EndDrag c = GetParam();
    setScale(c.scale);
    const QPoint start{200, 300};
    const QPoint end{700, 500};
    TLOLine* line = addLine(start, end);
    select(*line);
    const QPoint from = px(c.handle == handle::lineStart ? start : end);
    const QPoint to = from + c.pixels;
    drag(from, to);

    const QPoint d = logicalOffset(from, to, c.scale);
    // Rejects a case whose pixel offset rounds to no logical movement, since the checks on the two
    // points would then pass without anything moving.
    ASSERT_NE(d, QPoint());
    EXPECT_EQ(line->startPoint(), c.handle == handle::lineStart ? start + d : start);
    EXPECT_EQ(line->endPoint(), c.handle == handle::lineEnd ? end + d : end);
    // The whole drag, however many moves it makes, must form a single history step that undo
    // reverts fully.
    EXPECT_EQ(history().count(), 1);
    EXPECT_EQ(history().undoCaption(), QStringLiteral("移動・サイズ変更"));
    history().undo();
    EXPECT_EQ(line->startPoint(), start);
    EXPECT_EQ(line->endPoint(), end);
    EXPECT_TRUE(site->ghosts().isEmpty());
}

// Covers 25, 100 and 400 percent, both handles, and offsets with negative and zero components.
INSTANTIATE_TEST_SUITE_P(Zooms, LineEndDrag,
                         ::testing::Values(EndDrag{25, handle::lineEnd, {13, -7}}, EndDrag{100, handle::lineStart, {-37, 22}},
                                           EndDrag{100, handle::lineEnd, {41, 0}}, EndDrag{400, handle::lineStart, {90, 61}},
                                           EndDrag{400, handle::lineEnd, {-3, -250}}));

TEST_F(LineSite, TheDraggedEndSnapsToTheGridButNotWithAlt) {
    TGrid grid;
    grid.setEnabled(true);
    grid.setSize(50);
    TGuide guide;
    site->setGridGuide(&grid, &guide);
    site->snapFunction = site->gridGuideSnap();
    // Both points lie off the 50-unit grid, so a snapped end is told apart from one that merely
    // moved.
    TLOLine* line = addLine({203, 307}, {707, 511});
    select(*line);
    const QPoint from = px({707, 511});
    drag(from, from + QPoint(15, 9));
    EXPECT_EQ(line->startPoint(), QPoint(203, 307));
    EXPECT_EQ(line->endPoint().x() % 50, 0);
    EXPECT_EQ(line->endPoint().y() % 50, 0);

    const QPoint before = line->endPoint();
    // With Alt the end moves by the exact converted offset, using scale 100 because this test
    // never changes the zoom.
    drag(px(before), px(before) + QPoint(5, 3), Qt::AltModifier);
    EXPECT_EQ(line->endPoint(), before + logicalOffset(px(before), px(before) + QPoint(5, 3), 100));
}

// Escape arrives before the release, so the release that follows must not commit the drag: the end
// stays put, no history is added and no ghosts remain.
TEST_F(LineSite, EscapeCancelsAnEndDrag) {
    TLOLine* line = addLine({200, 300}, {700, 500});
    select(*line);
    press(px({700, 500}));
    moveTo(px({700, 500}) + QPoint(40, 40));
    key(QEvent::KeyPress, Qt::Key_Escape);
    release(px({700, 500}) + QPoint(40, 40));
    EXPECT_EQ(line->endPoint(), QPoint(700, 500));
    EXPECT_EQ(history().count(), 0);
    EXPECT_TRUE(site->ghosts().isEmpty());
}

// A line made invisible and started with the create handle takes its start from the press and its
// end from the release. It then becomes visible and selected, as one history step.
TEST_F(LineSite, ADrawnLineRunsFromThePressToTheReleaseAndACancelledOneLeavesNothing) {
    auto* line = new TLOLine(site);
    site->addDrawObject(*line);
    line->setVisible(false);
    site->beginDrag(*line, handle::create);
    const QPoint from = px({150, 250});
    const QPoint to = from + QPoint(120, -30);
    drag(from, to);
    EXPECT_EQ(line->startPoint(), QPoint(logicalOf(from.x(), 100), logicalOf(from.y(), 100)));
    EXPECT_EQ(line->endPoint(), QPoint(logicalOf(to.x(), 100), logicalOf(to.y(), 100)));
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(line->isSelected());
    EXPECT_EQ(history().count(), 1);
    EXPECT_EQ(history().undoCaption(), QStringLiteral("追加"));

    // Resets the flag so the later check shows that the cancelled creation left no mark. Escape
    // removes the unfinished line, leaving one object and the history unchanged.
    site->setModified(false);
    auto* cancelled = new TLOLine(site);
    site->addDrawObject(*cancelled);
    cancelled->setVisible(false);
    site->beginDrag(*cancelled, handle::create);
    press(from);
    moveTo(to);
    key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_EQ(site->drawObjects().size(), 1u);
    EXPECT_FALSE(site->isModified());
    EXPECT_EQ(history().count(), 1);
}

}  // namespace
}  // namespace poremi
