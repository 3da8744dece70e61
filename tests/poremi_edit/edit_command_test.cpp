// The edit commands on a shown site beside a line edit and an editable combo box.

#include "base/error.h"
#include "document/model/editor_context.h"
#include "document/model/label_object.h"
#include "document/model/owned_object_list.h"
#include "document/stream/stream_error.h"
#include "edit/clipboard_objects.h"
#include "edit/draw_site.h"
#include "edit/edit_command_actions.h"
#include "objects/object_classes.h"
#include "objects/picture_image.h"
#include "objects/shape_rect.h"
#include "objects/text_object.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QMimeData>
#include <QtCore/QtEndian>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace poremi {
namespace {

// The window holds a 1200 × 1200 site, a line edit and an editable font-size combo box.
// EditCommands actions are added to the window and watch the site. Every site is made on the same
// EditorContext, whose history() the tests read.
class EditCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static's initialiser runs once per process, so the object classes are registered
        // once across all tests.
        static const bool registered = [] {
            registerObjectClasses();
            return true;
        }();
        (void)registered;
        // Each test gets a fresh EditorContext member, so the designer is registered again for
        // every test.
        editor.designers().registerDesigner(std::make_shared<TLOCreator>());
        // Cleared so that an earlier test's clipboard can neither enable Paste nor feed a paste.
        QGuiApplication::clipboard()->clear();

        site = makeSite(1200, 1200);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(site);
        lineEdit = new QLineEdit(&window);
        layout->addWidget(lineEdit);
        fontSize = new QComboBox(&window);
        fontSize->setEditable(true);
        fontSize->addItems({QStringLiteral("10"), QStringLiteral("12")});
        layout->addWidget(fontSize);
        commands = new EditCommands(&window);
        // Added to the window so their shortcuts work inside it.
        for (QAction* action : commands->actions()) window.addAction(action);
        commands->watchSite(*site);
        window.resize(600, 700);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // An X server without a window manager activates the window only when told (xdotool).
        if (QGuiApplication::platformName() != u"xcb") {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        }
        // The focus starts on the site, so the commands act on its objects unless a test moves the
        // focus.
        site->setFocus();
        QApplication::processEvents();
    }

    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    TDrawSite* makeSite(int width, int height, QWidget* parent = nullptr) {
        auto* made = new TDrawSite(editor, parent);
        made->setResolution({96, 96});
        // At 254 units per inch, a 96-pixel inch on a 96 dpi screen spans 254 logical units.
        made->scaler().setUnitDpi(254);
        made->setLogSize(width, height);
        return made;
    }

    template <class T>
    T* add(const TRect& r, TDrawSite* on = nullptr) {
        // Objects go on the fixture's site unless another site is given; site is a QPointer, hence
        // data().
        TDrawSite* target = on ? on : site.data();
        auto* object = new T(target);
        object->setRect(r);
        target->addDrawObject(*object);
        return object;
    }

    void select(std::initializer_list<TDrawObject*> objects) {
        // Starts from no selection, so the list becomes the whole selection and an empty list
        // clears it.
        site->deselectAll();
        for (TDrawObject* object : objects) object->setSelected(true);
    }

    // The captions of the enabled commands.
    std::set<QString> enabledCommands() {
        // Refreshed first so that the states reflect the current focus and selection.
        commands->updateStates();
        std::set<QString> enabled;
        for (TDrawSiteActionBase* action : commands->actions())
            if (action->isEnabled()) enabled.insert(action->text());
        return enabled;
    }

    static void setClipboard(const QString& format, const QByteArray& bytes) {
        auto* mime = new QMimeData;
        // QClipboard takes ownership of the QMimeData, so it is not deleted here.
        mime->setData(format, bytes);
        QGuiApplication::clipboard()->setMimeData(mime);
    }

    EditorContext editor;  // outlives the window and its sites
    QWidget window;
    // A QPointer, since the window owns the site and deletes it with its children.
    QPointer<TDrawSite> site;
    QLineEdit* lineEdit = nullptr;
    QComboBox* fontSize = nullptr;
    EditCommands* commands = nullptr;
};

