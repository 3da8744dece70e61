// The free-design screen "アレンジ" in the main window: its protocol, tools, style toolbar,
// arrangement commands, status bar, ribbon and keys.

#include "app/module/class_registration.h"
#include "app/screens/free_screen.h"
#include "app/screens/free_screen_arrange.h"
#include "app/screens/free_screen_commands.h"
#include "app/screens/free_screen_grid.h"
#include "app/screens/free_screen_route.h"
#include "app/screens/free_screen_status.h"
#include "app/screens/free_screen_tools.h"
#include "app/screens/label_view.h"
#include "app/screens/screen_zoom.h"
#include "document/model/action_history.h"
#include "document/model/designer.h"
#include "document/model/editor_context.h"
#include "document/model/grid_guide.h"
#include "document/model/label_object.h"
#include "document/model/owned_object_list.h"
#include "edit/arrange/arrange_mode_dialog.h"
#include "edit/draw_site.h"
#include "edit/edit_command_actions.h"
#include "edit/ghost.h"
#include "music/bulkedit/dialogs/align_input_list_dialog.h"
#include "music/bulkedit/dialogs/input_list_grid.h"
#include "edit/style/object_style.h"
#include "edit/style/style_editor.h"
#include "edit/style/style_tool_bar.h"
#include "edit/style/toolbar_style.h"
#include "imagelib/browser/image_browser.h"
#include "imagelib/choosers/image_file_browser.h"
#include "core/settings.h"
#include "imagelib/choosers/picture_choosers.h"
#include "imagelib/choosers/gallery_browsers.h"
#include "objects/dialogs/back_image_dialog.h"
#include "objects/dialogs/deco_string_dialog.h"
#include "objects/dialogs/jan_property_dialog.h"
#include "objects/shape_rect.h"
#include "objects/date_object.h"
#include "objects/numbering_object.h"
#include "objects/picture_image.h"
#include "objects/text_object.h"
#include "objects/wizard_text.h"
#include "render/text/point_based_font.h"
#include "tests/poremi_app/window_fixture.h"
#include "tests/support/modal_answer.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_fonts.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListView>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <map>

namespace poremi {
namespace {

using test::WindowTest;

// Fixture that opens the main window, switches it to the free-design screen through its menu
// command, and offers helpers that place and select objects straight on that screen's draw site.
class FreeScreenTest : public WindowTest {
protected:
    void SetUp() override {
        // Texts find their Windows face names through the mapping the program ships.
        test::pinTestFonts();
        // The base setup runs after the fonts are pinned, so the window it builds already sees
        // them.
        WindowTest::SetUp();
        window->startWith(QString());
        window->resize(1000, 760);
        window->show();
        QApplication::setActiveWindow(window.get());
        // The window must be exposed before its actions are used; on xcb only exposure is awaited,
        // elsewhere activation as well.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        if (QGuiApplication::platformName() != u"xcb") {
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        // The free-design command must be enabled at start, and triggering it hosts the screen
        // that screen() then finds.
        ASSERT_TRUE(window->action(QStringLiteral("actQelEditFree"))->isEnabled());
        window->action(QStringLiteral("actQelEditFree"))->trigger();
        ASSERT_NE(screen(), nullptr);
        // Pending events are handled so the screen's first layout and refresh are done before a
        // test begins.
        QApplication::processEvents();
    }

    void TearDown() override {
        WindowTest::TearDown();
        // The zoom a screen remembers lives as long as the process: leave it as found.
        ScreenZoom automatic(ScreenKind::FreeDesign);
        automatic.choose(ScreenZoom::kAutomatic);
        automatic.remember(0);
    }

    // Null once another screen is hosted, for example after showScreen(ScreenKind::Menu), which is
    // why tests check it with ASSERT_NE after switching back.
    TfrmQelFree* screen() const { return qobject_cast<TfrmQelFree*>(window->hostedScreen()); }
    // Dereferences screen() unchecked, so it may be used only while the free-design screen is
    // hosted.
    TDrawSite& site() const { return screen()->site(); }

    // The objects of the label itself (not the paper's fixed designs).
    std::vector<TDrawObject*> labelObjects() const {
        // Keeps the site's drawing order; the wizard-text order test reads the last entry as the
        // frontmost object.
        std::vector<TDrawObject*> found;
        for (TDrawObject* object : site().drawObjects())
            if (object->layerGroup() != kPaperTemplateLayer) found.push_back(object);
        return found;
    }

    template <class T>
    T* add(const TRect& r) {
        // The object is placed straight on the site without running a tool, so no dialog opens and
        // the move options stay as they are.
        auto* object = new T(&site());
        object->setRect(r);
        site().addDrawObject(*object);
        return object;
    }

    TLOText* addText(const TRect& r, const QStringList& lines) {
        auto* text = add<TLOText>(r);
        text->setText(lines);
        return text;
    }

    void select(std::initializer_list<TDrawObject*> objects) {
        // Deselecting first makes the list the whole selection; an empty list leaves nothing
        // selected.
        site().deselectAll();
        for (TDrawObject* object : objects) object->setSelected(true);
        // The immediate refresh lets enabled states and status panels be read right after the
        // call.
        screen()->refreshNow();
    }

