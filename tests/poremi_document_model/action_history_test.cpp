/*
 * Tests the undo history and the drawing-object actions that record into it. TActionList keeps a
 * capped list of actions with a cursor: undo moves back, redo moves forward, and recording a new
 * action drops the redo tail. Groups merge nested actions into one step, whose caption and flags
 * come from their members. The object actions snapshot a site or an object before a change and are
 * committed afterwards. A snapshot with no change is discarded. Actions must stay usable even
 * after the site they refer to has been destroyed.
 */
#include "document/model/object_actions.h"
#include "test_objects.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

using testing::TTestBox;

// Records its undo and redo calls by name.
class NamedAction : public TActionBase {
public:
    // The flags default to undo and redo without repeat, so repeat mode only affects actions that
    // ask for it.
    NamedAction(QString caption, std::vector<QString>& log, std::uint8_t flags = CanUndo | CanRedo)
        : TActionBase(std::move(caption), flags), log_(log) {}
    void undo() override { log_.push_back("undo " + caption()); }
    void redo() override { log_.push_back("redo " + caption()); }

private:
    std::vector<QString>& log_;
};

class ActionHistoryTest : public ::testing::Test {
protected:
    // Every recorded action logs into the shared log, so a test can check the order of undo and
    // redo calls.
    void record(const QString& caption) { history.addAction(std::make_unique<NamedAction>(caption, log)); }

    TActionList history;
    std::vector<QString> log;
};

TEST_F(ActionHistoryTest, CaptionsOfTheCommands) {
    EXPECT_EQ(history.undoCommandCaption(), "取り消し(&U)");
    EXPECT_EQ(history.redoCommandCaption(), "やり直し(&R)");
    history.addAction(std::make_unique<NamedAction>("移動", log, TActionBase::CanUndo | TActionBase::CanRedo |
                                                                     TActionBase::CanRepeat));
    EXPECT_EQ(history.undoCommandCaption(), "移動の取り消し(&U)");
    // Repeat mode offers the last step only because this action has CanRepeat.
    EXPECT_EQ(history.redoCommandCaption(), "移動のやり直し(&R)") << "repeat mode offers the last step again";
    history.setRepeatMode(false);
    EXPECT_EQ(history.redoCommandCaption(), "やり直し(&R)");
    // After the undo, redo offers the undone step, and nothing is left to undo.
    history.undo();
    EXPECT_EQ(history.redoCommandCaption(), "移動のやり直し(&R)");
    EXPECT_EQ(history.undoCommandCaption(), "取り消し(&U)");
    record("");
    EXPECT_EQ(history.undoCommandCaption(), "取り消し(&U)") << "no name: never the bare suffix";
}

TEST_F(ActionHistoryTest, ElevenStepsLeaveTen) {
    history.setRepeatMode(false);
    // The history keeps 10 steps, so recording the eleventh drops step "1". Undoing everything
    // therefore logs 10 undos, the last being "undo 2".
    for (int i = 1; i <= 11; ++i) record(QString::number(i));
    EXPECT_EQ(history.count(), 10);
    while (history.canUndo()) history.undo();
    EXPECT_EQ(log.size(), 10u);
    EXPECT_EQ(log.back(), "undo 2");
}

TEST_F(ActionHistoryTest, RecordingAfterUndoDropsTheRedoTail) {
    history.setRepeatMode(false);
    for (const char* step : {"a", "b", "c"}) record(step);
    history.undo();
    history.undo();
    // After two undos only "a" is active. Recording "d" drops "b" and "c", leaving the two steps
    // "a" and "d".
    record("d");
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.count(), 2);
    EXPECT_EQ(history.undoCaption(), "d");
    history.undo();
    EXPECT_EQ(history.undoCaption(), "a");
    history.redo();
    EXPECT_EQ(log.back(), "redo d");
}

TEST_F(ActionHistoryTest, GroupsAreOneStepUndoneBackward) {
    history.setRepeatMode(false);
    history.beginGroup("整列");
    record("first");
    // A nested group without a caption is folded into the outer group, so all three actions become
    // one step named "整列".
    history.beginGroup();
    record("second");
    history.endGroup();
    record("third");
    history.endGroup();
    EXPECT_EQ(history.count(), 1);
    EXPECT_EQ(history.undoCaption(), "整列");
    history.undo();
    history.redo();
    // A group is undone from its last member to its first and redone from its first member to its
    // last.
    EXPECT_EQ(log, (std::vector<QString>{"undo third", "undo second", "undo first", "redo first", "redo second",
                                         "redo third"}));

    history.beginGroup("empty");
    history.endGroup();
    EXPECT_EQ(history.count(), 1) << "an empty group leaves the history unchanged";
    // This endGroup has no matching beginGroup, so it throws.
    EXPECT_THROW(history.endGroup(), EActionGroupError);
}

TEST_F(ActionHistoryTest, GroupTakesItsFirstMembersCaptionAndTheFlagsAllAllow) {
    history.beginGroup();
    history.addAction(std::make_unique<NamedAction>("移動", log));
    // "other" allows only undo, so the group allows only what every member allows: it can be
    // undone but not redone.
    history.addAction(std::make_unique<NamedAction>("other", log, TActionBase::CanUndo));
    history.endGroup();
    EXPECT_EQ(history.undoCaption(), "移動");
    EXPECT_TRUE(history.canUndo());
    history.undo();
    EXPECT_FALSE(history.canRedo());
}

TEST_F(ActionHistoryTest, NothingIsKeptWhileNotRecording) {
    history.setRecording(false);
    record("x");
    EXPECT_EQ(history.count(), 0);
}

