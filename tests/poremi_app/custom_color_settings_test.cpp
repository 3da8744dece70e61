// The custom colours of "その他の色" outlive the program in the settings file.

#include "app/module/custom_color_settings.h"
#include "platform/settings_store.h"
#include "tests/support/frame_fixture.h"
#include "widgets/color_grid_popup.h"

#include <QtCore/QScopeGuard>

namespace poremi::test {
namespace {

TEST_F(FrameTest, CustomColoursOutliveTheProgramInTheSettings) {
    const auto release = qScopeGuard([] { TfrmColorGrid::setCustomColorStore(nullptr); });
    SettingsCustomColors colors;
    TfrmColorGrid::setCustomColorStore(&colors);
    ui.answerColor(0x123456, 3);
    EXPECT_EQ(TfrmColorGrid::askOtherColor(0), std::optional<std::uint32_t>(0x123456));
    // A cancelled dialog keeps what was saved.
    ui.cancelColor();
    EXPECT_FALSE(TfrmColorGrid::askOtherColor(0));

    // The next run reads the file anew.
    SettingsStore::reopen(root + QStringLiteral("/settings.ini"));
    ui.answerColor(0);
    TfrmColorGrid::askOtherColor(0);
    const CustomColorList offered = ui.colorQuestions().last().customColors;
    EXPECT_EQ(offered[3], 0x123456u);
    EXPECT_EQ(offered[0], 0xFFFFFFu);
}

}  // namespace
}  // namespace poremi::test