    static void runCommand(QAction* command) {
        // A failed ASSERT in a helper returns only from the helper, so a missing or disabled
        // command skips the trigger while the calling test keeps running.
        ASSERT_NE(command, nullptr);
        ASSERT_TRUE(command->isEnabled()) << command->text().toStdString();
        command->trigger();
    }
};

// Accepts the property dialog a tool opens once it shows (a tool may ask for a file first),
// giving an empty text some lines.
// A picture chooser first takes the picture file given, then the dialog after it is accepted.
void acceptNextDialog(const QString& pictureFile = {}, int triesLeft = 300) {
    // Polls every 10 ms for a modal dialog; each poll that finds none re-arms with one try fewer,
    // so with 300 tries a dialog has about three seconds to appear.
    QTimer::singleShot(10, [pictureFile, triesLeft] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            // Running out of tries records a failure and stops polling, so a tool whose dialog
            // never shows fails instead of waiting forever.
            ASSERT_GT(triesLeft, 0) << "no dialog showed";
            return acceptNextDialog(pictureFile, triesLeft - 1);
        }
        // A new background starts on the gallery: its first picture, or freely without one.
        if (auto* background = qobject_cast<TfrmBackGround*>(dialog); background && background->usesGallery()) {
            // An empty gallery cannot give a picture, so the dialog is switched to its free mode
            // before it is accepted further down.
            if (background->gallery()->files().isEmpty()) {
                background->setUsesGallery(false);
            } else {
                QListView* view = background->gallery()->browser()->iconView();
                view->setCurrentIndex(view->model()->index(0, 0));
            }
        }
        // The colour-mark gallery: its first mark.
        if (auto* marks = qobject_cast<MarkGallery*>(dialog->findChild<MarkGallery*>())) {
            auto* chooser = static_cast<PictureChooser*>(dialog);
            if (marks->files().isEmpty()) {
                ADD_FAILURE() << "no marks to choose";
                // Rejecting ends the chooser's modal loop once the failure is recorded, so the
                // test does not block.
                return chooser->reject();
            }
            QListView* view = marks->browser()->iconView();
            view->setCurrentIndex(view->model()->index(0, 0));
            chooser->accept();
            // If accept left the chooser open it is rejected, so a refusal cannot hang the test.
            if (chooser->isVisible()) chooser->reject();
            // Re-arms with the tries still left, because a property dialog follows the chooser; if
            // none shows, the countdown ends in the failure above.
            return acceptNextDialog(pictureFile, triesLeft);
        }
        if (auto* chooser = qobject_cast<PictureChooser*>(dialog)) {
            // The chooser must be on its file-browser page; the folder of pictureFile is opened
            // there and that file is made current.
            auto* files = qobject_cast<TfrmImageFileBrowser*>(chooser->currentPage());
            ASSERT_NE(files, nullptr);
            files->openFolder(QFileInfo(pictureFile).absolutePath());
            const qsizetype index = files->files().indexOf(pictureFile);
            QListView* view = files->browser()->iconView();
            // The position of pictureFile in the browser's file list picks the row made current
            // before accepting.
            view->setCurrentIndex(view->model()->index(int(index), 0));
            chooser->accept();
            if (chooser->isVisible()) chooser->reject();
            return acceptNextDialog(pictureFile, triesLeft);
        }
        // Only empty, visible text boxes get the sample text, so a dialog that needs some text can
        // be accepted while filled boxes keep theirs.
        for (QPlainTextEdit* lines : dialog->findChildren<QPlainTextEdit*>())
            if (lines->isVisibleTo(dialog) && lines->toPlainText().isEmpty()) lines->setPlainText(QStringLiteral("見本"));
        if (auto* decoString = qobject_cast<TfrmDecoStringProperty*>(dialog))
            decoString->findChild<QLineEdit*>(QStringLiteral("edtText"))->setText(QStringLiteral("Poremi"));
        // Every line edit not inside a combo box gets the same twelve digits; the combo boxes' own
        // edits are left alone.
        if (qobject_cast<TfrmJANCodeProperty*>(dialog))
            for (QLineEdit* digits : dialog->findChildren<QLineEdit*>())
                if (!qobject_cast<QComboBox*>(digits->parentWidget())) digits->setText(QStringLiteral("490123456789"));
        // Accepting without re-arming ends the chain, so each call answers one property dialog at
        // most.
        dialog->accept();
        // A dialog that refused OK would leave the test hanging.
        if (dialog->isVisible()) dialog->reject();
    });
}

QStringList menuTitles(QMenuBar& bar) {
    // Collects the titles of entries that own a menu, in menu-bar order; plain actions and
    // separators are skipped.
    QStringList titles;
    for (QAction* entry : bar.actions())
        if (entry->menu()) titles << entry->menu()->title();
    return titles;
}

// ---- protocol and switching ----------------------------------------------------------------

TEST_F(FreeScreenTest, SwitchingToTheMenuAndBackKeepsTheLabelsEdits) {
    // The label being edited, whose objects are read back from the document after leaving.
    const int face = window->document().currentLabelNo();
    add<TLORect>({100, 120, 300, 260});
    // A directly added object already marks the screen modified.
    EXPECT_TRUE(screen()->isModified());

    // Leaving stores the label's objects in the document; loading them gives back the one
    // rectangle with its rect.
    ASSERT_TRUE(window->showScreen(ScreenKind::Menu));
    OwnedObjectList stored;
    window->document().loadLabelObjects(face, stored.list());
    ASSERT_EQ(stored.count(), 1);
    EXPECT_EQ(dynamic_cast<TLORect&>(*stored.items().front()).getRect(), (TRect{100, 120, 300, 260}));
    // The undo history is empty after leaving.
    EXPECT_EQ(window->editor().history().count(), 0);

    // Re-entering loads the saved objects back, so the screen starts unmodified and outside repeat
    // mode.
    window->action(QStringLiteral("actQelEditFree"))->trigger();
    ASSERT_NE(screen(), nullptr);
    const std::vector<TDrawObject*> shown = labelObjects();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(dynamic_cast<TLORect&>(*shown.front()).getRect(), (TRect{100, 120, 300, 260}));
    EXPECT_FALSE(screen()->isModified());
    EXPECT_FALSE(window->editor().history().repeatMode());
}

