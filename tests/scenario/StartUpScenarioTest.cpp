/*
 * Steps the real main scene frame by frame and checks when the splash screen goes, when the app
 * reports its start, which pages are built and what the back key does. SetUp hooks the root's
 * AppStarted callback, and RunUntil then moves the game to a given time, so each test reads as a
 * timeline. The times are absolute and only grow within a test. Frames run on the host without
 * RunUntil would put its counter out of step.
 */
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "framework/Pages/NavigationController.h"
#include "framework/Popup/TextPopUpBase.h"
#include "framework/SplashScreen/SplashScreenPage.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/OptionsProvider.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/scenario/InProcessHost.h"
#include "widgets/core/Panel.h"

#include <gtest/gtest.h>

namespace gridgami {
namespace {

// The game as the desktop host runs it headless: the real pack, the real main scene, 60 frames a second.
class StartUpScenario : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.OpenMainScene());
        root = dynamic_cast<Application*>(BrightloomLib::EntryPointBase::Current.Get());
        ASSERT_NE(root, nullptr);
        // The alpha is taken inside the callback because the fade goes on in later frames; read
        // after RunUntil it would no longer tell what covered the screen at the start.
        root->AppStarted = [this] {
            ++starts;
            alphaAtStart = SplashAlpha();
        };
    }

    // Runs frames of 1/60 s up to `seconds` since start.
    void RunUntil(double seconds) {
        // The target counts from the start of the test: RunUntil(1) runs 60 frames and a following
        // RunUntil(4) only 180 more. A time already reached runs none.
        while (frames < seconds * 60) {
            host.Frames(1);
            ++frames;
        }
    }

    // -1 once the splash screen is gone.
    float SplashAlpha() const {
        const BrightloomLib::SplashScreenPageBase* splash = root->SplashScreen.Get();
        return splash ? splash->GetSceneObject().GetComponent<widgets::Panel>()->Alpha : -1;
    }

    BrightloomLib::NavigationControl* ActivePage() const {
        return BrightloomLib::EntryPointBase::NavigationController->ActivPage();
    }

    // Declared before `host`, which takes its path, so the folder is made first and outlives the
    // host.
    engine::test::TemporaryFolder data;
    test::InProcessHost host{{.Data = data.Path()}};
    Application* root = nullptr;
    int frames = 0;
    int starts = 0;
    float alphaAtStart = -1;
};

TEST_F(StartUpScenario, TheSplashCoversTheStartPageThenFadesAtThreeAndAHalfSecondsAndTheAppStartsOnce) {
    RunUntil(1);
    EXPECT_EQ(SplashAlpha(), 1.0f);
    ASSERT_NE(ActivePage(), nullptr);
    EXPECT_EQ(ActivePage()->GetSceneObject().Name(), "MainMenuPage");
    EXPECT_TRUE(ActivePage()->GetSceneObject().ActiveInHierarchy());
    const engine::Image underSplash = host.Renderer.CaptureScreen();

    // These checks bracket the start: none by 3.45 s, one by 3.6 s. The recorded alpha of 1 shows
    // the fade had not begun at that moment, and by 4 s the splash object is gone.
    RunUntil(3.45);
    EXPECT_EQ(starts, 0);
    RunUntil(3.6);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(alphaAtStart, 1.0f);
    EXPECT_GT(SplashAlpha(), 0.0f);
    RunUntil(4.0);
    EXPECT_EQ(SplashAlpha(), -1.0f);
    EXPECT_TRUE(ActivePage()->IsActiv);

    // Four more seconds give a second start the chance to show up, if there were one.
    RunUntil(8);
    EXPECT_EQ(starts, 1);
    // Without the splash screen the menu itself shows: its background is other art.
    const engine::Image menu = host.Renderer.CaptureScreen();
    // Every fourth pixel of every fourth row is compared, one in sixteen, which is plenty to tell
    // two backgrounds apart.
    int differing = 0;
    for (int y = 0; y < menu.Height(); y += 4)
        for (int x = 0; x < menu.Width(); x += 4)
            differing += underSplash.GetPixel(x, y) != menu.GetPixel(x, y);
    EXPECT_GT(differing, 100);
    EXPECT_EQ(Application::AppOptions->LaunchCount(), 1);
}

// The first frames build the start page alone; what no page has shown yet is not made, and all of it builds
// without a fault when asked.
TEST_F(StartUpScenario, PagesNotShownYetAreNotMadeAndAllOfThemBuildCleanly) {
    RunUntil(1);
    engine::SceneObject& top = root->GetSceneObject();
    EXPECT_FALSE(top.Find("MainMenuPage")->HasDeferredChildren());
    for (const char* unseen : {"MenuModePage", "DrawingPage", "GalleryPage", "Templates/TextPopUp"})
        EXPECT_TRUE(top.Find(unseen)->HasDeferredChildren()) << unseen;

    // The capture begins just before the build, so the empty error list speaks for the deferred
    // children alone.
    engine::LogCapture log;
    top.BuildAllDeferredChildren();
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{});
    for (const char* built : {"DrawingPage/DrawingBoard", "GalleryPage/Content/Preview", "Templates/TextPopUp/Layout"})
        EXPECT_NE(top.Find(built), nullptr) << built;
}

TEST_F(StartUpScenario, TheBackKeyAtTheStartPageQuits) {
    // By 4 s the splash screen is gone, so the key reaches the start page.
    RunUntil(4);
    engine::InputScript().KeyDown(engine::Key::Escape);
    RunUntil(4.1);
    EXPECT_TRUE(host.Engine.QuitRequested());
}

TEST_F(StartUpScenario, TheBackKeyAtTheStartPageClosesATextPopUpFirstThenQuits) {
    RunUntil(4);
    BrightloomLib::TextPopUpBase* popup = ActivePage()->CreatePopUp();
    ASSERT_NE(popup, nullptr);
    // The raw pointer cannot tell whether the popup still exists; the Ref turns false once it has
    // been destroyed.
    const engine::Ref<BrightloomLib::TextPopUpBase> ref(popup);
    RunUntil(4.7);
    engine::InputScript escape;
    escape.KeyDown(engine::Key::Escape);
    RunUntil(4.75);
    // The key is let go before it goes down again, so the second KeyDown is a new press; the first
    // one closes the popup and must not also quit.
    escape.KeyUp(engine::Key::Escape);
    RunUntil(5.5);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(host.Engine.QuitRequested());
    EXPECT_EQ(ActivePage()->GetSceneObject().Name(), "MainMenuPage");
    escape.KeyDown(engine::Key::Escape);
    RunUntil(5.6);
    EXPECT_TRUE(host.Engine.QuitRequested());
}

} // namespace
} // namespace gridgami