// Captions exactly as text() returns them, with & marking each accelerator, because
// enabledCommands compares them as strings.
const QString kFront = QStringLiteral("前面に移動(&W)");
const QString kBack = QStringLiteral("背面に移動(&K)");
const QString kCopy = QStringLiteral("コピー(&C)");
const QString kCut = QStringLiteral("切り取り(&T)");
const QString kClear = QStringLiteral("クリア(&D)");
const QString kPaste = QStringLiteral("貼り付け(&P)");
const QString kSelectAll = QStringLiteral("すべて選択(&A)");
const QString kLock = QStringLiteral("固定する(&O)");
const QString kUnlock = QStringLiteral("固定しない(&U)");
const QString kUndo = QStringLiteral("取り消し(&U)");
const QString kRedo = QStringLiteral("やり直し(&R)");
const QString kDontPrint = QStringLiteral("印刷禁止にする(&N)");
const QString kDoPrint = QStringLiteral("印刷禁止にしない(&I)");
const QString kVert = QStringLiteral("縦書き(&V)");
const QString kHorz = QStringLiteral("横書き(&H)");
const QString kProperty = QStringLiteral("プロパティ(&O)");

TEST_F(EditCommandTest, EachCommandHasItsCaptionAndTheStandardShortcut) {
    // Map equality also pins the set of commands: sixteen captions, each with its shortcut or
    // none.
    const std::map<QString, QKeySequence> expected{
        {kFront, QKeySequence(QStringLiteral("Ctrl+F"))}, {kBack, QKeySequence(QStringLiteral("Ctrl+B"))},
        {kCopy, QKeySequence(QStringLiteral("Ctrl+C"))},  {kCut, QKeySequence(QStringLiteral("Ctrl+X"))},
        {kClear, QKeySequence(QStringLiteral("Del"))},     {kPaste, QKeySequence(QStringLiteral("Ctrl+V"))},
        {kSelectAll, QKeySequence(QStringLiteral("Ctrl+A"))}, {kLock, {}}, {kUnlock, {}},
        {kUndo, QKeySequence(QStringLiteral("Ctrl+Z"))}, {kRedo, QKeySequence(QStringLiteral("Ctrl+Shift+Z"))},
        {kDontPrint, {}}, {kDoPrint, {}}, {kVert, {}}, {kHorz, {}}, {kProperty, {}},
    };
    std::map<QString, QKeySequence> actual;
    for (TDrawSiteActionBase* action : commands->actions()) actual[action->text()] = action->shortcut();
    EXPECT_EQ(actual, expected);
}

TEST_F(EditCommandTest, EnabledStatesFollowTheSelectionAndTheFocus) {
    TLORect* rect = add<TLORect>({100, 100, 300, 300});
    TLOText* text = add<TLOText>({400, 400, 700, 600});
    text->setText({QStringLiteral("あいう")});

    struct Situation {
        const char* name;
        std::function<void()> arrange;
        std::set<QString> enabled;
    };
    // The situations run in order, and each keeps the flags, focus and selection left by the ones
    // before it.
    const std::vector<Situation> situations{
        {"nothing selected", [&] { select({}); }, {kSelectAll}},
        {"one rectangle",
         [&] { select({rect}); },
         {kFront, kBack, kCopy, kCut, kClear, kSelectAll, kLock, kDontPrint, kProperty}},
        {"a locked rectangle left out of print",
         [&] {
             // Locked and left out of print: kLock and kDontPrint give way to kUnlock and
             // kDoPrint.
             rect->setMovable(false);
             rect->setDontPrint(true);
             select({rect});
         },
         {kFront, kBack, kCopy, kCut, kClear, kSelectAll, kUnlock, kDoPrint, kProperty}},
        {"two objects, the text horizontal",
         [&] {
             // Reset to unlocked and printed. With two objects kProperty drops out, and a
             // horizontal text among them offers kVert.
             rect->setMovable(true);
             rect->setDontPrint(false);
             select({rect, text});
         },
         {kFront, kBack, kCopy, kCut, kClear, kSelectAll, kLock, kDontPrint, kVert}},
        {"a vertical text",
         [&] {
             // A vertical text offers kHorz instead of kVert.
             text->setVertical(true);
             select({text});
         },
         {kFront, kBack, kCopy, kCut, kClear, kSelectAll, kLock, kDontPrint, kHorz, kProperty}},
        {"a text box with selected text, objects selected",
         [&] {
             select({rect, text});
             lineEdit->setText(QStringLiteral("12"));
             // A focused box with selected text takes over: only text commands remain, though
             // objects are still selected on the site.
             lineEdit->setFocus();
             lineEdit->selectAll();
         },
         {kCopy, kCut, kClear, kSelectAll}},
        {"a read-only text box",
         [&] {
             // Read-only text can be copied but not cut or cleared.
             lineEdit->setReadOnly(true);
             lineEdit->selectAll();
         },
         {kCopy, kSelectAll}},
        {"the font-size box without selected text",
         [&] {
             fontSize->setFocus();
             // With no text selected in the focused box only kSelectAll remains. kPaste is absent
             // because SetUp cleared the clipboard.
             fontSize->lineEdit()->deselect();
         },
         {kSelectAll}},
    };
    for (const Situation& situation : situations) {
        SCOPED_TRACE(situation.name);
        situation.arrange();
        // Focus changes arrive as events, so they are processed before the states are read.
        QApplication::processEvents();
        EXPECT_EQ(enabledCommands(), situation.enabled);
    }
}

