// The menu screen: the whole sheet with every label, choosing the current label, copying and
// moving labels by dragging, the edit commands with their questions, undo and redo, and what
// the screen hands back to the document.

#include "app/module/class_registration.h"
#include "app/screens/menu_screen.h"
#include "app/screens/menu_sheet_site.h"
#include "app/screens/screen_zoom.h"
#include "document/model/editor_context.h"
#include "document/model/label_data.h"
#include "document/model/label_transfer.h"
#include "document/model/owned_object_list.h"
#include "document/model/rect_base.h"
#include "objects/insertion_objects.h"
#include "objects/jan_object.h"
#include "objects/numbering_object.h"
#include "objects/shape_rect.h"
#include "paper/database/extra_paper_info.h"
#include "paper/paper_info.h"
#include "tests/poremi_app/window_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_environment.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::ScriptedUserInterface;
using Mark = TLOFaceForSheet::DragMark;

// Three faces of 400 × 300 side by side on a 1500 × 600 sheet.
std::unique_ptr<TMatrixPaperInfo> threeFacePaper() {
    // Offsets and margins place the row of faces inside the sheet; the tests never work out face
    // places from these numbers but read them back through getFaceOuterRect.
    auto paper = std::make_unique<TMatrixPaperInfo>();
    paper->setPaperName(QStringLiteral("三面テスト"));
    paper->setPhysicalSize(1500, 600);
    paper->setFaceCountX(3);
    paper->setFaceCountY(1);
    paper->setFaceWidth(400);
    paper->setFaceHeight(300);
    paper->setLeftOffset(100);
    paper->setTopOffset(150);
    paper->setRightMargin(50);
    paper->setBottomMargin(50);
    return paper;
}

// Formats the value as eight uppercase hex digits padded with zeros: 400 gives 00000190 and 300
// gives 0000012C. A negative value wraps through quint32 before formatting.
QString hex8(int value) { return QStringLiteral("%1").arg(quint32(value), 8, 16, QLatin1Char('0')).toUpper(); }

// A label on the clipboard as copied from a face of the given size.
std::unique_ptr<QMimeData> clipOfSize(QSize size) {
    OwnedObjectList owned;
    auto* shape = new TLORect;
    // This rectangle is the one the paste test looks for on the target face, so it must differ
    // from the {1, 2, 3, 4} design a row puts there first.
    shape->setRect({10, 10, 60, 40});
    // The source face size lives only in this name, as "Size" plus width and height through hex8:
    // a 421 × 300 source gives Size000001A50000012C. It is the only part of the clip that changes
    // with the size.
    shape->setName(QStringLiteral("Size") + hex8(size.width()) + hex8(size.height()));
    owned.list().add(shape);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    owned.list().writeTo(buffer);
    auto mime = std::make_unique<QMimeData>();
    // The list is stored under the sheet's own label format, which is what enables the paste
    // command and what the copy test checks for.
    mime->setData(QString::fromLatin1(kSheetLabelMimeType), bytes);
    return mime;
}

// Stores a design made of one rectangle as the label of the given face, on whatever label data is
// passed: the document itself or the screen's working copy.
void putRect(TLabelData& data, int face, const TRect& rect) {
    OwnedObjectList owned;
    auto* shape = new TLORect;
    shape->setRect(rect);
    owned.list().add(shape);
    data.saveLabelObjects(face, owned.list());
}

// The rectangle of a rectangle object, without its pen.
TRect rectOf(const TDrawObject* object) {
    // Anything that is not rectangle-based yields an empty TRect, so a comparison against a real
    // rectangle fails instead of dereferencing null.
    const auto* shape = dynamic_cast<const TLORectBase*>(object);
    return shape ? shape->rect() : TRect{};
}

TRect firstRect(TLabelData& data, int face) {
    OwnedObjectList owned;
    // Reads the face's design into a fresh list. An empty face leaves the list empty, and the
    // result is then the empty TRect.
    data.loadLabelObjects(face, owned.list());
    const TRect rect = owned.count() ? rectOf(owned.item(0)) : TRect{};
    return rect;
}