TEST_F(FreeScreenTest, DatesFollowingTheDocumentsTimesShowTheDocumentsTimes) {
    // Starts from the menu screen so the dates are saved into the document before the free screen
    // loads them.
    ASSERT_TRUE(window->showScreen(ScreenKind::Menu));
    TLabelData& document = window->document();
    const int face = document.currentLabelNo();
    // The last-print and last-save times differ from the 30000 each date stores, so the loaded
    // values show which source was used.
    document.setLastPrint(40000.25);
    document.setLastSave(41000.5);
    OwnedObjectList objects;
    for (TDateUpdateFlag flag : {dufPrint, dufSave}) {
        auto* date = new TLODate;
        date->setRect({100, 100 + 200 * int(flag), 600, 250 + 200 * int(flag)});
        date->setDate(30000);
        date->setUpdateFlag(flag);
        objects.list().add(date);
    }
    document.saveLabelObjects(face, objects.list());

    window->action(QStringLiteral("actQelEditFree"))->trigger();
    std::map<int, double> shown;
    for (TDrawObject* object : labelObjects())
        if (auto* date = dynamic_cast<TLODate*>(object)) shown[date->updateFlag()] = date->date();
    EXPECT_EQ(shown, (std::map<int, double>{{dufPrint, 40000.25}, {dufSave, 41000.5}}));
}

TEST_F(FreeScreenTest, NumbersShowTheLabelBeingEdited) {
    ASSERT_TRUE(window->showScreen(ScreenKind::Menu));
    TLabelData& document = window->document();
    // At least two faces are needed for label 1 to exist.
    ASSERT_GE(document.paper()->getFaceCount(), 2);
    // Separate designs give label 1 objects of its own, saved under its number.
    document.setSeparatelyDesign(true);
    document.setCurrentLabelNo(1);
    OwnedObjectList objects;
    auto* numbering = new TLONumbering;
    numbering->setRect({100, 100, 600, 250});
    numbering->setStartNumber(10);
    numbering->setStepCount(5);
    objects.list().add(numbering);
    // Saved under label 1, the one made current above, so the free screen loads this numbering.
    document.saveLabelObjects(1, objects.list());

    window->action(QStringLiteral("actQelEditFree"))->trigger();
    QStringList shown;
    for (TDrawObject* object : labelObjects())
        if (auto* number = dynamic_cast<TLONumbering*>(object)) shown = number->text();
    EXPECT_EQ(shown, QStringList{"15"}) << "the second label: 10 + 1 × 5";
}