// Alt+letter on the menu bar takes the focus; the menu's commands keep their target.
TEST_F(EditCommandTest, CommandsOpenedFromTheMenuBarByKeyboardKeepTheirTarget) {
    auto* bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("編集(&E)"));
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->show();
    TLORect* rect = add<TLORect>({100, 100, 300, 300});
    select({rect});
    site->setFocus();
    // The menu bar takes the focus after the site, as Alt+letter would.
    bar->setFocus(Qt::MenuBarFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), bar);
    EXPECT_EQ(enabledCommands(), (std::set<QString>{kFront, kBack, kCopy, kCut, kClear, kSelectAll, kLock, kDontPrint, kProperty}));
    // Clear still acts on the site's selected rectangle. Afterwards, with no objects left, only
    // kUndo is enabled.
    commands->clear->trigger();
    EXPECT_TRUE(site->drawObjects().empty());
    EXPECT_EQ(enabledCommands(), (std::set<QString>{kUndo}));
    commands->undo->trigger();
    EXPECT_EQ(site->drawObjects().size(), 1u);

    // From a text box (which drops its text selection on leaving) the box stays the target,
    // not the site with its selected rectangle.
    select({site->drawObjects().front()});
    // Here the box holds text but no selection, and the expected states are those of that box:
    // only kSelectAll.
    lineEdit->setText(QStringLiteral("12"));
    lineEdit->setFocus();
    bar->setFocus(Qt::MenuBarFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(enabledCommands(), (std::set<QString>{kSelectAll}));
}

