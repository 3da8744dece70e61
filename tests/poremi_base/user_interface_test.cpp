// The program's own messages: one OK button under the name the application gave the service.

#include "base/user_interface.h"
#include "tests/support/scripted_ui.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

TEST(UserInterfaceMessage, CarriesTheApplicationNameAndOneOkButton) {
    test::ScriptedUserInterface ui;
    // One case has an empty name and one has a set name. The caption must equal the given name in
    // both, the empty one included.
    const struct {
        QString name;
    } cases[] = {{QString()}, {QStringLiteral("ぽれみ")}};
    for (const auto& c : cases) {
        ui.setApplicationName(c.name);
        userInterface().showMessage(QStringLiteral("印刷するラベルが一つもありません"));
        // The scripted interface records each message as a question instead of showing it, and the
        // last one recorded belongs to this call.
        ASSERT_FALSE(ui.questions().isEmpty());
        const test::ScriptedUserInterface::Question& asked = ui.questions().last();
        EXPECT_EQ(asked.caption, c.name);
        EXPECT_EQ(asked.text, QStringLiteral("印刷するラベルが一つもありません"));
        EXPECT_EQ(asked.buttons, QList<MessageButton>{MessageButton::Ok});
        // With a single OK button, that button is both the default and the cancel answer at index
        // 0.
        EXPECT_EQ(asked.defaultIndex, 0);
        EXPECT_EQ(asked.cancelIndex, 0);
    }
    // Each showMessage records exactly one question.
    EXPECT_EQ(ui.questions().size(), 2);
}

}  // namespace
}  // namespace poremi