TEST_F(FreeScreenTest, TheScreenPutsItsMenusBetweenFileAndHelpWhileItIsShown) {
    QMenuBar& bar = *window->menuBar();
    // While the free screen is shown the bar holds these ten menus, in this order, with the
    // screen's menus between the file and help menus.
    EXPECT_EQ(menuTitles(bar), (QStringList{"ファイル(&F)", "編集(&E)", "文字(&S)", "画像(&I)", "位置(&L)", "設定(&D)",
                                            "表示(&V)", "モード(&M)", "ツール(&T)", "ヘルプ(&H)"}));
    ASSERT_TRUE(window->showScreen(ScreenKind::Menu));
    QApplication::processEvents();
    // The next screen may bring menus of its own, but none of these stays behind.
    const QStringList after = menuTitles(bar);
    // The four menus checked here must be gone after leaving; the next screen may bring menus of
    // its own.
    for (const QString gone : {"文字(&S)", "画像(&I)", "位置(&L)", "設定(&D)"}) EXPECT_FALSE(after.contains(gone)) << gone.toStdString();
    // No title may appear twice, which catches menus that were added again instead of replaced.
    for (const QString& title : after) EXPECT_EQ(after.count(title), 1) << title.toStdString();
    EXPECT_EQ(after.front(), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(after.back(), QStringLiteral("ヘルプ(&H)"));
}

TEST_F(FreeScreenTest, LeavingRemembersTheZoomAndSavesTheDefaultTextStyle) {
    // Choosing 200 changes the view's scale at once.
    screen()->zoom().choose(200);
    EXPECT_EQ(screen()->view().scale(), 200);
    // Nothing selected: the toolbar edits the default style.
    screen()->styleToolBar().fontStyleButton(fsBold)->click();
    ASSERT_TRUE(window->showScreen(ScreenKind::Menu));
    // Leaving remembers the zoom for the free-design kind and saves the bold default text style.
    EXPECT_EQ(ScreenZoom::remembered(ScreenKind::FreeDesign), 200);
    EXPECT_EQ(readDefaultTextStyle().fontStyle & fsBold, fsBold);

    window->action(QStringLiteral("actQelEditFree"))->trigger();
    QApplication::processEvents();
    // Re-entering restores the remembered 200, and the zoom action at index 5 must be the checked
    // one.
    EXPECT_EQ(screen()->view().scale(), 200);
    EXPECT_TRUE(screen()->zoom().actions().at(5)->isChecked());
    screen()->zoom().choose(ScreenZoom::kAutomatic);
    ASSERT_TRUE(window->showScreen(ScreenKind::Menu));
    // Automatic is remembered as well, not only percentages.
    EXPECT_EQ(ScreenZoom::remembered(ScreenKind::FreeDesign), ScreenZoom::kAutomatic);
}

TEST_F(FreeScreenTest, TheSiteSnapsToTheDocumentsGridAndGuidesAndStylesNewObjects) {
    // The site snaps against the document's own grid and guide objects, compared by address, and
    // has both callbacks set.
    EXPECT_EQ(site().grid(), &window->document().grid());
    EXPECT_EQ(site().guide(), &window->document().guide());
    ASSERT_TRUE(site().snapFunction);
    ASSERT_TRUE(site().objectAdded);
    // The snap command sets a guide across and down the middle when there is none.
    screen()->commands().grid().snapToGuides()->trigger();
    const TGuide& guide = window->document().guide();
    EXPECT_TRUE(guide.enabled());
    EXPECT_TRUE(guide.visible());
    // Guide 0 runs across at half the height, and guide 1 runs down at half the width.
    EXPECT_EQ(guide.guide(0), QPoint(0, site().logHeight() / 2));
    EXPECT_EQ(guide.guide(1), QPoint(site().logWidth() / 2, 0));
    // A point 3 units right of the vertical guide snaps by dx -3, back onto the guide.
    EXPECT_EQ(site().snapFunction(QPoint(site().logWidth() / 2 + 3, 17)).dx, -3);
    // Triggering the command again turns the guides off.
    screen()->commands().grid().snapToGuides()->trigger();
    EXPECT_FALSE(guide.enabled());

    // Leaving still works after the grid commands have run.
    ASSERT_TRUE(window->showScreen(ScreenKind::Menu));
    EXPECT_EQ(window->hostedScreen()->kind(), ScreenKind::Menu);
}

TEST_F(FreeScreenTest, TheMoveModesSwitchTheGridAndTheCircleMove) {
    FreeScreenGridCommands& grid = screen()->commands().grid();
    const TGrid& documentGrid = window->document().grid();
    // Axis lock is set first, so the grid mode clearing it can be seen.
    site().moveOptions.axisLock = true;
    // Grid mode shows and enables the document grid and clears both axis lock and circle move.
    grid.moveModes().at(1)->trigger();  // "グリッド"
    EXPECT_TRUE(documentGrid.visible());
    EXPECT_TRUE(documentGrid.enabled());
    EXPECT_FALSE(site().moveOptions.axisLock);
    EXPECT_FALSE(site().moveOptions.circle);
    // Circle mode hides and disables the grid and turns circle move on.
    grid.moveModes().at(2)->trigger();  // "円周"
    EXPECT_FALSE(documentGrid.visible());
    EXPECT_FALSE(documentGrid.enabled());
    EXPECT_TRUE(site().moveOptions.circle);
    // Step 3 turns angle snapping on at 45; step 0 turns it off again.
    grid.steps().at(3)->trigger();  // 45 degrees
    EXPECT_TRUE(site().moveOptions.angleSnap);
    EXPECT_EQ(site().moveOptions.angleStep, 45);
    grid.steps().at(0)->trigger();
    EXPECT_FALSE(site().moveOptions.angleSnap);
    grid.moveModes().at(0)->trigger();  // "通常"
    EXPECT_FALSE(site().moveOptions.circle);

    // The runner stands in for showing the grid-settings dialog: it sets the boxes and returns
    // true as an accepted dialog would.
    grid.setDialogRunner([](GridSettingsDialog& dialog) {
        dialog.spacingBox()->setValue(25);
        dialog.dotsBox()->setChecked(false);
        return true;
    });
    grid.gridSettings()->trigger();
    // A spacing of 25 in the box is stored as 250, ten times as much; clearing the dots box gives
    // the line shape.
    EXPECT_EQ(documentGrid.size(), 250);
    EXPECT_TRUE(documentGrid.lineShape());
}

// ---- tools --------------------------------------------------------------------------------

TEST_F(FreeScreenTest, EveryAvailableToolCreatesItsObjectWithTheToolbarsStyle) {
    StyleToolBar& bar = screen()->styleToolBar();
    // Nothing is selected, so the toolbar changes the default style new objects take.
    bar.fontSizeBox()->lineEdit()->setText(QStringLiteral("36"));
    QMetaObject::invokeMethod(bar.fontSizeBox()->lineEdit(), "editingFinished");
    bar.fontStyleButton(fsItalic)->click();
    // With nothing selected, the toolbar wrote into the default style.
    ASSERT_EQ(screen()->styleEditor().defaultStyle().fontSize, 36);

    // A red 40 by 30 PNG for the tools that ask for a picture file.
    const QString picture = root + QStringLiteral("/mark.png");
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture));

    // The colour mark, the decorated rule and the decorated string take the data the build ships.
    setting::write(setting::CDPath, QStringLiteral(POREMI_BINARY_DIR "/app"));
    const char* const tools[] = {"actText", "actAlphaMask", "actImageFile", "actBackground", "actDate", "actJANCode",
                                 "actLine", "actArc", "actRect", "actCircle", "actDecoLine", "actDecoString"};
    // Each tool runs once with the dialog acceptor armed and must add exactly one object.
    for (const char* command : tools) {
        SCOPED_TRACE(command);
        QAction* tool = screen()->commands().tools().action(QString::fromLatin1(command));
        ASSERT_NE(tool, nullptr);
        EXPECT_TRUE(tool->isEnabled());
        // Deselecting before each tool lets the new object be the selected one and keeps the
        // default style in charge.
        site().deselectAll();
        const std::size_t before = labelObjects().size();
        // Armed before the trigger, because the tool's modal dialog blocks until the timer answers
        // it.
        acceptNextDialog(picture);
        tool->trigger();
        QApplication::processEvents();
        const std::vector<TDrawObject*> after = labelObjects();
        ASSERT_EQ(after.size(), before + 1);
        TDrawObject* made = nullptr;
        // made ends as the last selected object, or as the first object when none is selected.
        for (TDrawObject* object : after)
            if (!made || object->isSelected()) made = object;
        // What the object has of the style is the toolbar's.
        const TStyleToolSpec expected = screen()->styleEditor().defaultStyle();
        const TStyleToolSpec has = objectStyle(*made, TStyleToolSpec{});
        // Only style properties the new object carries are compared with the toolbar's.
        if (hasStyleProperty(*made, StyleProperty::FontSize)) {
            EXPECT_EQ(has.fontSize, 36);
            EXPECT_EQ(has.fontStyle & fsItalic, fsItalic);
        }
        if (hasStyleProperty(*made, StyleProperty::PenColor)) {
            EXPECT_EQ(has.penColor, expected.penColor);
        }
    }
    // After all the tools have run, the text tool's object still has size 36.
    const TDrawObject* text = nullptr;
    for (TDrawObject* object : labelObjects())
        if (dynamic_cast<TLOText*>(object)) text = object;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(objectStyle(*text, TStyleToolSpec{}).fontSize, 36);
}