TEST_F(EditCommandTest, PasteIsEnabledByTheClipboardFormatsAlone) {
    select({});
    // Bytes that do not form a readable object list; only their format counts for the enabled
    // state.
    const QByteArray damaged = QByteArray::fromHex("05000000545046300007");
    struct Case {
        const char* name;
        QString format;
        QByteArray bytes;
        bool enabled;
    };
    const std::vector<Case> cases{
        {"damaged objects", QString::fromLatin1(kDrawObjectsMimeType), damaged, true},
        {"text", QStringLiteral("text/plain"), "abc", true},
        {"a picture", QStringLiteral("image/png"), "not read", true},
        {"something else", QStringLiteral("application/x-other"), "abc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setClipboard(c.format, c.bytes);
        // Damaged bytes neither raise nor make anything while the states are updated.
        EXPECT_EQ(enabledCommands().count(kPaste), c.enabled ? 1u : 0u);
        EXPECT_TRUE(site->drawObjects().empty());
    }
}

TEST_F(EditCommandTest, CutAndPasteMoveObjectsToASmallerSiteAsOneStepEach) {
    // far's centre (1000, 1000) lies beyond the 500 × 500 site used below; near lies within it.
    TLORect* far = add<TLORect>({900, 900, 1100, 1100});
    TLORect* near = add<TLORect>({100, 100, 200, 200});
    TLORect* kept = add<TLORect>({300, 300, 400, 400});
    far->setName(QStringLiteral("Far"));
    select({far, near});
    // Cut removes both selected objects and leaves kept alone.
    commands->cut->executeOn(*site);
    EXPECT_EQ(site->drawObjects(), std::vector<TDrawObject*>{kept});

    // One undo brings both back, in their places in the order.
    commands->undo->executeOn(*site);
    ASSERT_EQ(site->drawObjects().size(), 3u);
    commands->redo->executeOn(*site);
    ASSERT_EQ(site->drawObjects().size(), 1u);

    // A second site outside the window, on the same editor, so its steps go into the same history.
    std::unique_ptr<TDrawSite> other(makeSite(500, 500));
    const qsizetype steps = editor.history().count();
    // Paste on the other site reads the objects the cut left on the clipboard, in one history
    // step.
    commands->paste->executeOn(*other);
    ASSERT_EQ(other->drawObjects().size(), 2u);
    EXPECT_EQ(editor.history().count(), steps + 1);
    auto* pastedFar = dynamic_cast<TLORect*>(other->drawObjects()[0]);
    auto* pastedNear = dynamic_cast<TLORect*>(other->drawObjects()[1]);
    ASSERT_TRUE(pastedFar && pastedNear);
    EXPECT_EQ(pastedFar->name(), QStringLiteral("Far"));
    EXPECT_TRUE(pastedFar->isSelected() && pastedNear->isSelected());
    // near already fits and keeps its rect.
    EXPECT_EQ(pastedNear->rect(), (TRect{100, 100, 200, 200}));
    // The centre outside the smaller site is pulled 10 units inside.
    EXPECT_EQ(rectCenter(pastedFar->rect()), QPoint(490, 490));
    // Each pasted object now belongs to the other site.
    for (TDrawObject* object : other->drawObjects()) EXPECT_EQ(object->owner(), other.get());

    // Undo and redo take both off and put both back, each once.
    commands->undo->executeOn(*other);
    EXPECT_TRUE(other->drawObjects().empty());
    commands->redo->executeOn(*other);
    EXPECT_EQ(other->drawObjects(), (std::vector<TDrawObject*>{pastedFar, pastedNear}));
    // The shared history unwinds in order: first the paste on the other site, then the redone cut
    // on the first site, which brings back all three objects.
    commands->undo->executeOn(*other);
    commands->undo->executeOn(*site);
    EXPECT_EQ(site->drawObjects().size(), 3u);
}

TEST_F(EditCommandTest, PastingTwiceMakesNewObjectsEachTime) {
    TLORect* rect = add<TLORect>({100, 100, 200, 200});
    select({rect});
    commands->copy->executeOn(*site);
    // Each paste reads the clipboard again and creates fresh objects, so three distinct pointers
    // are shown.
    commands->paste->executeOn(*site);
    commands->paste->executeOn(*site);
    const std::vector<TDrawObject*> shown = site->drawObjects();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(std::set<TDrawObject*>(shown.begin(), shown.end()).size(), 3u);
    // Only the object of the last paste is selected.
    EXPECT_EQ(site->selection(), std::vector<TDrawObject*>{shown.back()});
    commands->undo->executeOn(*site);
    commands->undo->executeOn(*site);
    EXPECT_EQ(site->drawObjects(), std::vector<TDrawObject*>{rect});
}

TEST_F(EditCommandTest, DamagedClipboardBytesRaiseTheReadErrorAndChangeNothing) {
    TLORect* rect = add<TLORect>({100, 100, 200, 200});
    select({rect});
    commands->copy->executeOn(*site);
    // The bytes the copy put on the clipboard, altered below.
    const QByteArray good = QGuiApplication::clipboard()->mimeData()->data(QString::fromLatin1(kDrawObjectsMimeType));
    QByteArray twoClaimed = good;
    // The first four bytes are taken as a little-endian count. Setting it to 2 claims a second
    // object that is not there, and 0x7FFFFFFF with nothing after it claims far more.
    qToLittleEndian<qint32>(2, twoClaimed.data());
    QByteArray huge = good.left(4);
    qToLittleEndian<qint32>(0x7FFFFFFF, huge.data());
    // Three bytes cannot even hold the count.
    const std::vector<std::pair<const char*, QByteArray>> cases{
        {"cut short", good.left(good.size() - 5)},
        {"a second object claimed", twoClaimed},
        {"a huge count and no objects", huge},
        {"three bytes", good.left(3)},
    };
    const qsizetype steps = editor.history().count();
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        setClipboard(QString::fromLatin1(kDrawObjectsMimeType), bytes);
        // Each case fails with EReadError and leaves the site's objects and the history as they
        // were.
        EXPECT_THROW(commands->paste->executeOn(*site), EReadError);
        EXPECT_EQ(site->drawObjects(), std::vector<TDrawObject*>{rect});
        EXPECT_EQ(editor.history().count(), steps);
    }
}

TEST_F(EditCommandTest, AnEmptyObjectListPastesNothing) {
    // A count of zero and no objects: the paste adds nothing and records no step.
    setClipboard(QString::fromLatin1(kDrawObjectsMimeType), QByteArray(4, '\0'));
    commands->paste->executeOn(*site);
    EXPECT_TRUE(site->drawObjects().empty());
    EXPECT_FALSE(editor.history().canUndo());
}

