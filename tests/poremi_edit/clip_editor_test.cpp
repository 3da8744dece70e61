/*
 * A 200 × 100 picture at 96 dpi is shown in a TClipEditor inside a 500 × 400 pane. drag() turns a
 * logical point into pixels and sends a press, one move and a release to the editor. The tests
 * check the fitted layout and how clipRect() maps to the clip object's rect. They also check that
 * Shift cannot break a locked aspect and that a Ctrl drag of the clip stays a plain move.
 */
#include "document/model/editor_context.h"
#include "edit/clip_editor.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// A 200 × 100 picture in an editor with a 10 % margin, in a 500 × 400 pane.
class ClipEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        pane.resize(500, 400);
        editor = new TClipEditor(&pane);
        editor->setResolution({96, 96});
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::red);
        editor->setPicture(picture);
        pane.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    }
    // The press goes to the logical point's pixel position, and the move and the release both go
    // to from + pixels, all with the same modifiers. The move reports no button but LeftButton
    // held, as Qt move events do.
    void drag(QPoint logicalFrom, QPoint pixels, Qt::KeyboardModifiers modifiers) {
        const QPoint from = editor->logToPixel(logicalFrom);
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(at), QPointF(editor->mapToGlobal(at)), button, buttons, modifiers);
            QApplication::sendEvent(editor, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, from + pixels, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + pixels, Qt::LeftButton, Qt::NoButton);
    }

    QWidget pane;
    TClipEditor* editor = nullptr;
};

TEST_F(ClipEditorTest, LaysThePictureOutWithItsMarginFittedIntoThePane) {
    // The margin adds 20 on each side of 200 and 10 on each side of 100, giving 240 × 120. The
    // width limits the fit (500 / 240 < 400 / 120), so the scale is 100 * 500 / 240 = 208 in
    // integer division.
    EXPECT_EQ(editor->logicalSize(), QSize(240, 120));
    EXPECT_EQ(editor->scaler().scale(), 100 * 500 / 240);
    EXPECT_EQ(editor->clipRect(), (TRect{0, 0, 200, 100}));
    EXPECT_TRUE(editor->clipObject().isSelected());

    // clipRect() is in picture units and the clip object's rect is offset by the (20, 10) margin,
    // so {10, 10, 110, 60} becomes {30, 20, 130, 70}.
    editor->setClipRect({10, 10, 110, 60});
    EXPECT_EQ(editor->clipObject().rect(), (TRect{30, 20, 130, 70}));
    EXPECT_EQ(editor->clipRect(), (TRect{10, 10, 110, 60}));
}

TEST_F(ClipEditorTest, ShiftCannotReleaseALockedAspect) {
    editor->setClipRect({0, 0, 100, 50});
    editor->clipObject().setKeepAspect(true);
    editor->clipObject().setAspectLocked(true);
    editor->refreshHandles();
    drag({120, 60}, {41, 5}, Qt::ShiftModifier);  // handle 7 of the clip, the margin being 20 × 10
    const TRect locked = editor->clipRect();
    EXPECT_EQ(locked.left, 0);
    EXPECT_EQ(rectWidth(locked), 2 * rectHeight(locked));
    EXPECT_GT(rectWidth(locked), 100);

    editor->setClipRect({0, 0, 100, 50});
    editor->clipObject().setAspectLocked(false);
    drag({120, 60}, {41, 5}, Qt::ShiftModifier);
    EXPECT_NE(rectWidth(editor->clipRect()), 2 * rectHeight(editor->clipRect()));
}

TEST_F(ClipEditorTest, MovingTheClipNeverCopiesIt) {
    editor->setClipRect({10, 10, 110, 60});
    // (80, 45) lies inside the clip object's {30, 20, 130, 70}, so the Ctrl drag grabs its body.
    drag({80, 45}, {12, 8}, Qt::ControlModifier);
    EXPECT_EQ(editor->drawObjects().size(), 1u);
    EXPECT_NE(editor->clipRect(), (TRect{10, 10, 110, 60}));
    EXPECT_EQ(rectWidth(editor->clipRect()), 100);
    EXPECT_EQ(editor->editor().history().undoCaption(), QStringLiteral("移動"));
}

}  // namespace
}  // namespace poremi