TEST_F(FreeScreenTest, TheWizardTextToolComesWithTheSpecialMenuAndMakesAWizardText) {
    // Built with its second argument true, the tool set shows the wizard-text tool; the site is
    // handed over through a callback.
    FreeScreenTools tools([this] { return &site(); }, true, nullptr);
    QAction* wizard = tools.action(QStringLiteral("actWizardText"));
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_TRUE(wizard->isEnabled());
    // The tool's object descriptor goes to the editor's designers, which must create a
    // TLOWizardText.
    const std::unique_ptr<TDrawObject> made = window->editor().designers().createInstance(freeScreenTool(QStringLiteral("actWizardText"))->object);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->classInfo().name(), QStringLiteral("TLOWizardText"));
}

TEST_F(FreeScreenTest, TheWizardTextOrderPutsTheFirstEntryInFrontAsOneStep) {
    QAction* order = screen()->commands().wizardTextOrder();
    // Hidden on this screen until the special menu shows it, so the test makes it visible itself.
    EXPECT_FALSE(order->isVisible()) << "only with the special menu";
    order->setVisible(true);  // as the special menu shows it
    auto* back = add<TLOWizardText>({100, 100, 400, 200});
    back->setText({QStringLiteral("曲名の内容")});
    auto* front = add<TLOWizardText>({100, 300, 400, 400});
    front->setText({QStringLiteral("アルバム名の内容")});
    // History length before the command, so that exactly one new step can be counted.
    const std::size_t history = std::size_t(window->editor().history().count());
    // Registered before the command because the dialog is modal: it expects two rows, moves the
    // first entry down and accepts.
    test::whenShown<TfrmAlignInputList>([](TfrmAlignInputList& dialog) {
        EXPECT_EQ(dialog.grid().rowCount(), 2);
        dialog.moveDown();
        dialog.accept();
    });
    runCommand(order);
    // After the command, the first-created text, back, is last in drawing order.
    const std::vector<TDrawObject*> objects = labelObjects();
    ASSERT_GE(objects.size(), 2u);
    EXPECT_EQ(objects.back(), back) << "the first entry ends frontmost";
    EXPECT_EQ(std::size_t(window->editor().history().count()), history + 1);
    // Undoing that single step puts front back at the end.
    window->editor().history().undo();
    EXPECT_EQ(labelObjects().back(), front);
}

TEST_F(FreeScreenTest, EveryToolIsOfferedAndTheWizardTextOnlyWithTheSpecialMenu) {
    FreeScreenTools& tools = screen()->commands().tools();
    // These three tools must be visible and enabled on this screen.
    for (const char* command : {"actTwain", "actDecoString", "actOnePoint"}) {
        SCOPED_TRACE(command);
        QAction* tool = tools.action(QString::fromLatin1(command));
        ASSERT_NE(tool, nullptr);
        EXPECT_TRUE(tool->isVisible());
        EXPECT_TRUE(tool->isEnabled());
    }
    EXPECT_EQ(tools.action(QStringLiteral("actTwain"))->text(), QStringLiteral("SANE画像(&T)..."));
    // Only with the special menu setting.
    EXPECT_FALSE(tools.action(QStringLiteral("actWizardText"))->isVisible());
    // Each caption must find an enabled tool button on the screen.
    for (const QString& caption : {QStringLiteral("SANE画像"), QStringLiteral("イラスト集"), QStringLiteral("文字"), QStringLiteral("背景柄"),
                                   QStringLiteral("画像ファイル"), QStringLiteral("カラーマーク"), QStringLiteral("直線"), QStringLiteral("JANコード")}) {
        QToolButton* button = screen()->button(caption);
        ASSERT_NE(button, nullptr) << caption.toStdString();
        EXPECT_TRUE(button->isEnabled()) << caption.toStdString();
    }
    // The scanner's tool makes a picture that is asked of the scanner again.
    const std::unique_ptr<TDrawObject> made = window->editor().designers().createInstance(freeScreenTool(QStringLiteral("actTwain"))->object);
    ASSERT_NE(made, nullptr);
    // prepareForTool with the scanner's class name sets the picture's image source to the scanner.
    made->prepareForTool(QStringLiteral("TLOTwain"), site());
    EXPECT_EQ(dynamic_cast<TLOImage&>(*made).imageSource(), TImageSource::isTwain);
}

TEST_F(FreeScreenTest, TheBackgroundToolEditsTheLabelsBackgroundOnceItHasOne) {
    QAction* background = screen()->commands().tools().action(QStringLiteral("actBackground"));
    // The first run creates a background; with no picture given, acceptNextDialog takes the
    // gallery's first picture or turns the gallery off.
    acceptNextDialog();
    background->trigger();
    ASSERT_NE(labelBackground(site()), nullptr);
    const std::size_t count = labelObjects().size();
    const qsizetype steps = window->editor().history().count();

    // The second run opens the existing background's editor; a cancel records nothing.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    // The timer rejects whatever modal dialog the second run opens; neither the object count nor
    // the history length may change.
    background->trigger();
    EXPECT_EQ(labelObjects().size(), count);
    EXPECT_EQ(window->editor().history().count(), steps);
}

TEST_F(FreeScreenTest, EscAbandonsAToolThatWaitsForItsRectangle) {
    // A tool waiting for the user to draw: a hidden object with its creating ghost.
    auto* waiting = add<TLORect>({0, 0, 10, 10});
    waiting->setVisible(false);
    site().setSiteCursor(Qt::CrossCursor);
    site().beginDrag(*waiting, -2);
    ASSERT_FALSE(site().ghosts().isEmpty());

    // Esc goes to the font-size box, not to the site, so the screen must catch it from a toolbar
    // widget.
    QLineEdit* size = screen()->styleToolBar().fontSizeBox()->lineEdit();
    size->setFocus();
    QTest::keyClick(size, Qt::Key_Escape);
    // The ghost is dropped, the cursor is an arrow again after a refresh, and no hidden object is
    // left behind.
    EXPECT_TRUE(site().ghosts().isEmpty());
    screen()->refreshNow();
    EXPECT_EQ(site().cursor().shape(), Qt::ArrowCursor);
    for (TDrawObject* object : labelObjects()) EXPECT_TRUE(object->isVisible());
}

