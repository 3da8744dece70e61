/*
 * Tests HistoryMenu, which inserts a THistoryManager's entries into an existing QMenu after an
 * anchor action and keeps them in step as the history changes. captions turns the menu into a flat
 * list, with "-" for separators, so that whole layouts can be compared. The tests cover numbered
 * accelerator prefixes, escaping of "&" in entries, clicking and clearing through menu actions, a
 * list present before construction, and what happens when the HistoryMenu or its history is
 * destroyed first.
 */
#include "app/frame/history_menu.h"
#include "core/history_manager.h"
#include "tests/support/frame_fixture.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <memory>

namespace poremi::test {
namespace {

class HistoryMenuTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        history.setRegistryKey(QStringLiteral("$(OpenFileHistory)"));
    }
    THistoryManager history;
};

// Separators become "-" and every other action gives its text, in menu order.
QStringList captions(const QMenu& menu) {
    QStringList list;
    for (QAction* a : menu.actions()) list << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return list;
}

TEST_F(HistoryMenuTest, BuildsMenuItemsAfterTheAnchor) {
    QMenu menu;
    menu.addAction(QStringLiteral("開く(&O)"));
    QAction* anchor = menu.addAction(QStringLiteral("(履歴)"));
    QAction* quit = menu.addAction(QStringLiteral("終了(&X)"));
    history.setUseAccelerator(true);
    history.setLimit(12);
    history.setClearHistoryCaption(QStringLiteral("履歴の消去"));
    HistoryMenu shown(history, &menu, anchor);
    // Files are added from 11 down to 0 so that R&B0 is newest and listed first; in the captions
    // each "&" of a name is doubled, and the prefix runs &0 to &9 and then &A and &B.
    for (int i = 11; i >= 0; --i) history.add(QStringLiteral("R&B%1.lbx").arg(i));

    const QStringList list = captions(menu);
    // The 3 original actions, a separator, 12 entries, a separator and the clear item make 18
    // actions.
    ASSERT_EQ(list.size(), 3 + 1 + 12 + 2);
    EXPECT_FALSE(anchor->isVisible());
    EXPECT_EQ(list[2], QStringLiteral("-"));
    EXPECT_EQ(list[3], QStringLiteral("&0 R&&B0.lbx"));
    EXPECT_EQ(list[12], QStringLiteral("&9 R&&B9.lbx"));
    EXPECT_EQ(list[13], QStringLiteral("&A R&&B10.lbx"));
    EXPECT_EQ(list[14], QStringLiteral("&B R&&B11.lbx"));
    EXPECT_EQ(list[15], QStringLiteral("-"));
    EXPECT_EQ(list[16], QStringLiteral("履歴の消去"));
    EXPECT_EQ(menu.actions().last(), quit);

    QString clicked;
    history.OnMenuClick = [&](const QString& text) { clicked = text; };
    // Index 5 is the third entry, R&B2, because the entries start at index 3. The handler gets the
    // unescaped name, and that entry moves to the head of the list.
    menu.actions()[5]->trigger();
    EXPECT_EQ(clicked, QStringLiteral("R&B2.lbx"));
    EXPECT_EQ(history.items().first(), QStringLiteral("R&B2.lbx"));
    EXPECT_EQ(captions(menu)[3], QStringLiteral("&0 R&&B2.lbx"));
    // Index 16 is the clear item; clearing removes the entries and both separators, so only the 3
    // original actions remain.
    menu.actions().at(16)->trigger();
    EXPECT_TRUE(history.items().isEmpty());
    EXPECT_EQ(menu.actions().size(), 3);
}

TEST_F(HistoryMenuTest, ShowsTheStoredListAtOnceWithoutASeparatorAfterAFirstAnchor) {
    history.add(QStringLiteral("old.lbx"));
    QMenu menu;
    QAction* anchor = menu.addAction(QStringLiteral("(履歴)"));
    HistoryMenu shown(history, &menu, anchor);
    // With the anchor first in the menu, no separator comes before the entries. An entry stored
    // before construction appears at once, without a number prefix because accelerators were not
    // turned on here.
    EXPECT_EQ(captions(menu), (QStringList{QStringLiteral("(履歴)"), QStringLiteral("old.lbx")}));
}

TEST_F(HistoryMenuTest, LeavesTheMenuAsItWasWhenDestroyedAndOutlivesItsHistory) {
    QMenu menu;
    QAction* anchor = menu.addAction(QStringLiteral("(履歴)"));
    auto list = std::make_unique<THistoryManager>();
    list->setRegistryKey(QStringLiteral("$(OpenFileHistory)"));
    {
        HistoryMenu shown(*list, &menu, anchor);
        list->add(QStringLiteral("a.lbx"));
        EXPECT_EQ(menu.actions().size(), 2);
    }
    EXPECT_EQ(menu.actions().size(), 1);

    HistoryMenu shown(*list, &menu, anchor);
    // Deleting the history while the menu and HistoryMenu live on must leave triggering the entry
    // harmless, and the menu keeps its 2 actions.
    list.reset();
    menu.actions().last()->trigger();  // the history is gone: nothing happens
    EXPECT_EQ(menu.actions().size(), 2);
}

}  // namespace
}  // namespace poremi::test
