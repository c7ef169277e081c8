/*
 * Counts the frames between navigating to a page and its loaded report, and checks that leaving a
 * page takes the loaded flag back. A fake wall clock makes the loading time exact.
 */
#include "framework/Pages/NavigationControl.h"

#include "tests/framework/support/StartUpFixture.h"

#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

using testing::RecordingPage;
using testing::StartUpFixture;

class NavigationControlTest : public StartUpFixture {};

TEST_F(NavigationControlTest, TheLoadWaitSubtractsTheLoadingTime) {
    struct Case {
        const char* Name;
        float WaitTimeLoadScreen;
        double LoadSeconds;
        // Frames of 1/60 s from OnNavigatedTo to the loaded report.
        int MinFrames;
        int MaxFrames;
    };
    // With a wait of 1 s and 0.5 s spent loading, 0.5 s is left, which is 30 frames of 1/60 s; the
    // upper bound allows one more for rounding.
    const Case cases[] = {
        {"quick load waits the full time", 1, 0, 60, 61},
        {"part of the wait was spent loading", 1, 0.5, 30, 31},
        {"a slow load reports at the end of the next frame", 1, 1.5, 1, 1},
        {"negative wait is one second", -3, 0, 60, 61},
        {"no wait", 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Build({.WaitTimeLoadScreen = c.WaitTimeLoadScreen});
        double wallClock = 100;
        RecordingPage& start = Page("Start");
        start.FakeWallClock = &wallClock;
        // The clock moves only here, so the page sees a load of LoadSeconds although no time
        // really passes.
        start.OnLoad = [&] { wallClock += c.LoadSeconds; };
        int frames = 0;
        // The cap ends the loop for a page that never reports; 199 frames then fail the upper
        // bound.
        while (!start.IsActiv && frames < 200) {
            Frames(1);
            ++frames;
        }
        // The first frame ran Start, which navigated to the page.
        const int afterNavigation = frames - 1;
        EXPECT_GE(afterNavigation, c.MinFrames);
        EXPECT_LE(afterNavigation, c.MaxFrames);
        EXPECT_EQ(start.WaitTimeLoadScreen, c.WaitTimeLoadScreen < 0 ? 1.0f : c.WaitTimeLoadScreen);
        Restart();
    }
}

TEST_F(NavigationControlTest, LeavingAPageClearsItsLoadedFlag) {
    Launch({});
    RunSeconds(1.1);
    ASSERT_TRUE(Page("Start").IsActiv);
    Controller().NavitageTo(&Page("Second"));
    EXPECT_FALSE(Page("Start").IsActiv);
}

} // namespace
} // namespace BrightloomLib
