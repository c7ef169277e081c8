/*
 * Builds application roots with small sets of pages and checks their start-up, with and without a
 * splash screen, and their end. Creation collects and hides the pages; the navigation controller
 * and the loading page come in a later step, after which the start page is navigated to and the
 * app-started callback runs. Tests advance frames or seconds and compare the journal, in which
 * pages and the callback note their calls in order. The current application, controller and
 * resource loader are static slots shared by the whole process, so several tests check who fills
 * and who clears them.
 */
#include "framework/Application/ApplicationBase.h"

#include "engine/application/Application.h"
#include "engine/application/QualitySettings.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/Lifecycle.h"
#include "framework/Pages/UIButtonLockable.h"
#include "framework/Pages/UIButtonSimple.h"
#include "framework/ResourcesLoader/ResourcesLoaderBytes.h"
#include "framework/ResourcesLoader/ResourcesLoaderDefault.h"
#include "framework/SplashScreen/SplashScreenPage.h"
#include "framework/Timer/DispatcherTimer.h"
#include "tests/framework/support/StartUpFixture.h"
#include "widgets/core/Panel.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace BrightloomLib {
namespace {

using testing::StartUpFixture;
using Lines = std::vector<std::string>;

class ApplicationBaseTest : public StartUpFixture {
protected:
    // Counts the app-started steps, noting each in the journal.
    void CountStarts(ApplicationBase& app) {
        // Writing to the same journal as the pages lets a test check that the app starts after the
        // page's own events, not merely that it starts.
        app.AppStarted = [this] {
            ++starts;
            journal.Add("AppStarted");
        };
    }