TEST_F(FreeScreenTest, EnterInTheToolbarBoxesHandsTheFocusToTheSite) {
    // Both the size box and the name box take Return, and focus must then move from the box to the
    // site.
    for (QComboBox* box : {screen()->styleToolBar().fontSizeBox(), screen()->styleToolBar().fontNameBox()}) {
        box->setFocus();
        QWidget* focused = QApplication::focusWidget();
        // Checked first so the later comparison cannot pass by accident.
        ASSERT_NE(focused, &site());
        QTest::keyClick(focused, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), &site());
    }
}

// ---- style toolbar and arrangement --------------------------------------------------------

TEST_F(FreeScreenTest, AToolbarChangeIsOneSettingsChangeStep) {
    // Two texts, with the history cleared after adding them, so only the toolbar's step is
    // counted.
    TLOText* first = addText({100, 100, 600, 300}, {QStringLiteral("一")});
    TLOText* second = addText({100, 400, 600, 600}, {QStringLiteral("二")});
    window->editor().history().clear();
    select({first, second});
    // One click on underline changes both selected texts in a single step.
    screen()->styleToolBar().fontStyleButton(fsUnderline)->click();
    ASSERT_EQ(window->editor().history().count(), 1);
    EXPECT_EQ(window->editor().history().undoCaption(), QStringLiteral("設定変更"));
    EXPECT_EQ(objectStyle(*first, {}).fontStyle & fsUnderline, fsUnderline);
    EXPECT_EQ(objectStyle(*second, {}).fontStyle & fsUnderline, fsUnderline);
    // With a selection the default style stays.
    EXPECT_EQ(screen()->styleEditor().defaultStyle().fontStyle & fsUnderline, 0);
    // Undo reverts both texts; the first one is checked.
    window->editor().history().undo();
    EXPECT_EQ(objectStyle(*first, {}).fontStyle & fsUnderline, 0);
}

TEST_F(FreeScreenTest, EachArrangementCommandIsOneUndoStep) {
    FreeScreenArrangeCommands& arrange = screen()->commands().arrange();
    // The chooser returns chosenMode instead of showing the arrange-mode dialog, so each step sets
    // the mode it needs.
    int chosenMode = 0;
    arrange.setModeChooser([&chosenMode](ArrangeModeDialog&) { return std::optional<int>(chosenMode); });
    TLORect* a = add<TLORect>({100, 100, 200, 150});
    TLORect* b = add<TLORect>({300, 400, 380, 480});
    TLOText* text = addText({50, 600, 500, 800}, {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});

    struct Step {
        const char* name;
        std::function<void()> prepare;
        QAction* command;
        QString caption;
    };
    // Steps run in order on shared state: group acts on a and b, ungroup on the group left
    // selected by the group step, and split on the three-line text.
    const std::vector<Step> steps{
        {"position", [&] { chosenMode = 5; select({a}); }, arrange.position(), QStringLiteral("設定変更")},
        {"align", [&] { chosenMode = 0; select({a, b}); }, arrange.align(), QStringLiteral("位置合わせ")},
        {"group", [&] { select({a, b}); }, arrange.group(), QStringLiteral("グループ化")},
        {"ungroup", [] {}, arrange.ungroup(), QStringLiteral("グループ化解除")},
        {"split", [&] { select({text}); }, arrange.splitText(), QStringLiteral("文字列の分割")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.prepare();
        // updateStates runs after each preparation so the command's enabled state matches the new
        // selection before runCommand checks it.
        arrange.updateStates();
        const qsizetype before = window->editor().history().count();
        runCommand(step.command);
        EXPECT_EQ(window->editor().history().count(), before + 1);
        EXPECT_EQ(window->editor().history().undoCaption(), step.caption);
    }
    // The split left the source and added one text per line.
    std::size_t texts = 0;
    // The source text plus one text per line gives 1 + 3 = 4.
    for (TDrawObject* object : labelObjects()) texts += dynamic_cast<TLOText*>(object) != nullptr;
    EXPECT_EQ(texts, 4u);
    // The position step centred the rectangle across the label.
    const int width = site().logWidth();
    EXPECT_EQ(window->editor().history().count(), 5);
    // Undoing split, ungroup, group and align leaves only the position step; the rectangle is 100
    // wide, so its left is (width − 100) / 2, for example 450 on a 1000-wide label.
    for (int i = 0; i < 4; ++i) window->editor().history().undo();
    EXPECT_EQ(a->getRect().left, (width - 100) / 2);
    // The fifth undo puts the rectangle back where it was added.
    window->editor().history().undo();
    EXPECT_EQ(a->getRect(), (TRect{100, 100, 200, 150}));
}

TEST_F(FreeScreenTest, ArrangementCommandsFollowTheSelection) {
    FreeScreenArrangeCommands& arrange = screen()->commands().arrange();
    TLORect* a = add<TLORect>({100, 100, 200, 150});
    TLORect* b = add<TLORect>({300, 400, 380, 480});
    // With nothing selected, position, group and the 削除 button are off.
    select({});
    EXPECT_FALSE(arrange.position()->isEnabled());
    EXPECT_FALSE(arrange.group()->isEnabled());
    EXPECT_FALSE(screen()->button(QStringLiteral("削除"))->isEnabled());
    // One object enables position and the 削除 and 前面に移動 buttons, but not align or group.
    select({a});
    EXPECT_TRUE(arrange.position()->isEnabled());
    EXPECT_FALSE(arrange.align()->isEnabled());
    EXPECT_FALSE(arrange.group()->isEnabled());
    EXPECT_TRUE(screen()->button(QStringLiteral("削除"))->isEnabled());
    EXPECT_TRUE(screen()->button(QStringLiteral("前面に移動"))->isEnabled());
    // Two plain rectangles enable align and group, while ungroup and split stay off.
    select({a, b});
    EXPECT_TRUE(arrange.align()->isEnabled());
    EXPECT_TRUE(arrange.group()->isEnabled());
    EXPECT_FALSE(arrange.ungroup()->isEnabled());
    EXPECT_FALSE(arrange.splitText()->isEnabled());
}

// ---- status bar -----------------------------------------------------------------------------

TEST(FreeScreenStatusText, LengthsAlwaysShowTheTenths) {
    // Units are tenths of a millimetre: 125 gives 12.5mm and 7 gives 0.7mm, and -5 keeps its sign
    // as -0.5mm even though the whole part is 0.
    const std::pair<int, const char*> cases[] = {
        {-5, "-0.5mm"}, {120, "12.0mm"}, {0, "0.0mm"}, {125, "12.5mm"}, {-125, "-12.5mm"}, {9999, "999.9mm"}, {7, "0.7mm"}};
    for (const auto& [units, text] : cases) EXPECT_EQ(statusMillimetres(units), QString::fromUtf8(text)) << units;
}

TEST_F(FreeScreenTest, TheStatusBarDescribesThePointerAndTheFrontSelectedObject) {
    FreeScreenStatusBar* panels = screen()->statusPanels();
    ASSERT_NE(panels, nullptr);
    // Refreshes before reading the first four panels so they show the current pointer and
    // selection.
    const auto texts = [&] {
        screen()->refreshNow();
        QStringList shown;
        for (int i = 0; i < 4; ++i) shown << panels->panel(i)->text();
        return shown;
    };
    TLORect* back = add<TLORect>({10, 20, 30, 40});
    TLORect* front = add<TLORect>({-5, 120, 995, 1125});
    select({});
    // With nothing selected and the pointer not yet over the site, only the pointer panel has
    // text, at 0,0.
    EXPECT_EQ(texts(), (QStringList{"ﾏｳｽ(0.0mm,0.0mm)", "", "", ""}));

    // Moves the pointer over the site to the pixel of logical point 400,300.
    QTest::mouseMove(&site(), site().logToPixel(QPoint(400, 300)));
    select({back, front});
    front->setMovable(false);
    front->setDontPrint(true);
    const QStringList shown = texts();
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("ﾏｳｽ("))) << shown[0].toStdString();
    // From -5,120 to 995,1125 the position is -0.5mm,12.0mm and the size is 1000 by 1005 tenths,
    // that is 100.0mm by 100.5mm; the next two panels tell the object is fixed and not printed.
    EXPECT_EQ(shown.mid(1), (QStringList{"位置(-0.5mm,12.0mm),ｻｲｽﾞ(100.0mm,100.5mm)", "固定", "印刷しない"}));
    // freeScreenStatus formats any logical point given to it in the same way as the pointer panel.
    EXPECT_EQ(freeScreenStatus(site(), QPoint(-5, 120)).pointer, QStringLiteral("ﾏｳｽ(-0.5mm,12.0mm)"));

    screen()->zoom().choose(150);
    screen()->refreshNow();
    // After a refresh, panel 4 shows the zoom.
    EXPECT_EQ(panels->panel(4)->text(), QStringLiteral("150%"));
    // The panels are sized for their widest texts.
    EXPECT_GT(panels->panel(1)->width(), panels->panel(0)->width());
}

