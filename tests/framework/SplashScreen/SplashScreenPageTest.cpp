/*
 * Runs a splash screen through its hide sequence in 10 ms engine steps and checks its timing, its
 * fade and its cleanup. Handlers attached in the fixture stamp the start and finish times from a
 * simulated clock and collect the fade values. The tests then compare those records with the
 * panel, the background and the object's lifetime.
 */
#include "framework/SplashScreen/SplashScreenPage.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/Panel.h"
#include "widgets/core/TextureWidget.h"

#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

class SplashScreenPageTest : public ::testing::Test {
protected:
    SplashScreenPageTest() : object(engine::SceneObject::Create("Splash")) {
        panel = &object.AddComponent<widgets::Panel>();
        // Outside the splash screen, so the test can still look at it once the splash screen is gone.
        background = &engine::SceneObject::Create("Background").AddComponent<widgets::TextureWidget>();
        splash = &object.AddComponent<SplashScreenPage>();
        splash->Background = engine::Ref<widgets::TextureWidget>(background);
        splash->StartHideEvent.Add([this] { startedAt = seconds; });
        splash->FinishHideEvent.Add([this] { finishedAt = seconds; });
        splash->AnimationTick.Add([this](const engine::Boxed& value) { fade.push_back(value.As<float>()); });
    }

    void RunSeconds(double duration) {
        // Adding 0.5 rounds to the nearest step: 0.29 * 100 is just below 29 in binary and would
        // otherwise lose one.
        for (int i = 0; i < static_cast<int>(duration * 100 + 0.5); ++i) {
            seconds += 0.01;
            engine.Step(0.01);
        }
    }

    // Declared before object because members are initialised in declaration order and object is
    // created in the running engine.
    engine::Engine engine;
    engine::SceneObject& object;
    widgets::Panel* panel = nullptr;
    widgets::TextureWidget* background = nullptr;
    SplashScreenPage* splash = nullptr;
    std::vector<float> fade;
    double seconds = 0;
    double startedAt = -1;
    double finishedAt = -1;
};

TEST_F(SplashScreenPageTest, StaysOpaqueForItsTimeThenFadesAndRemovesItself) {
    engine::Ref<engine::SceneObject> ref(&object);
    splash->StartHide(engine::TimeSpan::FromSeconds(1));
    EXPECT_EQ(splash->TimeToShowSeconds, 1.0f);
    RunSeconds(0.99);
    EXPECT_LT(startedAt, 0);
    EXPECT_EQ(panel->Alpha, 1.0f);
    RunSeconds(0.1);
    EXPECT_NEAR(startedAt, 1.02, 0.011);
    RunSeconds(0.5);
    // From here object, panel and splash dangle; only the recorded values may be read.
    EXPECT_FALSE(ref);
    EXPECT_NEAR(finishedAt - startedAt, 0.3, 0.03);
    ASSERT_GE(fade.size(), 20u);
    // Sorted when read backwards means the fade never rises.
    EXPECT_TRUE(std::is_sorted(fade.rbegin(), fade.rend()));
    EXPECT_EQ(fade.back(), 0.0f);
}

TEST_F(SplashScreenPageTest, TheFadeDrivesThePanelAlpha) {
    splash->TimeToShowSeconds = 0;
    splash->StartHide();
    // The fade starts at 0.02, so about 0.14 of its 0.3 seconds have passed.
    RunSeconds(0.16);
    EXPECT_GT(panel->Alpha, 0.3f);
    EXPECT_LT(panel->Alpha, 0.7f);
    EXPECT_EQ(panel->Alpha, fade.back());
}

TEST_F(SplashScreenPageTest, WithNoDisplayTimeTheFadeStartsOnTheFirstFixedStep) {
    splash->TimeToShowSeconds = 0;
    splash->StartHide();
    RunSeconds(0.02);
    EXPECT_NEAR(startedAt, 0.02, 1e-9);
}

TEST_F(SplashScreenPageTest, FinishingReleasesTheBackgroundTexture) {
    engine::Texture texture(4, 4);
    background->Texture = engine::Ref<engine::Texture>(&texture);
    splash->TimeToShowSeconds = 0;
    splash->StartHide();
    RunSeconds(0.5);
    // The local texture is still alive, so the reference was cleared, not orphaned.
    EXPECT_FALSE(background->Texture);
}

} // namespace
} // namespace BrightloomLib
