/*
 * Checks that a splash page reports its first drawn frame through OnRenderFirstly, once per
 * activation and one update after the draw. The fixture numbers the frames it steps and the
 * callback records the current number, so the tests can compare exact frames.
 */
#include "framework/Loading/LoadingPageSplashScreen.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

class LoadingPageSplashScreenTest : public ::testing::Test {
protected:
    LoadingPageSplashScreenTest() : object(engine::SceneObject::Create("Loading")) {
        // Inactive while the component is added, so the callback is in place before the page is
        // first activated.
        object.SetActive(false);
        page = &object.AddComponent<LoadingPageSplashScreen>();
        page->OnRenderFirstly = [this] { reportedAtFrame.push_back(frame); };
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the step, so a callback inside it records the number of the running
            // frame.
            ++frame;
            engine.Step(1.0 / 60);
        }
    }

    engine::Engine engine;
    engine::SceneObject& object;
    LoadingPageSplashScreen* page = nullptr;
    std::vector<int> reportedAtFrame;
    int frame = 0;
};

TEST_F(LoadingPageSplashScreenTest, ReportsOnceInTheUpdateAfterItsFirstDrawnFrame) {
    object.SetActive(true);
    Frames(10);
    EXPECT_EQ(reportedAtFrame, std::vector<int>{2});
}

TEST_F(LoadingPageSplashScreenTest, EachActivationReArmsTheReport) {
    object.SetActive(true);
    Frames(3);
    object.SetActive(false);
    Frames(2);
    object.SetActive(true);
    Frames(3);
    // The second activation is drawn in frame 6, after 3 active and 2 hidden frames, and reported
    // in 7.
    EXPECT_EQ(reportedAtFrame, (std::vector<int>{2, 7}));
}

TEST_F(LoadingPageSplashScreenTest, HiddenBeforeItWasDrawnItNeverReports) {
    object.SetActive(true);
    object.SetActive(false);
    Frames(5);
    EXPECT_TRUE(reportedAtFrame.empty());
}

TEST_F(LoadingPageSplashScreenTest, OnlyTheLatestAssignedActionRuns) {
    int earlier = 0;
    int latest = 0;
    page->OnRenderFirstly = [&] { ++earlier; };
    page->OnRenderFirstly = [&] { ++latest; };
    object.SetActive(true);
    Frames(3);
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(latest, 1);
}

} // namespace
} // namespace BrightloomLib