// ---- ribbon and back command -----------------------------------------------------------------

TEST(FreeScreenRouteTable, TheScreenEnteredFromDecidesStepsAndBack) {
    struct Row {
        std::optional<ScreenKind> from;
        QStringList steps;
        const char* back;
    };
    // Template and text input share the four-step ribbon and go back to text input; no source
    // screen is treated like the menu.
    const Row rows[] = {
        {ScreenKind::Template, {"メニュー", "テンプレート", "文字入力", "アレンジ"}, "actQelEditInput"},
        {ScreenKind::TextInput, {"メニュー", "テンプレート", "文字入力", "アレンジ"}, "actQelEditInput"},
        {ScreenKind::Image, {"メニュー", "イメージ", "アレンジ"}, "actQelEditImage"},
        {ScreenKind::Menu, {"メニュー", "アレンジ"}, "actQelMenu"},
        {std::nullopt, {"メニュー", "アレンジ"}, "actQelMenu"},
    };
    for (const Row& row : rows) {
        const FreeScreenRoute route = freeScreenRoute(row.from);
        EXPECT_EQ(route.steps, row.steps);
        EXPECT_EQ(route.backCommand, QString::fromLatin1(row.back));
    }
    // Ribbon step captions map to the screen commands they run.
    EXPECT_EQ(ribbonStepCommand(QStringLiteral("テンプレート")), QStringLiteral("actQelEditTemplate"));
    EXPECT_EQ(ribbonStepCommand(QStringLiteral("イメージ")), QStringLiteral("actQelEditImage"));
}

TEST_F(FreeScreenTest, BackAndTheRibbonRunTheMainWindowsScreenCommands) {
    // Entered from the menu screen.
    EXPECT_EQ(screen()->ribbonSteps(), (QStringList{"メニュー", "アレンジ"}));
    // The counted commands stand in for their screens here: they switch nothing.
    const auto counted = [this](const char* name) {
        QAction* command = window->action(QString::fromLatin1(name));
        command->setEnabled(true);
        QObject::disconnect(command, &QAction::triggered, window.get(), nullptr);
        return std::make_unique<QSignalSpy>(command, &QAction::triggered);
    };
    auto menu = counted("actQelMenu");
    auto image = counted("actQelEditImage");
    auto input = counted("actQelEditInput");
    auto templates = counted("actQelEditTemplate");

    // Entered from the menu, back runs the menu command.
    screen()->button(QStringLiteral("戻る"))->click();
    EXPECT_EQ(menu->count(), 1);
    screen()->setEnteredFrom(ScreenKind::Image);
    screen()->button(QStringLiteral("戻る"))->click();
    EXPECT_EQ(image->count(), 1);
    // From the template screen the ribbon has four steps, and back goes to text input, as the
    // route table says.
    screen()->setEnteredFrom(ScreenKind::Template);
    EXPECT_EQ(screen()->ribbonSteps(), (QStringList{"メニュー", "テンプレート", "文字入力", "アレンジ"}));
    screen()->commands().back()->trigger();
    EXPECT_EQ(input->count(), 1);
    // Ribbon buttons run their steps' commands; the menu step makes a second menu trigger.
    screen()->button(QStringLiteral("テンプレート"))->click();
    EXPECT_EQ(templates->count(), 1);
    screen()->button(QStringLiteral("メニュー"))->click();
    EXPECT_EQ(menu->count(), 2);
}