TEST_F(EditCommandTest, LayeringSeveralObjectsKeepsTheirOrderAndUndoesInOneStep) {
    std::vector<TDrawObject*> objects;
    // Five rectangles side by side, a at the back and e at the front.
    for (int i = 0; i < 5; ++i) objects.push_back(add<TLORect>({100 * i, 0, 100 * i + 80, 80}));
    TDrawObject *a = objects[0], *b = objects[1], *c = objects[2], *d = objects[3], *e = objects[4];
    const std::vector<TDrawObject*> original = objects;

    select({a, c});
    commands->bringToFront->executeOn(*site);
    // The selected a and c move to the front, with a still behind c.
    EXPECT_EQ(site->drawObjects(), (std::vector<TDrawObject*>{b, d, e, a, c}));
    EXPECT_EQ(editor.history().undoCaption(), QStringLiteral("最前面"));
    commands->undo->executeOn(*site);
    EXPECT_EQ(site->drawObjects(), original);

    select({b, e});
    commands->sendToBack->executeOn(*site);
    // b and e go to the back, with b still behind e.
    EXPECT_EQ(site->drawObjects(), (std::vector<TDrawObject*>{b, e, a, c, d}));
    commands->undo->executeOn(*site);
    EXPECT_EQ(site->drawObjects(), original);
    commands->redo->executeOn(*site);
    EXPECT_EQ(site->drawObjects(), (std::vector<TDrawObject*>{b, e, a, c, d}));
}

TEST_F(EditCommandTest, TurningByAQuarterStepsStaysInOneTurnAndUndoesInOneStep) {
    for (const int offset : {90, 180, 270}) {
        SCOPED_TRACE(offset);
        // Cleared each round so that canUndo shows the turn of two objects was one step.
        editor.history().clear();
        TLORect* upright = add<TLORect>({100, 100, 300, 200});
        TLOText* turned = add<TLOText>({400, 400, 700, 500});
        turned->setText({QStringLiteral("A")});
        turned->setAngle(300);
        TLORect* unselected = add<TLORect>({800, 800, 900, 900});
        select({upright, turned});
        // A command built here with a caption and an angle offset and run directly on the site.
        TDSAOffsetAngle turn(QStringLiteral("回転"), offset);
        turn.executeOn(*site);
        EXPECT_EQ(upright->angle(), offset);
        // 300 + 90 = 390 wraps to 30, and 180 and 270 give 120 and 210.
        EXPECT_EQ(turned->angle(), (300 + offset) % 360);
        EXPECT_EQ(unselected->angle(), 0);
        commands->undo->executeOn(*site);
        EXPECT_EQ(upright->angle(), 0);
        EXPECT_EQ(turned->angle(), 300);
        EXPECT_FALSE(editor.history().canUndo());
        // Each round creates its own three objects and deletes them here.
        delete upright;
        delete turned;
        delete unselected;
    }
}

TEST_F(EditCommandTest, PrintFlagsChangeOnlyTheirTargetsAndUndoTogether) {
    TLORect* a = add<TLORect>({100, 100, 200, 200});
    TLORect* b = add<TLORect>({300, 300, 400, 400});
    TLORect* already = add<TLORect>({500, 500, 600, 600});
    already->setDontPrint(true);
    select({a, b, already});
    // already was left out of print before the command.
    commands->dontPrint->executeOn(*site);
    EXPECT_TRUE(a->dontPrint() && b->dontPrint() && already->dontPrint());
    // Every selected object is now left out of print, so the command is no longer offered.
    EXPECT_EQ(enabledCommands().count(kDontPrint), 0u);
    commands->undo->executeOn(*site);
    EXPECT_FALSE(a->dontPrint() || b->dontPrint());
    // The undo restores each object's earlier flag: a and b print again, and already still does
    // not.
    EXPECT_TRUE(already->dontPrint());

    select({a, already});
    // doPrint changes already; a was printable already.
    commands->doPrint->executeOn(*site);
    EXPECT_FALSE(already->dontPrint());
    commands->lock->executeOn(*site);
    // Lock changes only the selected a and already, not b.
    EXPECT_FALSE(a->movable() || already->movable());
    EXPECT_TRUE(b->movable());
    commands->undo->executeOn(*site);
    // One undo makes both movable again.
    EXPECT_TRUE(a->movable() && already->movable());
}

TEST_F(EditCommandTest, SelectAllSkipsObjectsThatCannotBeSelected) {
    TLORect* background = add<TLORect>({0, 0, 1200, 1200});
    // The background cannot be selected, so Select All takes a and b in the site's order and
    // records no step.
    background->setSelectable(false);
    TLORect* a = add<TLORect>({100, 100, 200, 200});
    TLOText* b = add<TLOText>({300, 300, 400, 400});
    select({});
    commands->selectAll->executeOn(*site);
    EXPECT_EQ(site->selection(), (std::vector<TDrawObject*>{a, b}));
    EXPECT_FALSE(editor.history().canUndo());
}