    int starts = 0;
};

TEST_F(ApplicationBaseTest, CreationCollectsAndHidesEveryPageAndSetsTheServices) {
    // Set to something other than 60 first, so that the later check proves that creation changed
    // it.
    engine::Application::SetTargetFrameRate(30);
    ApplicationBase& app = Build({});
    EXPECT_EQ(EntryPointBase::Current.Get(), &app);
    EXPECT_EQ(app.AllPages().size(), 3u);
    for (const auto& page : app.AllPages())
        EXPECT_FALSE(page->GetSceneObject().ActiveSelf()) << page->GetSceneObject().Name();
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    // Creation alone makes no controller; the first frame does, and it also makes the loading page
    // and opens the start page.
    EXPECT_FALSE(EntryPointBase::NavigationController);

    Frames(1);
    ASSERT_TRUE(EntryPointBase::Loading);
    EXPECT_EQ(EntryPointBase::Loading->Name(), "Loading Page");
    EXPECT_EQ(EntryPointBase::Loading->Parent(), root);
    EXPECT_FALSE(EntryPointBase::Loading->ActiveSelf());
    ASSERT_TRUE(EntryPointBase::NavigationController);
    EXPECT_EQ(EntryPointBase::NavigationController->ActivPage(), &Page("Start"));
}

TEST_F(ApplicationBaseTest, WithoutASplashScreenTheAppStartsWheneverTheStartPageLoads) {
    ApplicationBase& app = Build({});
    CountStarts(app);
    Frames(1);
    // The page counts as loaded about a second after it is shown: not yet at 0.9 s, but by 1.1 s.
    RunSeconds(0.9);
    EXPECT_EQ(starts, 0);
    RunSeconds(0.2);
    EXPECT_EQ(journal.Take(), (Lines{"Start.OnNavigatedTo(none)", "Start.OnOnPageLoaded",
                                     "Start.OnNavigatedToCompleted", "AppStarted"}));

    // Loading the second page adds no start. Coming back to the start page does, which takes the
    // count from 1 to 2.
    Controller().NavitageTo(&Page("Second"));
    SettleNavigation();
    RunSeconds(1.1);
    Controller().GoBack();
    SettleNavigation();
    RunSeconds(1.1);
    EXPECT_EQ(starts, 2);
}

TEST_F(ApplicationBaseTest, WithASplashScreenTheAppStartsOnceAsTheFadeBegins) {
    ApplicationBase& app = Build({.Splash = true});
    ASSERT_TRUE(app.SplashScreen);
    // Held weakly because the splash object is destroyed after its fade, which is checked below.
    engine::Ref<engine::SceneObject> splash(&app.SplashScreen->GetSceneObject());
    EXPECT_EQ(splash->Parent(), root);
    float alphaAtStart = -1;
    app.AppStarted = [&] {
        ++starts;
        // Read inside the callback, since the value of 1 must hold at the very moment the app
        // starts, before the fade has lowered it.
        alphaAtStart = splash->GetComponent<widgets::Panel>()->Alpha;
    };
    Frames(1);
    // At 3.4 s the start page is already active beneath the splash, yet the app has not started.
    // The start falls before 3.6 s, and the splash is gone by 4.0 s.
    RunSeconds(3.4);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(Page("Start").IsActiv);
    RunSeconds(0.2);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(alphaAtStart, 1.0f);
    EXPECT_TRUE(splash);
    RunSeconds(0.4);
    EXPECT_FALSE(splash);

    // Unlike a start without a splash, returning to the start page does not start the app again.
    Controller().NavitageTo(&Page("Second"));
    SettleNavigation();
    Controller().GoBack();
    SettleNavigation();
    RunSeconds(1.5);
    EXPECT_EQ(starts, 1);
}

// The splash alone is the first frame: the loading page and the start page are made in the frame after it.
TEST_F(ApplicationBaseTest, UnderASplashScreenThePagesAreMadeAfterTheFirstFrame) {
    ApplicationBase& app = Build({.Splash = true});
    CountStarts(app);
    Frames(1);
    EXPECT_FALSE(EntryPointBase::NavigationController);
    EXPECT_FALSE(EntryPointBase::Loading);
    EXPECT_EQ(journal.Take(), Lines{});
    Frames(1);
    ASSERT_TRUE(EntryPointBase::NavigationController);
    EXPECT_TRUE(EntryPointBase::Loading);
    // Only the navigation has begun here; the app start still waits for the splash.
    EXPECT_EQ(journal.Take(), Lines{"Start.OnNavigatedTo(none)"});
    EXPECT_EQ(starts, 0);
}

// A splash shown for no time starts the app at the first fixed step, which comes before the update in which the
// start-up would be finished.
TEST_F(ApplicationBaseTest, ASplashShownForNoTimeStillStartsOnTheStartPage) {
    ApplicationBase& app = Build({.Splash = true});
    CountStarts(app);
    // This timer decides how long the splash is shown. Begin is called again after the interval is
    // shortened to 1 ms, so that the new time counts from here.
    auto* timer = app.SplashScreen->GetSceneObject().GetComponent<DispatcherTimer>();
    timer->Interval = engine::TimeSpan::FromMilliseconds(1);
    timer->Begin();
    Frames(2);
    EXPECT_EQ(starts, 1);
    ASSERT_TRUE(EntryPointBase::NavigationController);
    // OnOnPageLoaded is absent, unlike in a start without a splash: the app starts before the
    // page's loading time has passed.
    EXPECT_EQ(journal.Take(), (Lines{"Start.OnNavigatedTo(none)", "Start.OnNavigatedToCompleted", "AppStarted"}));
    // Two more frames add nothing, so the start-up that was finished early is not carried out a
    // second time.
    Frames(2);
    EXPECT_EQ(journal.Take(), Lines{});
}

TEST_F(ApplicationBaseTest, ASplashTemplateWithoutASplashScreenStartsWithoutOne) {
    // Must exist before Build, because the error is logged while the application is created.
    engine::LogCapture log;
    ApplicationBase& app = Build({.Splash = true, .SplashTemplateHasPage = false});
    CountStarts(app);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SplashScreenTemplate has no splash screen"));
    // The flag is cleared, so the start then follows the path without a splash and comes after
    // about one second.
    EXPECT_FALSE(app.ShowSplashScreen);
    EXPECT_EQ(root->ChildCount(), 3u);
    Frames(1);
    RunSeconds(1.1);
    EXPECT_EQ(starts, 1);
}

TEST_F(ApplicationBaseTest, ScreensUpTo800PixelsWideDrawOneQualityLevelLower) {
    struct Case {
        int Width;
        int Before;
        int After;
    };
    // The limit includes 800 itself, while 801 keeps its level. Low has nothing below it and stays
    // Low.
    const Case cases[] = {
        {800, engine::QualitySettings::High, engine::QualitySettings::Medium},
        {640, engine::QualitySettings::Medium, engine::QualitySettings::Low},
        {800, engine::QualitySettings::Low, engine::QualitySettings::Low},
        {801, engine::QualitySettings::High, engine::QualitySettings::High},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width);
        engine::Screen::SetSize(c.Width, 600);
        // Size and level are set before Build because the level is lowered during creation; each
        // round then restarts with a new application.
        engine::QualitySettings::SetQualityLevel(c.Before);
        Build({});
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.After);
        Restart();
    }
}

