/*
 * Tests the designer chain that creates, edits and places drawing objects. TDODesignerList asks
 * its designers from the most recently registered back to the first, and stops at the first one
 * that reports it handled the request. TLOCreator makes an instance of the tool's class when that
 * class is registered and is a draw object. createObject on a site chains creation, the editor,
 * fitting and centring, selection, and a history record, calling the site's hooks in a fixed
 * order. Classes and the creator are registered per test through the editor context.
 */
#include "document/model/data_info.h"
#include "document/model/designer.h"
#include "document/model/editor_context.h"
#include "document/model/object_actions.h"
#include "document/stream/class_declaration.h"
#include "document/stream/class_registry.h"
#include "test_objects.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

using testing::TTestBox;

// Answers the requests it is told to handle and records every request it is asked.
class RecordingDesigner : public TDODesigner {
public:
    // Every request is logged under the designer's name. handles sets what each call returns, and
    // cancels sets what edit reports as cancelled.
    RecordingDesigner(QString name, std::vector<QString>& asked, bool handles, bool cancels = false)
        : name_(std::move(name)), asked_(asked), handles_(handles), cancels_(cancels) {}

    bool showHandles(TDrawObject&) override {
        asked_.push_back(name_);
        return handles_;
    }
    bool beginDrag(TDrawObject&, int handle) override {
        // The handle number is appended to the name, so handle -1 is logged as "third-1".
        asked_.push_back(name_ + QString::number(handle));
        return handles_;
    }
    bool edit(TDrawObject&, TActionList&, bool& cancelled) override {
        asked_.push_back(name_);
        cancelled = cancels_;
        return handles_;
    }
    // When handling a request, it returns a TTestBox whose hint is the tool's name, so a test can
    // see which tool made it.
    std::unique_ptr<TDrawObject> createInstance(const ObjectTool& tool) override {
        asked_.push_back(name_);
        if (!handles_) return nullptr;
        auto box = std::make_unique<TTestBox>();
        box->setHint(tool.toolName);
        return box;
    }

private:
    QString name_;
    std::vector<QString>& asked_;
    bool handles_;
    bool cancels_;
};

class DesignerTest : public ::testing::Test {
protected:
    EditorContext editor;
    // editor is declared first, so it exists before registry is bound to its designer list.
    TDODesignerList& registry = editor.designers();
    std::vector<QString> asked;
};

TEST_F(DesignerTest, RegisteredLaterIsAskedFirstUntilOneHandles) {
    registry.registerDesigner(std::make_shared<RecordingDesigner>("first", asked, true));
    registry.registerDesigner(std::make_shared<RecordingDesigner>("second", asked, true));
    registry.registerDesigner(std::make_shared<RecordingDesigner>("third", asked, false));
    TTestBox box;
    registry.showHandles(box);
    // "third" is asked first and declines, "second" handles the request, and "first" is never
    // asked.
    EXPECT_EQ(asked, (std::vector<QString>{"third", "second"}));
    asked.clear();
    registry.beginDrag(box, -1);
    EXPECT_EQ(asked, (std::vector<QString>{"third-1", "second-1"}));
    asked.clear();
    // The first field is the tool name, which the designer copies into the hint; the second is a
    // class name.
    const std::unique_ptr<TDrawObject> made = registry.createInstance({"tool", "TTestBox"});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->hint(), "tool");
    EXPECT_EQ(asked, (std::vector<QString>{"third", "second"}));
}

TEST_F(DesignerTest, UnregisteredDesignersAreNoLongerAsked) {
    auto designer = std::make_shared<RecordingDesigner>("gone", asked, true);
    registry.registerDesigner(designer);
    registry.unregisterDesigner(*designer);
    // Unregistering drops the registry's shared reference, leaving the test's own as the only one.
    EXPECT_EQ(designer.use_count(), 1) << "the registry released it";
    EXPECT_EQ(registry.createInstance({"tool", "TTestBox"}), nullptr);
    EXPECT_TRUE(asked.empty());
}

TEST_F(DesignerTest, EditReportsOnlyEditsThatWereNotCancelled) {
    ObjectSite site;
    site.setEditor(editor);
    auto* box = new TTestBox(&site);
    site.addDrawObject(*box);
    int edited = 0;
    // The hook counts only edits of this box.
    site.objectEdited = [&](TDrawObject& object) { edited += &object == box; };

    EXPECT_FALSE(site.editObject(*box)) << "no designer";
    registry.registerDesigner(std::make_shared<RecordingDesigner>("cancelling", asked, true, true));
    // The cancelling designer handles the request but reports it as cancelled, so editObject
    // returns false and the hook does not fire.
    EXPECT_FALSE(site.editObject(*box));
    EXPECT_EQ(edited, 0);
    registry.registerDesigner(std::make_shared<RecordingDesigner>("editing", asked, true));
    // "editing" was registered later, so it is asked first. It handles the edit, and "cancelling"
    // is not asked again, which leaves the log as shown below.
    EXPECT_TRUE(site.editObject(*box));
    EXPECT_EQ(edited, 1);
    EXPECT_EQ(asked, (std::vector<QString>{"cancelling", "editing"}));
}

// A class under a name the creator knows, registered for this test only.
class TTestText : public TTestBox {
    POREMI_PERSISTENT(TTestText)
public:
    using TTestBox::TTestBox;
};

const ClassInfo& TTestText::staticClassInfo() {
    // Built once, on the first call, under the class name "TLOText" with TTestBox as its base.
    static const ClassInfo info = describeClass<TTestText, TTestBox>("TLOText");
    return info;
}