TEST_F(EditCommandTest, PlainTextPastesAsATextObjectWithItsLines) {
    auto* mime = new QMimeData;
    // Lines end in CRLF and LF. Both split the text, and the final line break adds no empty line.
    mime->setText(QStringLiteral("一行目\r\n二行目\n"));
    QGuiApplication::clipboard()->setMimeData(mime);
    commands->paste->executeOn(*site);
    ASSERT_EQ(site->drawObjects().size(), 1u);
    auto* text = dynamic_cast<TLOText*>(site->drawObjects()[0]);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), (QStringList{QStringLiteral("一行目"), QStringLiteral("二行目")}));
    EXPECT_TRUE(text->isSelected());
    commands->undo->executeOn(*site);
    EXPECT_TRUE(site->drawObjects().empty());
}

QByteArray pngBytes(QSize size) {
    // A solid red RGB32 picture of the given size, encoded as PNG into memory.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(EditCommandTest, APicturePastesAsAPictureObject) {
    setClipboard(QStringLiteral("image/png"), pngBytes({360, 180}));
    commands->paste->executeOn(*site);
    ASSERT_EQ(site->drawObjects().size(), 1u);
    auto* image = dynamic_cast<TLOImage*>(site->drawObjects()[0]);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->imageData().picture().width(), 360);
    // 180 pixels to the inch.
    EXPECT_EQ(rectWidth(image->rect()), 508);
    EXPECT_EQ(rectHeight(image->rect()), 254);
}

TEST_F(EditCommandTest, APictureBeyondTheBudgetIsRefusedBeforeItsPixels) {
    QByteArray bytes = pngBytes({4, 4});
    // The header's width and height (big-endian, after the signature and the chunk head).
    qToBigEndian<quint32>(60000, bytes.data() + 16);
    setClipboard(QStringLiteral("image/png"), bytes);
    // The paste throws Exception and adds nothing.
    EXPECT_THROW(commands->paste->executeOn(*site), Exception);
    EXPECT_TRUE(site->drawObjects().empty());
}