TEST_F(ApplicationBaseTest, RegainingFocusRunsAPendingReturnActionOnceAtTheEndOfTheFrame) {
    ApplicationBase& app = Launch({});
    // Losing and regaining focus with no action set must pass without effect, before the real case
    // begins.
    engine.SetApplicationFocus(false);
    engine.SetApplicationFocus(true);
    Frames(1);
    int runs = 0;
    app.SetReturnFromStoreAction([&] { ++runs; });
    engine.SetApplicationFocus(false);
    Frames(1);
    EXPECT_EQ(runs, 0);
    engine.SetApplicationFocus(true);
    // The focus event only schedules the action; it runs once the frame is stepped.
    EXPECT_EQ(runs, 0);
    Frames(1);
    EXPECT_EQ(runs, 1);
    // The action is cleared when it has run, so the second change of focus below finds nothing to
    // do.
    EXPECT_FALSE(app.ReturnFromStoreAction);
    engine.SetApplicationFocus(false);
    engine.SetApplicationFocus(true);
    Frames(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(ApplicationBaseTest, TheResourceLoaderFollowsLoadTypeUnlessOneExists) {
    ApplicationBase& app = Launch({});
    EXPECT_NE(dynamic_cast<ResourcesLoaderDefault*>(EntryPointBase::ResourcesLoader.get()), nullptr);
    const auto existing = std::make_shared<ResourcesLoaderBytes>();
    // The loader put in is of the other type than LoadType names, so a replacement would show.
    EntryPointBase::ResourcesLoader = existing;
    app.LoadType = EntryPointBase::ResourcesLoadType::Default;
    app.InitResourcesLoader();
    EXPECT_EQ(EntryPointBase::ResourcesLoader, existing);
    // Without emptying the slot, InitResourcesLoader would keep the existing loader whatever
    // LoadType says.
    EntryPointBase::ResourcesLoader.reset();
    app.LoadType = EntryPointBase::ResourcesLoadType::Bytes;
    app.InitResourcesLoader();
    EXPECT_NE(dynamic_cast<ResourcesLoaderBytes*>(EntryPointBase::ResourcesLoader.get()), nullptr);
}

TEST_F(ApplicationBaseTest, SetStartPageTakesThePageOfTheObject) {
    ApplicationBase& app = Build({});
    app.SetStartPage(Page("Third").GetSceneObject());
    EXPECT_EQ(app.StartPage.Get(), &Page("Third"));
    // An object that carries no page clears the start page instead of leaving the previous one in
    // place.
    app.SetStartPage(*templates);
    EXPECT_FALSE(app.StartPage);
}

TEST_F(ApplicationBaseTest, MakesPlainAndGuardedButtonsOnTheObjectItIsGiven) {
    ApplicationBase& app = Launch({});
    engine::SceneObject& object = engine::SceneObject::Create("Button", root);
    UIButtonSimpleBase* plain = app.CreateUiButtonSimple(object);
    UIButtonLockableBase* guarded = app.CreateUiButtonLockable(object);
    // The returned pointer is the component now sitting on the given object, not one on a new
    // object.
    EXPECT_EQ(plain, object.GetComponent<UIButtonSimple>());
    EXPECT_EQ(guarded, object.GetComponent<UIButtonLockable>());
    // The creator sets the guard before the first frame; the defaults leave it off.
    EXPECT_FALSE(guarded->UseChildLock);
    EXPECT_EQ(guarded->UnlockHoldMilliseconds, 2000);
}

// The controller is a process-wide slot, destroyed after the engine's object table when it lives to the end of
// the process; stopping a slide from there read freed memory. It goes with the root that made it, and a root
// that is replaced leaves the new root's controller alone.
TEST_F(ApplicationBaseTest, TheNavigationControllerGoesWithTheRootThatMadeItEvenMidSlide) {
    Launch({});
    Controller().NavitageTo(&Page("Second"), EntryPointBase::LoadPage::Scrolling);
    Frames(3);
    ASSERT_TRUE(Controller().IsNavigationRan);
    // A weak pointer, since a shared one held here would keep the controller alive and expired()
    // could not become true.
    const std::weak_ptr<NavigationControllerBase> made = EntryPointBase::NavigationController;
    engine::DestroyImmediate(root);
    EXPECT_TRUE(made.expired());
    EXPECT_FALSE(EntryPointBase::NavigationController);
}

TEST_F(ApplicationBaseTest, ARootDestroyedAfterItsSuccessorStartedLeavesTheSuccessorsController) {
    Launch({});
    // Saved because the fixture's root refers to the newer application after the next call.
    engine::SceneObject* first = root;
    BuildRoot<ApplicationBase>({});
    Frames(1);
    const std::shared_ptr<NavigationControllerBase> second = EntryPointBase::NavigationController;
    engine::DestroyImmediate(first);
    // On its way out the first root may clear the slot only if the controller in it is its own;
    // here the slot already belongs to the second.
    EXPECT_EQ(EntryPointBase::NavigationController, second);
    EXPECT_EQ(Controller().ActivPage(), &Page("Start"));
}

// The process ends as a host's does: the scene goes, then the statics. Under the sanitizers a controller left
// for the statics' turn failed the exit with a read of the freed object table.
TEST_F(ApplicationBaseTest, AProcessThatEndsMidSlideExitsCleanly) {
    // In this style the test program is started afresh for the child process, which runs this test
    // up to the exit statement, instead of only forking in the middle.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto endMidSlide = [this] {
        Launch({});
        Controller().NavitageTo(&Page("Second"), EntryPointBase::LoadPage::Scrolling);
        Frames(3);
        engine::DestroyImmediate(root);
        // Runs the destructors of statics but does not unwind the stack, so the fixture is not
        // torn down first. That is why the root is destroyed by hand just before.
        std::exit(0);
    };
    EXPECT_EXIT(endMidSlide(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace BrightloomLib