// A site with three boxes, back to front a, b, c.
struct ThreeBoxes {
    // site is declared before the boxes, so it is constructed before their initializers call
    // add().
    ObjectSite site;
    TTestBox* a = add(10);
    TTestBox* b = add(20);
    TTestBox* c = add(30);

    // Each box is created with the site as its owner and then added to the drawing order, so later
    // additions are drawn in front.
    TTestBox* add(int tag) {
        auto* box = new TTestBox(&site);
        box->setTag(tag);
        site.addDrawObject(*box);
        return box;
    }
    std::vector<TDrawObject*> order() const { return site.drawObjects(); }
};

TEST_F(ActionHistoryTest, UnchangedSnapshotIsDiscardedAndAChangeIsUndone) {
    ThreeBoxes s;
    // The action snapshots the object now; commit compares that snapshot with the object's state
    // afterwards.
    auto unchanged = std::make_unique<TDOChangeAction>(*s.a, "移動");
    // Assigning an exact clone changes nothing, so commit discards the action instead of recording
    // it.
    s.a->assign(*TDrawObject::clone(*s.a));
    TDOChangeAction::commit(std::move(unchanged), history);
    EXPECT_EQ(history.count(), 0);

    auto change = std::make_unique<TDOChangeAction>(*s.a, "移動");
    s.a->moveBy(5, 7);
    TDOChangeAction::commit(std::move(change), history);
    ASSERT_EQ(history.count(), 1);
    history.undo();
    // Undo restores the zero rectangle from the snapshot and also selects the object it changed.
    EXPECT_EQ(s.a->rect(), TRect{});
    EXPECT_TRUE(s.a->isSelected());
    history.redo();
    EXPECT_EQ(s.a->rect(), (TRect{5, 7, 5, 7}));
}

TEST_F(ActionHistoryTest, BringingTwoObjectsToFrontIsUndoneToTheOriginalOrder) {
    ThreeBoxes s;
    history.setRepeatMode(false);
    // The layer action snapshots the drawing order before the objects are moved.
    auto action = std::make_unique<TDOLayerAction>(s.site, "最前面");
    s.a->setSelected(true);
    s.b->setSelected(true);
    // a goes to the front, then b goes in front of a, giving c, a, b from back to front.
    s.a->bringToFrontInLayer();
    s.b->bringToFrontInLayer();
    TDOLayerAction::commit(std::move(action), history);
    const std::vector<TDrawObject*> after{s.c, s.a, s.b};
    EXPECT_EQ(s.order(), after);

    // The selection is cleared first to show that undo restores the selection as well as the
    // order.
    s.site.deselectAll();
    history.undo();
    EXPECT_EQ(s.order(), (std::vector<TDrawObject*>{s.a, s.b, s.c}));
    EXPECT_EQ(s.site.selection(), (std::vector<TDrawObject*>{s.a, s.b}));
    history.redo();
    EXPECT_EQ(s.order(), after);
}

TEST_F(ActionHistoryTest, UndoingADeletePutsTheObjectBackBetweenItsNeighbours) {
    ThreeBoxes s;
    auto action = std::make_unique<TDODelAction>(*s.b, "削除");
    // perform removes b from the site and its owner; the action then holds b while it is off the
    // site.
    action->perform();
    EXPECT_EQ(s.order(), (std::vector<TDrawObject*>{s.a, s.c}));
    EXPECT_EQ(s.b->owner(), nullptr);
    history.addAction(std::move(action));

    history.undo();
    EXPECT_EQ(s.order(), (std::vector<TDrawObject*>{s.a, s.b, s.c}));
    EXPECT_EQ(s.b->owner(), &s.site);
    EXPECT_TRUE(s.b->isSelected());
    // Redo removes b again, so b is off the site when clear runs.
    history.redo();
    EXPECT_EQ(s.order(), (std::vector<TDrawObject*>{s.a, s.c}));
    history.clear();  // frees the deleted object with its action (LeakSanitizer)
}

TEST_F(ActionHistoryTest, UndoingAnAdditionThenClearingFreesTheObject) {
    ThreeBoxes s;
    TTestBox* added = s.add(40);
    // The action gets the default caption "追加" when none is given.
    history.addAction(std::make_unique<TDOAddAction>(*added));
    EXPECT_EQ(history.undoCaption(), "追加");
    // Undo takes the added box off the site, leaving the three original boxes.
    history.undo();
    EXPECT_EQ(s.order().size(), 3u);
    history.clear();  // LeakSanitizer reports the object if the action kept it
}

TEST_F(ActionHistoryTest, ASiteDestroyedWithActionsPendingIsHarmless) {
    // The fixture is held on the heap so that the site and its boxes can be destroyed while the
    // history still holds actions that refer to them.
    auto s = std::make_unique<ThreeBoxes>();
    auto layer = std::make_unique<TDOLayerAction>(s->site, "最前面");
    s->a->bringToFrontInLayer();
    TDOLayerAction::commit(std::move(layer), history);
    auto change = std::make_unique<TDOChangeAction>(*s->b, "移動");
    s->b->moveBy(1, 1);
    TDOChangeAction::commit(std::move(change), history);
    auto del = std::make_unique<TDODelAction>(*s->c, "削除");
    del->perform();
    history.addAction(std::move(del));
    history.undo();  // c back on the site
    // This undoes the move of b; the layer step remains active and the other two are in the redo
    // tail.
    history.undo();
    // Destroys the site together with every box it owns.
    s.reset();
    // Every action now refers to nothing; AddressSanitizer reports any use of the freed site.
    history.redo();
    history.redo();
    history.undo();
    history.clear();
}

}  // namespace
}  // namespace poremi
