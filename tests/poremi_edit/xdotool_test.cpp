// The site driven by real pointer and key events of an X server (xdotool under Xvfb).

#include "edit/ghost.h"
#include "edit/universal_ghost.h"
#include "site_test_objects.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>

namespace poremi {
namespace {

using testing::TTurnBox;

// Fixture that drives the site with real X events by running xdotool. SetUp fails at once unless
// Qt runs on the xcb platform and xdotool is on the path. It then focuses the area's window with
// --sync before any test runs, so that key events reach this window.
class XdotoolSiteUnderX : public testing::SiteTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), u"xcb") << "needs an X server";
        ASSERT_FALSE(QStandardPaths::findExecutable("xdotool").isEmpty()) << "needs xdotool";
        SiteTest::SetUp();
        ASSERT_EQ(xdotool({"windowfocus", "--sync", QString::number(area.winId())}), 0);
        // Gives the focus change time to arrive through the event loop before the test sends
        // pointer or key events.
        QTest::qWait(100);
    }
    // Answers xdotool's exit status, where zero means success; QProcess::execute gives a negative
    // value when the program cannot start or crashes.
    static int xdotool(const QStringList& arguments) {
        const int result = QProcess::execute("xdotool", arguments);
        QTest::qWait(60);  // the events arrive through the event loop
        return result;
    }
    static int pointerTo(QPoint global) { return xdotool({"mousemove", QString::number(global.x()), QString::number(global.y())}); }
    // The dynamic_cast on a reference throws std::bad_cast if the first ghost is not a
    // TUniversalGhost.
    TRect ghostBounds() const { return dynamic_cast<const TUniversalGhost&>(site->ghosts().at(0)).ghostObject().getBounds(); }
};

// The pointer drags diagonally so that the ghost's top leaves 100. Shift then pins the ghost to
// its starting row while keeping its horizontal position. A move past the viewport's right edge
// then scrolls, and the release commits the box's move.
TEST_F(XdotoolSiteUnderX, ShiftLocksTheAxisMidDragAndDraggingPastTheEdgeScrolls) {
    setScale(400);
    area.resize(500, 400);
    QTest::qWait(50);
    TTurnBox* box = addBox({100, 100, 200, 160});
    const QPoint start = site->mapToGlobal(px({150, 130}));
    pointerTo(start);
    xdotool({"mousedown", "1"});
    pointerTo(start + QPoint(20, 10));
    pointerTo(start + QPoint(40, 25));
    ASSERT_TRUE(site->ghosts().isStarted());
    const TRect free = ghostBounds();
    EXPECT_NE(free.top, 100);

    xdotool({"keydown", "shift"});
    // No pointer motion comes between keydown and this check, so pressing shift alone must move
    // the ghost back to the box's top.
    EXPECT_EQ(ghostBounds().top, 100);  // locked without moving the pointer
    EXPECT_EQ(ghostBounds().left, free.left);
    // The screenshot goes to POREMI_TEST_OUTPUT_DIR so that the locked ghost can be inspected by
    // eye.
    const QImage shot = area.screen()->grabWindow(area.winId()).toImage();
    const QString dir = qEnvironmentVariable("POREMI_TEST_OUTPUT_DIR");
    QDir().mkpath(dir);
    shot.save(dir + QStringLiteral("/xcb_xdotool_shift_lock.png"));

    QScrollBar* bar = area.horizontalScrollBar();
    const int scrolled = bar->value();
    // The first move puts the pointer 15 pixels right of the viewport; the second move of 2 pixels
    // keeps the drag going while it is outside.
    const QPoint beyond = area.viewport()->mapToGlobal(QPoint(area.viewport()->width() + 15, 100));
    pointerTo(beyond);
    pointerTo(beyond + QPoint(2, 0));
    EXPECT_GT(bar->value(), scrolled);

    xdotool({"mouseup", "1"});
    xdotool({"keyup", "shift"});
    EXPECT_FALSE(site->ghosts().isStarted());
    EXPECT_EQ(box->top(), 100);
    EXPECT_GT(box->left(), free.left);
}

}  // namespace
}  // namespace poremi