TEST_F(EditCommandTest, ALineEditKeepsItsOwnTextCommandsAndShortcuts) {
    TLORect* rect = add<TLORect>({100, 100, 200, 200});
    select({rect});
    // One object edit in the history, so that Ctrl+Z in the box can be told apart from an object
    // undo.
    commands->dontPrint->executeOn(*site);  // an object edit to undo
    ASSERT_TRUE(editor.history().canUndo());

    lineEdit->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(lineEdit, QStringLiteral("abc"));
    // Ctrl+Z in the focused line edit undoes its own typing: the text is empty again and rect
    // stays out of print.
    QTest::keyClick(lineEdit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(lineEdit->text(), QString());
    EXPECT_TRUE(rect->dontPrint());

    // The menu's commands act on the box too.
    lineEdit->setText(QStringLiteral("12pt"));
    lineEdit->selectAll();
    // States are refreshed with text selected in the box, so Copy targets the box and copies its
    // text, not objects.
    commands->updateStates();
    commands->copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12pt"));
    EXPECT_EQ(site->drawObjects().size(), 1u);
    lineEdit->setSelection(0, 2);
    commands->updateStates();
    // Clear deletes the two selected characters, the first two of 12pt.
    commands->clear->trigger();
    EXPECT_EQ(lineEdit->text(), QStringLiteral("pt"));
    EXPECT_EQ(site->drawObjects().size(), 1u);
}

TEST_F(EditCommandTest, ShortcutsReachTheSiteOrTheFocusedBoxWithoutAmbiguity) {
    // Static because the handler must be a capture-less lambda to convert to QtMessageHandler. It
    // collects every message until the previous handler is restored.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        warnings << text;
    });
    TLORect* rect = add<TLORect>({100, 100, 200, 200});
    select({rect});
    commands->updateStates();
    // Ctrl+C then Ctrl+V on the site duplicate the rectangle. Ctrl+A then selects both, Delete
    // removes both, and one Ctrl+Z brings both back.
    QTest::keyClick(site, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(site, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(site->drawObjects().size(), 2u);
    QTest::keyClick(site, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(site->selection().size(), 2u);
    QTest::keyClick(site, Qt::Key_Delete);
    EXPECT_TRUE(site->drawObjects().empty());
    QTest::keyClick(site, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(site->drawObjects().size(), 2u);

    fontSize->setFocus();
    QApplication::processEvents();
    fontSize->lineEdit()->selectAll();
    // In the combo box the same keys act on its text: copy 10, delete it, paste it back. Ctrl+F
    // leaves the site's two objects as they were.
    QTest::keyClick(fontSize->lineEdit(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(fontSize->lineEdit(), Qt::Key_Delete);
    QTest::keyClick(fontSize->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(fontSize->lineEdit(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(fontSize->currentText(), QStringLiteral("10"));
    EXPECT_EQ(site->drawObjects().size(), 2u);
    qInstallMessageHandler(previous);
    // Qt warns of an ambiguous shortcut when two actions claim the same key in reach, and no such
    // warning may appear.
    for (const QString& warning : warnings) EXPECT_FALSE(warning.contains(QStringLiteral("Ambiguous"))) << warning.toStdString();
}


TEST_F(EditCommandTest, OperationTargetsFollowTheClassRule) {
    TLORect* rect = add<TLORect>({100, 100, 200, 200});
    TLOText* text = add<TLOText>({300, 300, 400, 400});
    select({rect, text});
    struct Case {
        const char* name;
        QString className;
        bool classOnly;
        bool multiSelect;
        std::vector<TDrawObject*> targets;  // front to back; none: the operation does not run
    };
    // Two cases stop the operation: multiSelect false with two objects selected, and
    // targetClassOnly with a class that not every selected object has. A base class name matches
    // both objects.
    const std::vector<Case> cases{
        {"any class", {}, false, true, {text, rect}},
        {"texts, others dropped", QStringLiteral("TLOText"), false, true, {text}},
        {"texts only", QStringLiteral("TLOText"), true, true, {}},
        {"a base class", QStringLiteral("TLabelObject"), true, true, {text, rect}},
        {"one target asked, two selected", {}, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetRule rule;
        rule.targetClassName = c.className;
        rule.targetClassOnly = c.classOnly;
        rule.multiSelect = c.multiSelect;
        TDSOperation operation(rule);
        std::vector<TDrawObject*> visited;
        operation.OnEachObject = [&](ObjectSite&, TDrawObject& object) { visited.push_back(&object); };
        // prepare reports whether the operation would run. execute is still called and must then
        // visit nothing.
        EXPECT_EQ(operation.prepare(*site), !c.targets.empty());
        operation.execute(*site);
        // Back to front.
        EXPECT_EQ(visited, std::vector<TDrawObject*>(c.targets.rbegin(), c.targets.rend()));
    }
}

TEST_F(EditCommandTest, AFailingStepStopsTheRestAndKeepsWhatWasDone) {
    std::vector<TLORect*> rects;
    for (int i = 0; i < 3; ++i) rects.push_back(add<TLORect>({100 * i, 0, 100 * i + 80, 80}));
    select({rects[0], rects[1], rects[2]});
    TargetRule rule;
    // A changing operation, whose edits are undoable, as the undo below shows.
    rule.actionType = atChange;
    TDSOperation operation(rule);
    operation.OnEachObject = [](ObjectSite&, TDrawObject& object) {
        auto& label = static_cast<TLabelObject&>(object);
        label.setDontPrint(true);
        // rects[0], at index 0, is visited first and changed. rects[1] is changed and then throws,
        // and rects[2] is never reached.
        if (object.site()->indexOf(object) == 1) throw Exception(QStringLiteral("失敗"));
    };
    EXPECT_THROW(operation.execute(*site), Exception);
    // Back to front: the first changed and recorded, the second failed, the third untouched.
    EXPECT_TRUE(rects[0]->dontPrint());
    EXPECT_FALSE(rects[2]->dontPrint());
    ASSERT_TRUE(editor.history().canUndo());
    editor.history().undo();
    EXPECT_FALSE(rects[0]->dontPrint());
    // The group was closed: a later command is a step of its own.
    commands->lock->executeOn(*site);
    editor.history().undo();
    EXPECT_TRUE(rects[0]->movable());
    EXPECT_FALSE(editor.history().canUndo());
}

// The clipboard of a real X server, read and filled by xclip.
class XclipClipboardUnderX : public EditCommandTest {
protected:
    void SetUp() override {
        // Each requirement is asserted, so the test fails rather than skips without an X server,
        // xclip or xdotool.
        ASSERT_EQ(QGuiApplication::platformName(), u"xcb") << "needs an X server";
        ASSERT_FALSE(QStandardPaths::findExecutable("xclip").isEmpty()) << "needs xclip";
        ASSERT_FALSE(QStandardPaths::findExecutable("xdotool").isEmpty()) << "needs xdotool";
        EditCommandTest::SetUp();
        // xdotool gives the window the input focus and waits, with --sync, until it has it, so
        // that synthesized keys reach it.
        ASSERT_EQ(QProcess::execute("xdotool", {"windowfocus", "--sync", QString::number(window.winId())}), 0);
        QTest::qWait(100);
        site->setFocus();
    }
    void TearDown() override {
        // Taking the clipboard back ends the xclip that served it.
        QGuiApplication::clipboard()->setText(QStringLiteral("done"));
        QTest::qWait(50);
        EditCommandTest::TearDown();
    }

    // Runs xclip while our event loop answers the X server's clipboard requests.
    static QByteArray xclip(const QStringList& arguments, const QByteArray& input = {}) {
        QProcess process;
        process.start(QStringLiteral("xclip"), QStringList{QStringLiteral("-selection"), QStringLiteral("clipboard")} + arguments);
        EXPECT_TRUE(process.waitForStarted());
        // A null input writes nothing. Otherwise the input is closed after writing, so xclip -i
        // sees the end of its data.
        if (!input.isNull()) {
            process.write(input);
            process.closeWriteChannel();
        }
        // Waits up to 500 × 10 ms = 5 s. qWait keeps this process's event loop serving clipboard
        // requests meanwhile, which xclip -o needs while this process owns the clipboard.
        for (int i = 0; i < 500 && process.state() != QProcess::NotRunning; ++i) QTest::qWait(10);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    }

    // Waits until the clipboard offers the format, as another program set it.
    static bool clipboardOffers(const QString& format) {
        // Polls up to 100 times at 20 ms, about 2 s.
        for (int i = 0; i < 100; ++i) {
            const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
            if (mime && mime->formats().contains(format)) return true;
            QTest::qWait(20);
        }
        return false;
    }

    void saveShot(const QString& name) {
        const QString dir = qEnvironmentVariable("POREMI_TEST_OUTPUT_DIR");
        QDir().mkpath(dir);
        // Grabbed from the screen, so the picture shows the window as the X server displays it.
        window.screen()->grabWindow(window.winId()).toImage().save(dir + QLatin1Char('/') + name);
    }
};

TEST_F(XclipClipboardUnderX, CtrlCOffersTheObjectsToOtherPrograms) {
    TLORect* rect = add<TLORect>({100, 100, 400, 300});
    select({rect});
    commands->updateStates();
    // The key goes through the X server to the focused window, so the Ctrl+C shortcut is exercised
    // rather than a direct call.
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "ctrl+c"}), 0);
    QTest::qWait(100);

    // TARGETS lists the formats the clipboard owner offers, one per line.
    const QByteArray targets = xclip({QStringLiteral("-t"), QStringLiteral("TARGETS"), QStringLiteral("-o")});
    EXPECT_TRUE(targets.split('\n').contains(QByteArray(kDrawObjectsMimeType))) << targets.toStdString();
    QByteArray bytes = xclip({QStringLiteral("-t"), QString::fromLatin1(kDrawObjectsMimeType), QStringLiteral("-o")});
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    OwnedObjectList read;
    // The served bytes are read back as an object list to check that they hold the one rectangle.
    read.list().readFrom(buffer);
    ASSERT_EQ(read.count(), 1);
    EXPECT_EQ(read.item(0)->className(), QStringLiteral("TLORect"));
}

TEST_F(XclipClipboardUnderX, TextAndPicturesOfOtherProgramsPasteAsNewObjects) {
    // xclip -i reads the UTF-8 text from its standard input and keeps serving it.
    xclip({QStringLiteral("-i")}, QStringLiteral("他のプログラム").toUtf8());
    ASSERT_TRUE(clipboardOffers(QStringLiteral("text/plain")));
    commands->paste->executeOn(*site);
    ASSERT_EQ(site->drawObjects().size(), 1u);
    auto* text = dynamic_cast<TLOText*>(site->drawObjects()[0]);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringList{QStringLiteral("他のプログラム")});

    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("red.png"));
    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pngBytes({360, 180}));
    file.close();
    // The PNG comes from a file, so nothing is written to xclip's input.
    xclip({QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-i"), png});
    ASSERT_TRUE(clipboardOffers(QStringLiteral("image/png")));
    commands->paste->executeOn(*site);
    ASSERT_EQ(site->drawObjects().size(), 2u);
    // The picture was added after the text, so it is at index 1.
    auto* image = dynamic_cast<TLOImage*>(site->drawObjects()[1]);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->imageData().picture().width(), 360);
    QTest::qWait(50);
    saveShot(QStringLiteral("xcb_edit_commands_pasted.png"));
}

}  // namespace
}  // namespace poremi
