// Closing the progress window asks before a job is thrown away, and only OK aborts it.

#include "document/model/label_data.h"
#include "paper/paper_info.h"
#include "print/dialog/print_progress_window.h"
#include "print/print_site.h"
#include "tests/support/frame_fixture.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

using PrintProgressWindowTest = test::FrameTest;

// Each case answers the close question differently: Cancel must leave the job running, and OK must
// abort it.
TEST_F(PrintProgressWindowTest, ClosingAsksAndOnlyOkAborts) {
    TMatrixPaperInfo paper;
    paper.setPhysicalSize(500, 400);
    paper.setFaceCountX(1);
    paper.setFaceCountY(1);
    paper.setFaceWidth(400);
    paper.setFaceHeight(300);
    TLabelData data(nullptr);
    data.setPaper(paper);
    const struct {
        int answer;
        bool aborted;
    } cases[] = {{mrCancel, false}, {mrOk, true}};
    for (const auto& c : cases) {
        // A new site and window are made for each case, so an abort in one case cannot carry into
        // the next.
        TPrintSite site(data, TPrintSpec{});
        PrintProgressWindow window(site);
        window.show();
        site.progress().beginPhase(1, 4);
        site.progress().step();
        // One step out of the four in the phase puts the bar at a quarter of the scale.
        EXPECT_EQ(window.position(), PhasedProgress::kScale / 4);
        // The answer is queued before close, so the question that close asks is answered.
        test::ScriptedUserInterface ui;
        ui.answer(c.answer);
        window.close();
        ASSERT_EQ(ui.questions().size(), 1);
        EXPECT_EQ(ui.questions()[0].text, QStringLiteral("印刷を中断しますか？"));
        // Both the default choice and the cancel choice are the second button.
        EXPECT_EQ(ui.questions()[0].defaultIndex, 1);
        EXPECT_EQ(ui.questions()[0].cancelIndex, 1);
        EXPECT_EQ(site.isAborted(), c.aborted);
        EXPECT_TRUE(window.isVisible()) << "the window stays until the job has ended";
        // Only finish hides the window; an abort does not.
        window.finish();
        EXPECT_FALSE(window.isVisible());
        // Each phase begun in the loop is ended before the next case begins its own.
        site.progress().endPhase();
    }
}

}  // namespace
}  // namespace poremi