// Each test starts from a three-face document in which only face 0 holds a design and faces are
// designed separately. The menu screen is shown and then loaded from that document.
class MenuScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before anything else in the fixture, so every later step that creates, stores or
        // reads drawing objects runs after registration.
        registerAllClasses();
        document.setPaper(*threeFacePaper());
        document.setSeparatelyDesign(true);
        putRect(document, 0, {20, 30, 120, 90});
        // Clears the flag that putRect just raised, so the starting design does not count as a
        // change and screen.isModified() starts false.
        document.setModified(false);
        screen.resize(900, 500);
        screen.show();
        // The window must be on screen before load, so the site has a real viewport size to map
        // pixels against and to fit the automatic zoom to.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
        screen.load(document);
    }
    // Without this, a label left on the clipboard by one test would enable paste in the next one,
    // which CutAndPaste expects to start disabled.
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    MenuSheetSite& site() { return screen.site(); }
    // The screen edits its own copy of the document. Assertions on labels read this copy, and the
    // document changes only through store.
    TLabelData& copy() { return screen.copy().data(); }
    QPoint onFace(int face) {
        // For an outer rectangle running from 100 to 500 across and from 150 to 450 down, this
        // gives the logical point (300, 300), which is then mapped to site pixels at the current
        // zoom.
        const TRect outer = copy().paper()->getFaceOuterRect(face);
        return site().logToPixel({(outer.left + outer.right) / 2, (outer.top + outer.bottom) / 2});
    }
    void mouse(QEvent::Type type, QPoint pixel, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {}) {
        // Press and release report the left button as the button that changed, while a move
        // reports none. The buttons argument is the state held during the event, so a release
        // passes NoButton.
        QMouseEvent event(type, QPointF(pixel), QPointF(site().mapToGlobal(pixel)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, modifiers);
        QApplication::sendEvent(&site(), &event);
    }
    void press(QPoint pixel) { mouse(QEvent::MouseButtonPress, pixel, Qt::LeftButton); }
    // A drag is a press at the centre of the source face, then one move and a release at the
    // target centre. Only the move and the release carry the modifiers, so Shift decides the mark
    // while the drag is over the target.
    void drag(int from, int to, Qt::KeyboardModifiers modifiers = {}) {
        press(onFace(from));
        mouse(QEvent::MouseMove, onFace(to), Qt::LeftButton, modifiers);
        mouse(QEvent::MouseButtonRelease, onFace(to), Qt::NoButton, modifiers);
    }
    // Reports for faces 0 to 2 whether the working copy holds a label, so a step can be checked in
    // one comparison such as {true, true, false}.
    std::vector<bool> labelled() {
        std::vector<bool> faces;
        for (int face = 0; face < 3; ++face) faces.push_back(copy().hasLabelData(face));
        return faces;
    }

    // Records every question the screen asks, and answers each one with whatever the test queued
    // through answer or answerFile.
    ScriptedUserInterface ui;
    TLabelData document{nullptr};
    EditorContext context;
    // Members are built in declaration order, so context exists before the screen that takes it by
    // reference.
    TfrmQelMenu screen{context};
};

TEST_F(MenuScreenTest, TheSheetShowsEveryFaceInFrontOfTheDesignsMovedOntoTheirFaces) {
    // The site's logical size equals the paper's physical size of 1500 × 600.
    EXPECT_EQ(site().logicalSize(), QSize(1500, 600));
    ASSERT_EQ(site().faces().size(), 3u);
    // Face 0 is the current label after load, so its face object shows as selected.
    EXPECT_TRUE(site().faces()[0]->isFaceSelected());
    // The design of face 0 lies at its place on the sheet, behind the faces and out of reach.
    const std::vector<TDrawObject*> objects = site().drawObjects();
    // Four objects: face 0's design first, then the three face objects. Being first puts the
    // design behind the faces.
    ASSERT_EQ(objects.size(), 4u);
    const TRect outer = copy().paper()->getFaceOuterRect(0);
    // The design's own rectangle {20, 30, 120, 90} is shifted by the top-left corner of face 0's
    // outer rectangle.
    EXPECT_EQ(rectOf(objects[0]), (TRect{outer.left + 20, outer.top + 30, outer.left + 120, outer.top + 90}));
    EXPECT_FALSE(objects[0]->selectable());
    EXPECT_FALSE(objects[0]->isEnabled());
    // Each face centre, mapped back through faceAt, lands on its own face, which the helpers
    // onFace and drag rely on.
    for (int face = 0; face < 3; ++face) EXPECT_EQ(site().faceAt(onFace(face)), face);
    EXPECT_EQ(screen.modelText(), QStringLiteral("型番：三面テスト"));
    EXPECT_EQ(screen.makerText(), QStringLiteral("メーカー："));
    EXPECT_FALSE(screen.isModified());
}

