/*
 * Checks how curves and bent text are edited through their handles on a SiteTest site. A
 * parametrised test pins down reflectedAcrossChord, and the CurveSite fixture adds curves and text
 * with a given bulge, selects them and looks up pivots by handle index. The tests drag end, apex
 * and rectangle handles at several zooms and compare the results with sagittaFrom3 through the
 * expected apex. They also check clamping, Escape, circle mode, creation by drag and the snap of
 * slightly bent text, and each committed drag must leave exactly one history step. A screenshot
 * fixture saves grabs and probes pixels of the handles and of the ghost shown mid-drag.
 */
#include "document/model/action_history.h"
#include "edit/curve_ghost.h"
#include "edit/ghost.h"
#include "edit/pivot.h"
#include "objects/shape_curve.h"
#include "objects/text_object.h"
#include "render/geometry/arc.h"
#include "site_test_objects.h"

#include <QtCore/QDir>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <cmath>

namespace poremi {
namespace {

using testing::logicalOf;
using testing::SiteTest;

// The offset is reflected across the line perpendicular to the chord from start to end: its
// component along the chord changes sign and its component across the chord is kept.
struct Reflection {
    QPoint start;
    QPoint end;
    QPoint offset;
    QPoint reflected;
};

class ReflectedOffset : public ::testing::TestWithParam<Reflection> {};

TEST_P(ReflectedOffset, NegatesThePartAlongTheChord) {
    const Reflection c = GetParam();
    EXPECT_EQ(reflectedAcrossChord(c.offset, c.start, c.end), c.reflected);
}

// For the 45° chord, (10, 0) splits into (5, 5) along it and (5, -5) across it, and negating the
// first part gives (0, -10). (-6, 6) lies wholly across that chord and stays put. A start equal to
// the end is read as a chord along x.
INSTANTIATE_TEST_SUITE_P(Chords, ReflectedOffset,
                         ::testing::Values(Reflection{{0, 0}, {100, 0}, {10, 5}, {-10, 5}},     // along x
                                           Reflection{{100, 0}, {0, 0}, {10, 5}, {-10, 5}},     // backwards
                                           Reflection{{0, 0}, {0, 100}, {10, 5}, {10, -5}},     // along y
                                           Reflection{{0, 0}, {100, 100}, {10, 0}, {0, -10}},   // 45°
                                           Reflection{{0, 0}, {100, 100}, {-6, 6}, {-6, 6}},    // across a 45° chord
                                           Reflection{{5, 5}, {5, 5}, {8, 3}, {-8, 3}}));      // no chord: taken as 0°

class CurveSite : public SiteTest {
protected:
    // A curve over a horizontal chord, bulging upwards.
    TLOCurve* addCurve(QPoint start = {300, 500}, QPoint end = {700, 500}, int bulge = 100) {
        auto* curve = new TLOCurve(site);
        curve->setStartPoint(start);
        curve->setEndPoint(end);
        curve->setBulge(bulge);
        site->addDrawObject(*curve);
        // Adding marks the site modified, so the flag is reset and each test starts from an
        // unmodified site.
        site->setModified(false);
        return curve;
    }
    TLOText* addText(const TRect& r, int bulge) {
        auto* text = new TLOText(site);
        text->setText({QStringLiteral("円弧の文字")});
        // Without auto size the rectangle set next is kept as given, so the chord and apex follow
        // from it alone.
        text->setAutoSize(false);
        text->setRect(r);
        text->setBulge(bulge);
        site->addDrawObject(*text);
        site->setModified(false);
        return text;
    }
    void select(TDrawObject& object) {
        object.setSelected(true);
        // The pivots come from refreshHandles, and the tests read them right after selecting.
        site->refreshHandles();
    }
    // After an undo the handles are where the object was.
    void renewHandles() {
        site->hideHandles();
        site->refreshHandles();
    }
    const TPivot* pivot(int index) const {
        // Linear search by handle index, returning nullptr when the selection shows no such
        // handle; the tests assert that before dereferencing.
        for (const TPivot& each : site->pivots())
            if (each.index == index) return &each;
        return nullptr;
    }
    static QPoint logicalOffset(QPoint from, QPoint to, int scale) {
        // Each end is converted to logical units on its own and the results are subtracted. The
        // expected offset therefore carries the rounding of two converted positions, not of one
        // converted difference.
        return {logicalOf(to.x(), scale) - logicalOf(from.x(), scale), logicalOf(to.y(), scale) - logicalOf(from.y(), scale)};
    }
};

TEST_F(CurveSite, AnArcShowsItsEndsAndABulgeHandleOnTheApex) {
    TLOCurve* curve = addCurve();
    select(*curve);
    ASSERT_EQ(site->pivots().size(), 3u);
    ASSERT_TRUE(pivot(handle::curveStart) && pivot(handle::curveEnd) && pivot(handle::curveApex));
    EXPECT_EQ(pivot(handle::curveStart)->position, QPoint(300, 500));
    EXPECT_EQ(pivot(handle::curveEnd)->position, QPoint(700, 500));
    // The apex stands 100 above the chord's midpoint (500, 500), since a positive bulge rises
    // towards smaller y.
    EXPECT_EQ(pivot(handle::curveApex)->position, QPoint(500, 400));
    EXPECT_EQ(pivot(handle::curveApex)->kind, PivotKind::Bulge);
    // With a horizontal chord, the end handles resize sideways and the bulge handle resizes up and
    // down.
    EXPECT_EQ(pivot(handle::curveStart)->cursor.shape(), Qt::SizeHorCursor);
    EXPECT_EQ(pivot(handle::curveApex)->cursor.shape(), Qt::SizeVerCursor);

    // A straight curve keeps its bulge handle, so that it can be bent again.
    curve->setBulge(0);
    site->refreshHandles();
    ASSERT_NE(pivot(handle::curveApex), nullptr);
    EXPECT_EQ(pivot(handle::curveApex)->position, QPoint(500, 500));
}

struct EndCase {
    int scale;
    int handle;
    QPoint pixels;
    Qt::KeyboardModifiers modifiers;
};

class CurveEndDrag : public CurveSite, public ::testing::WithParamInterface<EndCase> {};

// Over the horizontal chord the other end mirrors the x part of the move and follows its
// y part; with Shift it stays.
TEST_P(CurveEndDrag, MovesTheEndAndMirrorsTheOtherUnlessShiftIsHeld) {
    const EndCase c = GetParam();
    setScale(c.scale);
    const QPoint s{300, 500};
    const QPoint e{700, 500};
    TLOCurve* curve = addCurve(s, e, 100);
    select(*curve);
    const bool fromStart = c.handle == handle::curveStart;
    const QPoint from = px(fromStart ? s : e);
    drag(from, from + c.pixels, c.modifiers);

    const QPoint d = logicalOffset(from, from + c.pixels, c.scale);
    // Every case moves the end sideways, so the mirrored x part is really exercised.
    ASSERT_NE(d.x(), 0);
    // With Shift the other end stays where it was. Otherwise it moves by the negated x and the
    // same y of the dragged end's offset.
    const QPoint mirrored = c.modifiers & Qt::ShiftModifier ? QPoint() : QPoint(-d.x(), d.y());
    EXPECT_EQ(curve->startPoint(), fromStart ? s + d : s + mirrored);
    EXPECT_EQ(curve->endPoint(), fromStart ? e + mirrored : e + d);
    // The arc still runs through the apex where it was.
    EXPECT_EQ(curve->bulge(), sagittaFrom3(curve->startPoint(), {500, 400}, curve->endPoint()));
    // Only a purely sideways, mirrored move keeps the chord symmetric about x = 500, so only then
    // must the apex stay exactly put.
    if (d.y() == 0 && !(c.modifiers & Qt::ShiftModifier)) {
        EXPECT_EQ(curve->apex(), QPoint(500, 400));
    }
    // The end move, the mirror and the bulge change form one step, and one undo restores all three
    // values.
    EXPECT_EQ(history().count(), 1);
    EXPECT_EQ(history().undoCaption(), QStringLiteral("移動・サイズ変更"));
    history().undo();
    EXPECT_EQ(curve->startPoint(), s);
    EXPECT_EQ(curve->endPoint(), e);
    EXPECT_EQ(curve->bulge(), 100);
}

// Scales 25, 100 and 400, moving either end, with and without a y part, and twice with Shift held.
INSTANTIATE_TEST_SUITE_P(Zooms, CurveEndDrag,
                         ::testing::Values(EndCase{25, handle::curveEnd, {11, 0}, {}}, EndCase{100, handle::curveEnd, {38, 0}, {}},
                                           EndCase{100, handle::curveStart, {-30, 17}, {}},
                                           EndCase{100, handle::curveEnd, {38, 12}, Qt::ShiftModifier},
                                           EndCase{400, handle::curveStart, {-90, 0}, {}},
                                           EndCase{400, handle::curveStart, {70, -40}, Qt::ShiftModifier}));

class CurveApexDrag : public CurveSite, public ::testing::WithParamInterface<int> {};

TEST_P(CurveApexDrag, TheApexFollowsThePointer) {
    const int scale = GetParam();
    setScale(scale);
    TLOCurve* curve = addCurve();
    select(*curve);
    const QPoint from = px({500, 400});
    const QPoint to = from + QPoint(0, -23);
    drag(from, to);
    // Through the pointer: about as much higher as the pointer moved up.
    const QPoint d = logicalOffset(from, to, scale);
    // The new bulge is the sagitta of the arc through both fixed ends and the moved apex. An
    // upward move makes d.y negative, so 100 - d.y is the larger bulge, allowed within 1 for
    // rounding.
    EXPECT_EQ(curve->bulge(), sagittaFrom3({300, 500}, QPoint(500, 400) + d, {700, 500}));
    EXPECT_NEAR(curve->bulge(), 100 - d.y(), 1);
    EXPECT_EQ(curve->startPoint(), QPoint(300, 500));
    EXPECT_EQ(curve->endPoint(), QPoint(700, 500));
    EXPECT_EQ(history().count(), 1);
    history().undo();
    EXPECT_EQ(curve->bulge(), 100);
}

INSTANTIATE_TEST_SUITE_P(Zooms, CurveApexDrag, ::testing::Values(25, 100, 400));

TEST_F(CurveSite, TheBulgeIsAtMostTheSmallerSideOfTheArea) {
    // The area's smaller side is 1000, which bounds the bulge in both directions however far past
    // the area the pointer goes.
    site->setLogSize(1600, 1000);
    TLOCurve* curve = addCurve();
    select(*curve);
    drag(px({500, 400}), px({500, -4000}));
    EXPECT_EQ(curve->bulge(), 1000);
    history().undo();
    // The second drag must start on the restored apex at (500, 400), not where the first drag left
    // the handle.
    renewHandles();
    drag(px({500, 400}), px({500, 9000}));
    EXPECT_EQ(curve->bulge(), -1000);
}

TEST_F(CurveSite, EscapeCancelsAnApexDrag) {
    TLOCurve* curve = addCurve();
    select(*curve);
    press(px({500, 400}));
    moveTo(px({500, 400}) + QPoint(0, -40));
    // Escape arrives while the button is still down. The later release must not commit, so nothing
    // is recorded and no ghost remains.
    key(QEvent::KeyPress, Qt::Key_Escape);
    release(px({500, 400}) + QPoint(0, -40));
    EXPECT_EQ(curve->bulge(), 100);
    EXPECT_EQ(history().count(), 0);
    EXPECT_TRUE(site->ghosts().isEmpty());
}

// In circle mode the arc keeps its length and slides along the circle about the area's centre
// through the pointer; Alt alone drops the circle mode.
TEST_F(CurveSite, CircleModeSlidesTheArcAroundTheCentreKeepingItsLength) {
    site->moveOptions.circle = true;
    const QPoint c{600, 600};
    // An arc of radius 400 about the centre: from (200, 600) over (600, 200) to (1000, 600).
    TLOCurve* curve = addCurve({200, 600}, {1000, 600}, 400);
    ASSERT_EQ(curve->apex(), QPoint(600, 200));
    // A half circle of radius 400 is 400π long.
    const double length = 400 * std::numbers::pi;
    select(*curve);
    const QPoint to{900, 600};  // a quarter turn to the right, at radius 300
    drag(px({600, 200}), px(to));

    const QPoint s = curve->startPoint();
    const QPoint e = curve->endPoint();
    const auto distance = [c](QPoint p) { return std::hypot(p.x() - c.x(), p.y() - c.y()); };
    // g is the radius the pointer really reached after its round trip through pixels, near 300.
    const double g = distance(site->pixelToLog(px(to)));
    EXPECT_NEAR(distance(s), g, 1.5);
    EXPECT_NEAR(distance(e), g, 1.5);
    // The arc of radius g as long as before spans length / g radians about the pointer.
    const double spanned = std::atan2(e.y() - c.y(), e.x() - c.x()) - std::atan2(s.y() - c.y(), s.x() - c.x());
    // With g near 300 the arc spans about 400π / 300 = 4π/3 radians. atan2 differences wrap, so
    // both sides are compared as remainders of 2π.
    EXPECT_NEAR(std::remainder(spanned, 2 * std::numbers::pi), std::remainder(length / g, 2 * std::numbers::pi), 0.02);
    EXPECT_EQ(history().count(), 1);

    history().undo();
    renewHandles();
    // With Alt the apex drag acts as outside circle mode: the ends stay fixed and the bulge comes
    // from the moved apex.
    drag(px({600, 200}), px({600, 150}), Qt::AltModifier);
    EXPECT_EQ(curve->startPoint(), QPoint(200, 600));
    EXPECT_EQ(curve->endPoint(), QPoint(1000, 600));
    const QPoint d = logicalOffset(px({600, 200}), px({600, 150}), 100);
    EXPECT_EQ(curve->bulge(), sagittaFrom3({200, 600}, QPoint(600, 200) + d, {1000, 600}));
}

TEST_F(CurveSite, ADrawnCurveKeepsItsBulgeAndACancelledOneLeavesNothing) {
    auto* curve = new TLOCurve(site);
    site->addDrawObject(*curve);
    curve->setVisible(false);
    // handle::create makes the following drag define the object: its start at the press and its
    // end at the release.
    site->beginDrag(*curve, handle::create);
    const QPoint from = px({150, 250});
    const QPoint to = from + QPoint(150, 20);
    drag(from, to);
    const QPoint start(logicalOf(from.x(), 100), logicalOf(from.y(), 100));
    EXPECT_EQ(curve->startPoint(), start);
    EXPECT_EQ(curve->endPoint(), start + logicalOffset(from, to, 100));
    EXPECT_EQ(curve->bulge(), 30);
    // Finishing the creation shows and selects the curve and records one step.
    EXPECT_TRUE(curve->isVisible());
    EXPECT_TRUE(curve->isSelected());
    EXPECT_EQ(history().count(), 1);
    EXPECT_EQ(history().undoCaption(), QStringLiteral("追加"));

    // Reset so the check below sees that the cancelled creation left the site unmodified.
    site->setModified(false);
    auto* cancelled = new TLOCurve(site);
    site->addDrawObject(*cancelled);
    cancelled->setVisible(false);
    site->beginDrag(*cancelled, handle::create);
    press(from);
    moveTo(to);
    // Escape during the create drag takes the hidden curve away again. One object remains, the
    // site is unmodified, and the history still holds only the first step.
    key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_EQ(site->drawObjects().size(), 1u);
    EXPECT_FALSE(site->isModified());
    EXPECT_EQ(history().count(), 1);
}

// Text.

TEST_F(CurveSite, StraightTextShowsItsRectangleAndABulgeHandleBentTextItsArc) {
    TLOText* text = addText({200, 300, 800, 400}, 0);
    select(*text);
    // Straight text shows nine pivots, among them the rotate and bulge handles.
    ASSERT_EQ(site->pivots().size(), 9u);
    ASSERT_NE(pivot(handle::curveApex), nullptr);
    // The bulge handle sits at the rectangle's centre, the midpoint of the straight chord along y
    // = 350.
    EXPECT_EQ(pivot(handle::curveApex)->position, QPoint(500, 350));
    EXPECT_EQ(pivot(handle::curveApex)->kind, PivotKind::Bulge);
    EXPECT_EQ(pivot(handle::rotate)->kind, PivotKind::Rotate);
    // Handle 7 is the bottom-right corner, as the resize drag below relies on.
    EXPECT_EQ(pivot(7)->position, QPoint(800, 400));

    // The rectangle's handles still resize it.
    drag(px({800, 400}), px({800, 400}) + QPoint(38, 0));
    EXPECT_EQ(text->rect().right, 800 + logicalOf(px({800, 400}).x() + 38, 100) - logicalOf(px({800, 400}).x(), 100));
    EXPECT_EQ(history().undoCaption(), QStringLiteral("サイズ変更"));
    history().undo();

    // Once bent, the text shows only the arc's three handles.
    text->setBulge(120);
    renewHandles();
    ASSERT_EQ(site->pivots().size(), 3u);
    EXPECT_EQ(pivot(handle::curveStart)->position, text->startPoint());
    EXPECT_EQ(pivot(handle::curveEnd)->position, text->endPoint());
    EXPECT_EQ(pivot(handle::curveApex)->position, text->apex());
}

struct TextBend {
    int pixelsUp;
    int scale;
};

class TextApexDrag : public CurveSite, public ::testing::WithParamInterface<TextBend> {};

// Bulges within ±49 snap to straight text; bigger ones stay.
TEST_P(TextApexDrag, BendsTheTextOrSnapsItStraight) {
    const TextBend c = GetParam();
    setScale(c.scale);
    TLOText* text = addText({200, 300, 800, 400}, 0);
    select(*text);
    const QPoint from = px({500, 350});
    drag(from, from - QPoint(0, c.pixelsUp));
    // The chord runs through the rectangle's middle at y = 350. The expected bulge is the sagitta
    // through the moved apex, and any bulge of size 49 or less must come out 0.
    const int bulge = sagittaFrom3({200, 350}, QPoint(500, 350) + logicalOffset(from, from - QPoint(0, c.pixelsUp), c.scale), {800, 350});
    EXPECT_EQ(text->bulge(), std::abs(bulge) <= 49 ? 0 : bulge);
    // Bending changes neither the rectangle nor the angle.
    EXPECT_EQ(text->rect(), (TRect{200, 300, 800, 400}));
    EXPECT_EQ(text->angle(), 0);
    // The history is checked only when the text stayed bent.
    if (text->bulge() != 0) {
        EXPECT_EQ(history().count(), 1);
        EXPECT_EQ(history().undoCaption(), QStringLiteral("移動・サイズ変更"));
        history().undo();
        EXPECT_EQ(text->bulge(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Bends, TextApexDrag,
                         ::testing::Values(TextBend{10, 100}, TextBend{-18, 100}, TextBend{19, 100}, TextBend{-40, 100},
                                           TextBend{5, 25}, TextBend{80, 400}, TextBend{60, 25}));

TEST_F(CurveSite, DraggingTheEndOfBentTextTurnsItsChord) {
    TLOText* text = addText({200, 300, 800, 400}, 150);
    select(*text);
    // With Shift only the end moves: from (800, 350) down to (800, 950).
    const QPoint from = px({800, 350});
    const QPoint to = px({800, 950});
    drag(from, to, Qt::ShiftModifier);
    const QPoint end = QPoint(800, 350) + logicalOffset(from, to, 100);
    // The chord now runs from the start (200, 350) to the moved end, so the angle is its direction
    // in whole degrees. For an end at exactly (800, 950) that is atan2(600, 600) = 45°.
    EXPECT_EQ(text->angle(), int(std::lround(std::atan2(end.y() - 350, end.x() - 200) * 180 / std::numbers::pi)));
    EXPECT_NEAR(text->endPoint().x(), end.x(), 1);
    EXPECT_NEAR(text->endPoint().y(), end.y(), 1);
    EXPECT_NEAR(text->startPoint().x(), 200, 1);
    EXPECT_NEAR(text->startPoint().y(), 350, 1);
    EXPECT_EQ(history().count(), 1);
}

// A curve and a text arc with their handles, and the ghost of a bend mid-drag.
class CurveScreenshot : public CurveSite {
protected:
    QImage shoot() {
        // The short wait lets pending paints reach the screen before the grab.
        QTest::qWait(50);
        // Under xcb the window is grabbed from the screen, so what the window system shows is
        // captured; elsewhere the widget renders itself.
        const QPixmap shot = QGuiApplication::platformName() == u"xcb" ? area.screen()->grabWindow(area.winId()) : area.grab();
        return shot.toImage().convertToFormat(QImage::Format_RGB32);
    }
    void keep(const QImage& image, const QString& name) {
        const QString dir = qEnvironmentVariable("POREMI_TEST_OUTPUT_DIR");
        QDir().mkpath(dir);
        // Files go to POREMI_TEST_OUTPUT_DIR, prefixed with the platform name so that grabs from
        // different platforms keep apart.
        EXPECT_TRUE(image.save(dir + '/' + QGuiApplication::platformName() + '_' + name));
    }
};

TEST_F(CurveScreenshot, ALineAndACurveWithTheirHandlesAndABendGhost) {
    setScale(150);
    auto* line = new TLOLine(site);
    line->setStartPoint({100, 150});
    line->setEndPoint({700, 250});
    site->addDrawObject(*line);
    TLOCurve* curve = addCurve({150, 700}, {750, 700}, 200);
    line->setSelected(true);
    curve->setSelected(true);
    site->refreshHandles();  // two objects: every handle has the default cursor
    const QImage handles = shoot();
    keep(handles, "curve_handles.png");
    // The bulge handle is a red disc, the end handles black squares.
    EXPECT_EQ(handles.pixel(site->mapTo(&area, px({450, 500}))), qRgb(255, 0, 0));
    EXPECT_EQ(handles.pixel(site->mapTo(&area, px({750, 700}))), qRgb(0, 0, 0));
    EXPECT_EQ(handles.pixel(site->mapTo(&area, px({700, 250}))), qRgb(0, 0, 0));

    // With only the curve selected, its apex handle is the one pressed next.
    line->setSelected(false);
    site->refreshHandles();
    const QPoint from = px({450, 500});
    press(from);
    moveTo(from + QPoint(0, -30));
    // The button stays down, so the next grab shows the ghost of the bend.
    moveTo(from + QPoint(0, -60));
    const QImage ghost = shoot();
    keep(ghost, "curve_bend_ghost.png");
    // The dotted ghost arc inverts pixels above the curve's old apex.
    int changed = 0;
    const QPoint top = site->mapTo(&area, from + QPoint(0, -60));
    // An 81 × 7 pixel band at the pointer's height is compared between the two grabs.
    for (int x = top.x() - 40; x <= top.x() + 40; ++x)
        for (int y = top.y() - 3; y <= top.y() + 3; ++y) changed += handles.pixel(x, y) != ghost.pixel(x, y);
    EXPECT_GT(changed, 10);
    release(from + QPoint(0, -60));
    // Releasing commits the bend, and the bulge grows by the pointer's upward logical offset,
    // within 1.
    EXPECT_NEAR(curve->bulge(), 200 - logicalOffset(from, from + QPoint(0, -60), 150).y(), 1);
}

}  // namespace
}  // namespace poremi