// A tool that made its object switches the move options off, as splitting a text does.
TEST_F(FreeScreenTest, AToolSwitchesTheMoveOptionsOff) {
    // All three options are on before the rectangle tool runs.
    site().moveOptions.circle = true;
    site().moveOptions.rotateWithMove = true;
    site().moveOptions.axisLock = true;
    acceptNextDialog();
    // The rectangle tool's dialog is answered by acceptNextDialog; afterwards all three options
    // must be off.
    screen()->commands().tools().action(QStringLiteral("actRect"))->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(site().moveOptions.circle);
    EXPECT_FALSE(site().moveOptions.rotateWithMove);
    EXPECT_FALSE(site().moveOptions.axisLock);
}

TEST_F(FreeScreenTest, ObjectsStayInPlaceWhenTheViewIsScrolled) {
    TLORect* rect = add<TLORect>({300, 700, 800, 1000});
    // At 400% the view scrolls the rectangle into sight, and the middle of its top edge must lie
    // in the visible part.
    screen()->zoom().choose(400);
    screen()->view().ensureVisible(rect->getRect());
    QApplication::processEvents();
    const QPoint edge = site().logToPixel(QPoint(550, 700));
    ASSERT_TRUE(site().visibleRegion().contains(edge));
    // The window as painted, where the site shows only its visible part.
    const QImage shown = window->grab().toImage();
    // True when any pixel in the 7 by 7 square around a logical point's place in the window has a
    // gray level below 100.
    const auto darkNear = [&](QPoint logical) {
        const QPoint centre = site().mapTo(window.get(), site().logToPixel(logical));
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (qGray(shown.pixel(centre + QPoint(dx, dy))) < 100) return true;
        return false;
    };
    // Each visible edge where the rulers say, and nothing 2 mm beside it.
    for (const auto& [edge, beside] : {std::pair{QPoint(550, 700), QPoint(550, 680)}, std::pair{QPoint(550, 1000), QPoint(550, 1020)},
                                       std::pair{QPoint(300, 850), QPoint(320, 850)}, std::pair{QPoint(800, 850), QPoint(780, 850)}}) {
        // A pair is checked only when both points are visible after scrolling; each beside point
        // lies 20 units, 2 mm, inside or outside its edge.
        if (!site().visibleRegion().contains(site().logToPixel(edge)) ||
            !site().visibleRegion().contains(site().logToPixel(beside)))
            continue;
        EXPECT_TRUE(darkNear(edge)) << edge.x() << "," << edge.y();
        EXPECT_FALSE(darkNear(beside)) << beside.x() << "," << beside.y();
    }
}

// ---- pictures on a real X server ---------------------------------------------------------------

TEST_F(FreeScreenTest, PictureOfTheScreenWithATextAndARectangle) {
    TLOText* text = addText({200, 300, 900, 500}, {QStringLiteral("アレンジ見本")});
    // Styled as the text tool styles its new objects.
    site().objectAdded(*text);
    TLORect* rect = add<TLORect>({300, 700, 800, 1000});
    select({rect});
    QDir().mkpath(test::outputFolder());
    // Shots at automatic zoom and at 400%, named by zoom and platform, so runs on different
    // platforms keep separate pictures.
    for (const int percent : {ScreenZoom::kAutomatic, 400}) {
        screen()->zoom().choose(percent);
        screen()->refreshNow();
        QApplication::processEvents();
        // A short wait lets painting settle before the window is grabbed.
        QTest::qWait(50);
        const QImage shot = window->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        const QString name = percent == ScreenZoom::kAutomatic ? QStringLiteral("auto") : QStringLiteral("400");
        EXPECT_TRUE(shot.save(test::outputFolder() +
                              QStringLiteral("/free_screen_%1_%2.png").arg(name, QGuiApplication::platformName())));

    }
}

// The tool table is the only one that names the class a tool makes and how it is placed.
TEST(FreeScreenToolTable, EachToolNamesItsClassAndHowItIsPlaced) {
    // Classes are registered first so that the creator below can make them.
    registerAllClasses();
    struct Case {
        const char* command;
        const char* className;
        bool editedFirst;
        bool drawnByUser;
    };
    // Of these cases, only the insertion barcode is drawn by the user instead of being edited
    // first.
    const Case cases[] = {
        {"actText", "TLOText", true, false},          {"actImageFile", "TLOImage", true, false},
        {"actOnePoint", "TLOImage", true, false},     {"actTwain", "TLOImage", true, false},
        {"actArc", "TLOCurve", true, false},          {"actCircle", "TLOCircle", true, false},
        {"actInsertionBarcode", "TLOInsBarCode", false, true}, {"actInsertionText", "TLOInsText", true, false},
        {"actNumbering", "TLONumbering", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const FreeScreenTool* tool = freeScreenTool(QString::fromLatin1(c.command));
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->object.className, QLatin1String(c.className));
        EXPECT_EQ(tool->object.editedFirst, c.editedFirst);
        EXPECT_EQ(tool->object.drawnByUser, c.drawnByUser);
    }
    // Every tool the program makes names a class the creator can make.
    TLOCreator creator;
    // Unavailable tools are skipped; every available one must name a class the creator makes.
    for (const FreeScreenTool& tool : freeScreenTools()) {
        if (tool.available) {
            EXPECT_NE(creator.createInstance(tool.object), nullptr) << tool.command.toStdString();
        }
    }
}

}  // namespace
}  // namespace poremi