TEST_F(MenuScreenTest, DragCopyShiftMoveAndClearAreEachOneUndoableStep) {
    // Copy onto the empty face 1: no question.
    drag(0, 1);
    EXPECT_TRUE(ui.questions().isEmpty());
    EXPECT_EQ(labelled(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(firstRect(copy(), 1), (TRect{20, 30, 120, 90}));
    EXPECT_TRUE(screen.isModified());
    ASSERT_TRUE(screen.actUndo->isEnabled());
    screen.actUndo->trigger();
    EXPECT_EQ(labelled(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(screen.actRedo->isEnabled());
    screen.actRedo->trigger();
    EXPECT_EQ(labelled(), (std::vector<bool>{true, true, false}));

    // Shift moves face 0's label onto face 2; the source becomes empty.
    press(onFace(0));
    EXPECT_EQ(copy().currentLabelNo(), 0);
    mouse(QEvent::MouseMove, onFace(2), Qt::LeftButton, Qt::ShiftModifier);
    // Shift held on the move turns the target's mark to Move; the release clears it again.
    EXPECT_EQ(site().faces()[2]->dragMark(), Mark::Move);
    mouse(QEvent::MouseButtonRelease, onFace(2), Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(site().faces()[2]->dragMark(), Mark::None);
    EXPECT_EQ(labelled(), (std::vector<bool>{false, true, true}));
    screen.actUndo->trigger();
    EXPECT_EQ(labelled(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(firstRect(copy(), 0), (TRect{20, 30, 120, 90}));
    screen.actRedo->trigger();
    EXPECT_EQ(labelled(), (std::vector<bool>{false, true, true}));

    // Clear face 2 after Yes; No before it changes nothing and records nothing.
    press(onFace(2));
    ASSERT_TRUE(screen.actClear->isEnabled());
    ui.answer(mrNo);
    screen.actClear->trigger();
    EXPECT_EQ(labelled(), (std::vector<bool>{false, true, true}));
    ui.answer(mrYes);
    screen.actClear->trigger();
    // Both triggers asked the same question; only the one answered Yes removed the label.
    EXPECT_EQ(ui.questions().size(), 2);
    EXPECT_EQ(ui.questions().last().text, labelDeleteQuestion());
    EXPECT_EQ(labelled(), (std::vector<bool>{false, true, false}));
    // Clear turns off once the current face is empty.
    EXPECT_FALSE(screen.actClear->isEnabled());
    screen.actUndo->trigger();
    EXPECT_EQ(labelled(), (std::vector<bool>{false, true, true}));
    screen.actRedo->trigger();
    EXPECT_EQ(labelled(), (std::vector<bool>{false, true, false}));
    // Three steps back reach the start.
    for (int step = 0; step < 3; ++step) screen.actUndo->trigger();
    EXPECT_EQ(labelled(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(screen.actUndo->isEnabled());
}

TEST_F(MenuScreenTest, CutAndPasteCarryTheLabelAndAreUndone) {
    // Face 0 is current and labelled, so Cut is available; paste is not, because TearDown left the
    // clipboard empty.
    ASSERT_TRUE(screen.actCut->isEnabled());
    EXPECT_FALSE(screen.actPaste->isEnabled());
    // Cut asks before removing the label, and the queued Yes lets it go ahead.
    ui.answer(mrYes);
    screen.actCut->trigger();
    EXPECT_EQ(labelled(), (std::vector<bool>{false, false, false}));
    // Paste turns on once the cut label is on the clipboard.
    EXPECT_TRUE(screen.actPaste->isEnabled());
    press(onFace(2));
    // Face 2 is empty, so the paste asks nothing and places the cut design unchanged.
    screen.actPaste->trigger();
    EXPECT_EQ(labelled(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(firstRect(copy(), 2), (TRect{20, 30, 120, 90}));
    // Two steps were recorded, the paste and then the cut, and undo reverses them in that order.
    screen.actUndo->trigger();
    EXPECT_EQ(labelled(), (std::vector<bool>{false, false, false}));
    screen.actUndo->trigger();
    EXPECT_EQ(labelled(), (std::vector<bool>{true, false, false}));
    // Copy leaves the label and records no step.
    press(onFace(0));
    screen.actCopy->trigger();
    EXPECT_EQ(labelled(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QString::fromLatin1(kSheetLabelMimeType)));
    // Redo stays enabled after the copy, which is how the test sees that copying recorded nothing.
    EXPECT_TRUE(screen.actRedo->isEnabled());
}

TEST_F(MenuScreenTest, PasteAsksAsTheSizesAndTheTargetRequire) {
    struct Row {
        const char* what;
        QSize source;
        bool targetLabelled;
        int answer;
        // The question expected for the row, or none.
        QString question;  // empty: none asked
        bool pasted;
    };
    const QSize face(400, 300);
    // A source up to 20 off the face in width or height goes in without asking about size, while
    // 21 asks. A labelled target always asks about replacing instead, even at 20 off. Cancel
    // counts as No.
    const Row rows[] = {
        {"same size onto an empty face", face, false, mrNone, {}, true},
        {"21 wider onto an empty face", face + QSize(21, 0), false, mrYes, labelSizeDiffersQuestion(), true},
        {"21 lower, answered No", face + QSize(0, -21), false, mrNo, labelSizeDiffersQuestion(), false},
        {"exactly 20 off onto an empty face", face + QSize(20, -20), false, mrNone, {}, true},
        {"exactly 20 off onto a design", face + QSize(-20, 20), true, mrYes, labelReplaceQuestion(), true},
        {"same size onto a design, answered No", face, true, mrNo, labelReplaceQuestion(), false},
        {"same size onto a design, box closed", face, true, mrCancel, labelReplaceQuestion(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Set the wanted state of face 1 on the working copy before reloading. Earlier rows may
        // have left a pasted label there.
        if (row.targetLabelled)
            putRect(copy(), 1, {1, 2, 3, 4});
        else
            copy().deleteLabel(1);
        // Reloading also rebuilds the working copy from the document, whose face 1 is always
        // empty. That is why the design is put back on face 1 after the load.
        screen.load(document);  // the history starts empty
        if (row.targetLabelled) putRect(copy(), 1, {1, 2, 3, 4});
        press(onFace(1));
        QGuiApplication::clipboard()->setMimeData(clipOfSize(row.source).release());
        const qsizetype asked = ui.questions().size();
        // An answer is queued only when a question is expected.
        if (!row.question.isEmpty()) ui.answer(row.answer);
        screen.actPaste->trigger();
        if (row.question.isEmpty()) {
            EXPECT_EQ(ui.questions().size(), asked);
        } else {
            // At most one question per paste: a labelled target asks only about replacing, even
            // when the size is also off.
            ASSERT_EQ(ui.questions().size(), asked + 1);
            EXPECT_EQ(ui.questions().last().text, row.question);
            // Every question offers exactly Yes and No.
            EXPECT_EQ(ui.questions().last().buttons, (QList<MessageButton>{MessageButton::Yes, MessageButton::No}));
        }
        // Face 1's first rectangle shows which design won: {10, 10, 60, 40} from the clip, or the
        // {1, 2, 3, 4} placeholder or nothing when the paste was refused.
        EXPECT_EQ(firstRect(copy(), 1) == (TRect{10, 10, 60, 40}), row.pasted);
        // A paste that went ahead is an undoable step, and a refused one leaves the history empty,
        // as the reload made it.
        EXPECT_EQ(screen.actUndo->isEnabled(), row.pasted);
    }
}

TEST_F(MenuScreenTest, StoreWritesTheLabelsAndAReloadShowsThem) {
    // Unmodified, only the current label goes back.
    press(onFace(2));
    // The document's current label is set to 0 here, so the 2 read back can only come from store.
    document.setCurrentLabelNo(0);
    // Store returns false when nothing changed, yet it still writes the current label number, and
    // the document's modified flag stays as it was.
    EXPECT_FALSE(screen.store(document));
    EXPECT_EQ(document.currentLabelNo(), 2);
    EXPECT_FALSE(document.modified());

    // The press makes face 0 current. Then face 0's label is copied to face 1 and moved with Shift
    // to face 2.
    press(onFace(0));
    drag(0, 1);
    drag(0, 2, Qt::ShiftModifier);
    ASSERT_EQ(labelled(), (std::vector<bool>{false, true, true}));
    ASSERT_TRUE(screen.isModified());
    EXPECT_TRUE(screen.store(document));
    // Storing the changes empties the shared history, so nothing from this screen can be undone
    // afterwards.
    EXPECT_FALSE(context.history().canUndo());
    EXPECT_FALSE(document.hasLabelData(0));
    EXPECT_EQ(firstRect(document, 1), (TRect{20, 30, 120, 90}));
    EXPECT_EQ(firstRect(document, 2), (TRect{20, 30, 120, 90}));
    // The current label is 0 because the last press, the start of the Shift drag, was on face 0,
    // even though that face is now empty.
    EXPECT_EQ(document.currentLabelNo(), 0);

    // A second screen on the same context, loaded from the stored document, must show the stored
    // designs in face order.
    TfrmQelMenu again(context);
    again.load(document);
    const std::vector<TDrawObject*> shown = again.site().drawObjects();
    std::vector<TRect> designs;
    for (TDrawObject* object : shown)
        if (!dynamic_cast<TLOFaceForSheet*>(object)) designs.push_back(rectOf(object));
    const TRect second = document.paper()->getFaceOuterRect(1);
    const TRect third = document.paper()->getFaceOuterRect(2);
    EXPECT_EQ(designs, (std::vector<TRect>{{second.left + 20, second.top + 30, second.left + 120, second.top + 90},
                                           {third.left + 20, third.top + 30, third.left + 120, third.top + 90}}));
    EXPECT_FALSE(again.isModified());
}

TEST_F(MenuScreenTest, OneDesignForAllFacesDisablesTheSheetAndItsCommands) {
    // With one design for all faces, the screen is reloaded in that mode.
    document.setSeparatelyDesign(false);
    screen.load(document);
    EXPECT_FALSE(site().isEnabled());
    // No face is chosen, reported as -1.
    EXPECT_EQ(site().chosenFace(), -1);
    // A label of the right size on the clipboard still leaves paste disabled, so the disabling
    // comes from the mode and not from the clipboard.
    QGuiApplication::clipboard()->setMimeData(clipOfSize({400, 300}).release());
    for (QAction* command : {screen.actCut, screen.actCopy, screen.actPaste, screen.actClear})
        EXPECT_FALSE(command->isEnabled()) << command->text().toStdString();
    // Every face shows face 0's design.
    int designs = 0;
    // Counts everything that is not a face object: face 0's design once per face.
    for (TDrawObject* object : site().drawObjects()) designs += dynamic_cast<TLOFaceForSheet*>(object) ? 0 : 1;
    EXPECT_EQ(designs, 3);
    // A direct drop onto face 1 changes nothing in this mode.
    screen.dropLabel(1, false);
    EXPECT_FALSE(screen.isModified());
}

TEST_F(MenuScreenTest, APressBesideEveryFaceKeepsTheCurrentLabel) {
    press(onFace(1));
    ASSERT_EQ(copy().currentLabelNo(), 1);
    // Pressing a face updates the document's current label at once, not only the working copy's.
    EXPECT_EQ(document.currentLabelNo(), 1);
    // The logical point (20, 20) lies in the sheet's corner beside every face.
    press(site().logToPixel({20, 20}));
    EXPECT_EQ(copy().currentLabelNo(), 1);
    EXPECT_EQ(site().chosenFace(), 1);
    // Such a press starts no drag, so no face is pressed, and the chosen face stays 1.
    EXPECT_EQ(site().pressedFace(), -1);
}

TEST_F(MenuScreenTest, EscapeCancelsADragAndShiftChangesItsMark) {
    press(onFace(0));
    mouse(QEvent::MouseMove, onFace(1), Qt::LeftButton);
    ASSERT_EQ(site().targetFace(), 1);
    EXPECT_EQ(site().faces()[1]->dragMark(), Mark::Copy);
    // Pressing and releasing Shift alone during a drag switches the mark between Move and Copy,
    // without any mouse move.
    QTest::keyPress(&site(), Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(site().faces()[1]->dragMark(), Mark::Move);
    QTest::keyRelease(&site(), Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(site().faces()[1]->dragMark(), Mark::Copy);
    // Onto another face the old mark goes.
    mouse(QEvent::MouseMove, onFace(2), Qt::LeftButton);
    EXPECT_EQ(site().faces()[1]->dragMark(), Mark::None);
    EXPECT_EQ(site().faces()[2]->dragMark(), Mark::Copy);
    // Escape ends the drag: every mark clears and both the pressed and the target face go back to
    // -1.
    QTest::keyClick(&site(), Qt::Key_Escape);
    EXPECT_EQ(site().faces()[2]->dragMark(), Mark::None);
    EXPECT_EQ(site().pressedFace(), -1);
    EXPECT_EQ(site().targetFace(), -1);
    // A release after Escape drops nothing and asks nothing.
    mouse(QEvent::MouseButtonRelease, onFace(2), Qt::NoButton);
    EXPECT_EQ(labelled(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(ui.questions().isEmpty());
    // Released on its own face after wandering, or beside every face, nothing happens either.
    press(onFace(0));
    mouse(QEvent::MouseMove, onFace(1), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, onFace(0), Qt::NoButton);
    press(onFace(0));
    mouse(QEvent::MouseMove, onFace(1), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, site().logToPixel({5, 5}), Qt::NoButton);
    EXPECT_EQ(labelled(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(screen.isModified());
}

TEST_F(MenuScreenTest, TheZoomChoicesScaleTheSheetAndAutomaticFitsIt) {
    // The screen starts in automatic zoom, which this test sets back at its end for the screens
    // that follow.
    ASSERT_TRUE(screen.zoom().automatic());
    const QSize room = screen.scrollArea().viewport()->size();
    EXPECT_LE(site().width(), room.width());
    EXPECT_LE(site().height(), room.height());
    // The fitted sheet stays within the viewport yet fills more than three quarters of it in at
    // least one direction. A 1000 × 400 viewport, for example, needs a site wider than 750 or
    // taller than 300.
    EXPECT_TRUE(site().width() > room.width() * 3 / 4 || site().height() > room.height() * 3 / 4);
    // The automatic zoom keeps the horizontal scroll bar off, and a fixed percentage lets it
    // appear as needed.
    EXPECT_EQ(screen.scrollArea().horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    screen.zoom().choose(200);
    EXPECT_EQ(site().scaler().scale(), 200);
    EXPECT_EQ(screen.scrollArea().horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    screen.resize(700, 400);
    // A fixed zoom keeps its scale when the window is resized.
    EXPECT_EQ(site().scaler().scale(), 200);
    screen.zoom().choose(ScreenZoom::kAutomatic);
    const int fitted = site().scaler().scale();
    screen.resize(1000, 700);
    // Lets the resize reach the viewport so the automatic zoom can refit before the scale is read.
    QCoreApplication::processEvents();
    EXPECT_GT(site().scaler().scale(), fitted);
    // The next menu screen starts with the zoom of the last one.
    {
        TfrmQelMenu other(context);
        other.zoom().choose(75);
    }
    EXPECT_EQ(ScreenZoom::remembered(ScreenKind::Menu), 75);
    {
        TfrmQelMenu other(context);
        EXPECT_EQ(other.zoom().percent(), 75);
        // Setting automatic back leaves the remembered value as the next test's fixture expects
        // it.
        other.zoom().choose(ScreenZoom::kAutomatic);
    }
    EXPECT_EQ(ScreenZoom::remembered(ScreenKind::Menu), ScreenZoom::kAutomatic);
    QStringList captions;
    for (QAction* choice : screen.viewMenu().actions()) captions << choice->text();
    // The seven fixed percentages come first, then the automatic choice last.
    EXPECT_EQ(captions, (QStringList{"25%", "50%", "75%", "100%", "150%", "200%", "400%", "自動(&A)"}));
}

// ---- in the main window ----------------------------------------------------------------

using MenuScreenWindowTest = test::WindowTest;

// Collects the captions of the menu bar's top-level menus in order.
QStringList barTexts(QMenuBar* bar) {
    QStringList texts;
    for (QAction* menu : bar->actions()) texts << menu->text();
    return texts;
}

TEST_F(MenuScreenWindowTest, TheMainWindowHostsTheMenuScreenWithItsMenusAndButtons) {
    // Starting with an empty file name leaves the main window hosting the menu screen.
    window->startWith(QString());
    auto* menu = dynamic_cast<TfrmQelMenu*>(window->hostedScreen());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(barTexts(window->menuBar()),
              (QStringList{"ファイル(&F)", "編集(&E)", "表示(&V)", "モード(&M)", "ツール(&T)", "ヘルプ(&H)"}));
    QStringList edit;
    for (QAction* item : menu->editMenu().actions())
        if (!item->isSeparator()) edit << item->text() + QLatin1Char('|') + item->shortcut().toString();
    EXPECT_EQ(edit, (QStringList{"取り消し(&U)|Ctrl+Z", "やり直し(&R)|", "切り取り(&T)|Ctrl+X", "コピー(&C)|Ctrl+C",
                                 "貼り付け(&P)|Ctrl+V", "クリア(&D)|Del"}));
    EXPECT_TRUE(window->action(QStringLiteral("actQelMenu"))->isEnabled());
    // Asking for the menu screen while it is already hosted returns false.
    EXPECT_FALSE(window->showScreen(ScreenKind::Menu));

    QStringList buttons;
    // Buttons are listed in the order findChildren returns them.
    for (QPushButton* button : menu->findChildren<QPushButton*>()) buttons << button->text();
    EXPECT_EQ(buttons, (QStringList{"テンプレート", "イメージから", "自由に作る", "印刷", "用紙を変更", "終了"}));
    EXPECT_EQ(menu->findChild<QPushButton*>(QStringLiteral("btnExit"))->toolTip(), QStringLiteral("ぽれみを終了します"));
    // Buttons follow their commands.
    EXPECT_TRUE(menu->findChild<QPushButton*>(QStringLiteral("btnTemplate"))->isEnabled());
    EXPECT_TRUE(menu->findChild<QPushButton*>(QStringLiteral("btnPrint"))->isEnabled());
    const TPaperInfo* paper = window->document().paper();
    // Both labels show a fixed prefix followed by the paper name and the company from the extra
    // paper information.
    EXPECT_EQ(menu->findChild<QLabel*>(QStringLiteral("lblModel"))->text(), QStringLiteral("型番：") + paper->paperName());
    EXPECT_EQ(menu->findChild<QLabel*>(QStringLiteral("lblMaker"))->text(),
              QStringLiteral("メーカー：") + window->document().extraPaperInfo().company());

    // A new document replaces the screen's content, not its menus.
    ASSERT_TRUE(window->newDocument());
    // The edit menu stays in the bar exactly once after a new document.
    EXPECT_EQ(barTexts(window->menuBar()).count(QStringLiteral("編集(&E)")), 1);
}

TEST_F(MenuScreenWindowTest, ButtonsDoubleClicksAndTheContextMenuReachTheCommands) {
    window->resize(900, 700);
    window->startWith(QString());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* menu = dynamic_cast<TfrmQelMenu*>(window->hostedScreen());
    ASSERT_NE(menu, nullptr);
    QAction* free = window->action(QStringLiteral("actQelEditFree"));
    auto* freeButton = menu->findChild<QPushButton*>(QStringLiteral("btnFree"));
    int runs = 0;
    QObject::connect(free, &QAction::triggered, [&runs] { ++runs; });
    // Disabling the action greys its button too, so a click on the button runs nothing; enabling
    // it lets the click through.
    free->disconnect(window.get());  // counted only: the menu screen stays
    free->setEnabled(false);
    // A disabled command runs from nowhere.
    QTest::mouseClick(freeButton, Qt::LeftButton);
    EXPECT_EQ(runs, 0);
    free->setEnabled(true);
    ASSERT_TRUE(freeButton->isEnabled());
    QTest::mouseClick(freeButton, Qt::LeftButton);
    EXPECT_EQ(runs, 1);

    const TLabelData& document = window->document();
    const auto centre = [&](int face) {
        const TRect outer = document.paper()->getFaceOuterRect(face);
        return menu->site().logToPixel({(outer.left + outer.right) / 2, (outer.top + outer.bottom) / 2});
    };
    // The first click of a double click chooses the face.
    QTest::mouseClick(&menu->site(), Qt::LeftButton, {}, centre(1));
    // A double click on a face runs the free-design command and leaves that face as the current
    // label. A double click beside every face runs nothing.
    QTest::mouseDClick(&menu->site(), Qt::LeftButton, {}, centre(1));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(menu->copy().currentLabel(), 1);
    QTest::mouseDClick(&menu->site(), Qt::LeftButton, {}, menu->site().logToPixel({5, 5}));
    EXPECT_EQ(runs, 2);

    // The context menu over a face makes it the current label first.
    QContextMenuEvent request(QContextMenuEvent::Mouse, centre(0), menu->site().mapToGlobal(centre(0)));
    QApplication::sendEvent(&menu->site(), &request);
    EXPECT_EQ(menu->copy().currentLabel(), 0);
    EXPECT_EQ(menu->site().chosenFace(), 0);
    EXPECT_TRUE(menu->editMenu().isVisible());
    // Closed so the popup does not outlive the test.
    menu->editMenu().close();
}

TEST_F(MenuScreenWindowTest, TheSheetShowsEachFacesDesignOnlyOnThatFace) {
    window->resize(900, 700);
    window->startWith(QString());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Only face 0 gets a barcode, and loadScreen rebuilds the screen so it shows it.
    test::putBarcode(window->document(), 0);
    window->loadScreen();
    auto* menu = dynamic_cast<TfrmQelMenu*>(window->hostedScreen());
    ASSERT_NE(menu, nullptr);
    const QImage sheet = menu->site().grab().toImage();
    const TLabelData& document = window->document();
    const auto darkPixels = [&](int face) {
        // Counts pixels darker than gray 60 inside the face's rectangle in pixels, skipping any
        // that fall outside the grabbed image.
        const QRect area = menu->site().logToPixelRect(document.paper()->getFaceOuterRect(face));
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (sheet.rect().contains(x, y) && qGray(sheet.pixel(x, y)) < 60) ++dark;
        return dark;
    };
    // The barcode darkens the first face; the second shows only its outline.
    EXPECT_GT(darkPixels(0), 100);
    EXPECT_LT(darkPixels(1), darkPixels(0) / 4);
}

// Run again under Xvfb: the screen on the default CD paper with one designed face and another
// chosen, kept for people to look at.
TEST_F(MenuScreenWindowTest, ScreenshotOfTheDefaultPaper) {
    window->resize(1000, 720);
    window->startWith(QString());
    test::putBarcode(window->document(), 0);
    window->loadScreen();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* menu = dynamic_cast<TfrmQelMenu*>(window->hostedScreen());
    ASSERT_NE(menu, nullptr);
    // The default paper must have at least two faces so face 1 can be chosen.
    ASSERT_GT(window->document().paper()->getFaceCount(), 1);
    const TRect second = window->document().paper()->getFaceOuterRect(1);
    const QPoint onSecond = menu->site().logToPixel({(second.left + second.right) / 2, (second.top + second.bottom) / 2});
    QTest::mouseClick(&menu->site(), Qt::LeftButton, {}, onSecond);
    EXPECT_EQ(menu->site().chosenFace(), 1);
    // The short wait gives the window time to paint before the shot.
    QTest::qWait(200);
    const auto keep = [&](const char* name) {
        // On the xcb platform the shot is taken from the screen; on any other platform the window
        // renders itself into a pixmap.
        const QPixmap shot = QGuiApplication::platformName() == u"xcb" ? window->screen()->grabWindow(window->winId())
                                                                       : window->grab();
        EXPECT_TRUE(shot.toImage().save(test::outputFolder() + QLatin1Char('/') + QLatin1String(name)));
    };
    keep("menu_screen.png");

    // The designed face's label dragged with Shift over the chosen one: the move hatch.
    const TRect first = window->document().paper()->getFaceOuterRect(0);
    const QPoint onFirst = menu->site().logToPixel({(first.left + first.right) / 2, (first.top + first.bottom) / 2});
    // The press on face 0 and a move carrying Shift leave face 1 with the move mark for the second
    // picture.
    QTest::mousePress(&menu->site(), Qt::LeftButton, {}, onFirst);
    QMouseEvent over(QEvent::MouseMove, QPointF(onSecond), QPointF(menu->site().mapToGlobal(onSecond)), Qt::NoButton,
                     Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&menu->site(), &over);
    EXPECT_EQ(menu->site().faces()[1]->dragMark(), TLOFaceForSheet::DragMark::Move);
    QTest::qWait(200);
    keep("menu_screen_drag.png");
    // Escape ends the drag before the test finishes, so nothing is dropped.
    QTest::keyClick(&menu->site(), Qt::Key_Escape);
}

// With a bound merge file, label i of the sheet shows record i and number i + 1, as it prints.
TEST_F(MenuScreenWindowTest, ScreenshotOfMergedRecords) {
    window->resize(1000, 720);
    window->startWith(QString());
    TLabelData& document = window->document();
    const int faces = document.paper()->getFaceCount();
    ASSERT_GT(faces, 1);
    // Every face gets the same design: an insertion text and a numbering headed "No.".
    for (int face = 0; face < faces; ++face) {
        OwnedObjectList design;
        auto* text = new TLOInsText;
        text->setRect({250, 150, 950, 260});
        text->setInsertionText(QStringLiteral("見本"));
        design.list().add(text);
        auto* numbering = new TLONumbering;
        numbering->setRect({250, 270, 950, 380});
        numbering->setHeaderText(QStringLiteral("No."));
        design.list().add(numbering);
        document.saveLabelObjects(face, design.list());
    }
    const QString csv = root + QStringLiteral("/documents/records.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two records, one per line, written as UTF-8 with CRLF line ends.
    file.write(QStringLiteral("一番目\r\n二番目\r\n").toUtf8());
    file.close();
    // The queued file answers the file dialog that actCSVSelect opens, which binds the file to the
    // document.
    ui.answerFile(csv);
    window->action(QStringLiteral("actCSVSelect"))->trigger();
    EXPECT_EQ(document.csvFile(), csv);
    // Reloading the screen after binding lets the sheet show the merged values.
    window->loadScreen();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* menu = dynamic_cast<TfrmQelMenu*>(window->hostedScreen());
    ASSERT_NE(menu, nullptr);
    std::map<int, QString> shown;  // face → "text|number"
    for (TDrawObject* object : menu->site().drawObjects()) {
        const QPoint centre = rectCenter(object->getBounds());
        int face = 0;
        while (face < faces && !document.paper()->getFaceOuterRect(face).toQRect().contains(centre)) ++face;
        // Text goes in front and the number behind, so each face reads "text|number" whatever
        // order the objects come in.
        if (auto* text = dynamic_cast<TLOInsText*>(object)) shown[face].prepend(text->text().join(u'/'));
        if (auto* numbering = dynamic_cast<TLONumbering*>(object)) shown[face].append(u'|' + numbering->text().join(u'/'));
    }
    EXPECT_EQ(shown[0], QStringLiteral("一番目|No.1"));
    EXPECT_EQ(shown[1], QStringLiteral("二番目|No.2"));
    // On a third face, past the two records, the text shows three full-width spaces while the
    // number still counts on to 3.
    if (faces > 2) {
        EXPECT_EQ(shown[2], QStringLiteral("　　　|No.3")) << "beyond the records";
    }
    QTest::qWait(200);
    const QPixmap shot = QGuiApplication::platformName() == u"xcb" ? window->screen()->grabWindow(window->winId())
                                                                   : window->grab();
    EXPECT_TRUE(shot.toImage().save(test::outputFolder() + QStringLiteral("/menu_screen_merge.png")));
}

}  // namespace
}  // namespace poremi