TEST_F(DesignerTest, CreatorMakesTheToolsClassWhenItIsARegisteredDrawObject) {
    TLOCreator creator;
    // The creator finds classes through the registry, so before registration it makes nothing.
    EXPECT_EQ(creator.createInstance({"TLOText", "TLOText"}), nullptr) << "class not registered yet";
    RegisterClass<TTestText>();
    RegisterClass<TDataInfo>();
    // The creator picks the class by the tool's class name, not by its tool name, so
    // "TLOTextPaste" also makes a TTestText.
    for (const char* tool : {"TLOText", "TLOTextPaste"})
        EXPECT_NE(dynamic_cast<TTestText*>(creator.createInstance({tool, "TLOText"}).get()), nullptr) << tool;
    for (const char* className : {"TLOLine", "", "TDataInfo"})
        EXPECT_EQ(creator.createInstance({"TLOText", className}), nullptr) << className << ": unregistered, none, no draw object";
}

// A class the user draws with the mouse, under a tool name the creator knows.
class TTestField : public TTestBox {
    POREMI_PERSISTENT(TTestField)
public:
    using TTestBox::TTestBox;
};

const ClassInfo& TTestField::staticClassInfo() {
    // Registered under the class name "TLOField" with TTestBox as its base.
    static const ClassInfo info = describeClass<TTestField, TTestBox>("TLOField");
    return info;
}

// A tool whose object is opened in its editor before it is placed.
const ObjectTool kTextTool{"TLOText", "TLOText"};

class PlacingTest : public DesignerTest {
protected:
    // The 1000 by 600 logical size puts the site's centre at (500, 300). The two hooks log into
    // the same list as the designers, so one list shows the order of every call.
    void SetUp() override {
        RegisterClass<TTestText>();
        RegisterClass<TTestField>();
        site.setEditor(editor);
        site.setLogicalSize(QSize(1000, 600));
        site.objectAdded = [this](TDrawObject&) { asked.push_back("added"); };
        site.toolFinished = [this] { asked.push_back("finished"); };
    }
    // The creator registered after the editor, so that it is asked first.
    void registerWithCreator(std::shared_ptr<TDODesigner> editor) {
        // A null editor registers only the creator, leaving no designer to edit objects.
        if (editor) registry.registerDesigner(std::move(editor));
        registry.registerDesigner(std::make_shared<TLOCreator>());
    }

    ObjectSite site;
};

TEST_F(PlacingTest, ANewObjectIsEditedFittedCentredSelectedAndRecorded) {
    registerWithCreator(std::make_shared<RecordingDesigner>("editor", asked, true));
    auto* other = new TTestBox(&site);
    site.addDrawObject(*other);
    // other starts out selected, so the test can check that placing replaces the selection rather
    // than adding to it.
    other->setSelected(true);

    ASSERT_TRUE(registry.createObject(site, kTextTool));
    ASSERT_EQ(site.drawObjects().size(), 2u);
    auto* made = dynamic_cast<TTestText*>(site.drawObjects().back());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->owner(), &site);
    EXPECT_EQ(site.selection(), std::vector<TDrawObject*>{made});
    EXPECT_EQ(made->cursor(), Qt::PointingHandCursor);
    // The new object is centred on the site's logical size: half of 1000 by 600 gives (500, 300).
    EXPECT_EQ(rectCenter(made->getBounds()), QPoint(500, 300));
    EXPECT_EQ(asked, (std::vector<QString>{"added", "editor", "editor", "finished"}))
        << "the hook, the editor, the handles, then the end of the tool";
    EXPECT_EQ(editor.history().undoCaption(), "追加");
    // Undoing the recorded addition takes the new object off the site, leaving only other.
    editor.history().undo();
    EXPECT_EQ(site.drawObjects().size(), 1u);
}

TEST_F(PlacingTest, ACancelledEditorLeavesNothing) {
    registerWithCreator(std::make_shared<RecordingDesigner>("editor", asked, true, true));
    // The request still counts as handled, but the cancelled object is neither placed nor
    // recorded.
    EXPECT_TRUE(registry.createObject(site, kTextTool));
    EXPECT_TRUE(site.drawObjects().empty());
    EXPECT_TRUE(site.components().empty()) << "freed (LeakSanitizer)";
    EXPECT_FALSE(editor.history().canUndo());
}

TEST_F(PlacingTest, DrawnToolsStartTheCreationDragWithoutTheEditor) {
    registerWithCreator(std::make_shared<RecordingDesigner>("designer", asked, true));
    // A drawn tool skips the editor: the object is added invisible and the designer is asked to
    // drag handle -2.
    EXPECT_TRUE(registry.createObject(site, {"TLOField", "TLOField", false, true}));
    ASSERT_EQ(site.drawObjects().size(), 1u);
    EXPECT_FALSE(site.drawObjects().front()->isVisible());
    EXPECT_EQ(asked, (std::vector<QString>{"added", "designer-2", "finished"}));
    EXPECT_FALSE(editor.history().canUndo()) << "the creation drag records it";
}

TEST_F(PlacingTest, UnknownToolsAreNotHandled) {
    registerWithCreator(nullptr);
    EXPECT_FALSE(registry.createObject(site, {"TLONothing", "TLONothing"}));
    // The tool name is valid here, but with no registered class the creator declines and
    // createObject returns false.
    EXPECT_FALSE(registry.createObject(site, {"TLORect", "TLORect"})) << "class not registered";
    EXPECT_TRUE(site.components().empty());
}

}  // namespace
}  // namespace poremi
