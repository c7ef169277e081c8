/*
 * Exercises page navigation in a launched app with three recording pages. Navigating forward,
 * going back or returning to the start page changes the page list and its index at once under the
 * scrolling transition, while the events and the final activation follow as the transition runs.
 * Pages and popups write their calls to a shared journal, and taking it also empties it, so each
 * check sees only what happened since the last one. Most expectations are therefore exact lists,
 * in which order matters. The last group sends the Escape key through the same paths.
 */
#include "framework/Pages/NavigationController.h"

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/render/Screen.h"
#include "engine/scene/Lifecycle.h"
#include "tests/framework/support/StartUpFixture.h"

#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

using testing::RecordingPage;
using testing::StartUpFixture;
using testing::TestPopUp;
using LoadPage = EntryPointBase::LoadPage;
using Lines = std::vector<std::string>;

class NavigationControllerTest : public StartUpFixture {
protected:
    // Launched, the start page loaded and the app started.
    void LaunchAndSettle(Setup setup = {}) {
        Launch(setup);
        RunSeconds(1.1);
        // Start-up events are dropped here, so a test's first expectation begins with its own
        // navigation.
        journal.Take();
    }

    // The entries are references that test false once their page is destroyed; such an entry is
    // listed as "(gone)" and not followed.
    Lines PageNames() const {
        Lines names;
        for (const auto& page : NavigationControllerBase::Pages)
            names.push_back(page ? page->GetSceneObject().Name() : "(gone)");
        return names;
    }

    bool Active(const std::string& name) const { return Page(name).GetSceneObject().ActiveSelf(); }
};

TEST_F(NavigationControllerTest, StartUpActivatesTheStartPageAloneWithoutArgument) {
    Launch({});
    // No time has passed since the launch, so the loaded report is not in the journal yet.
    EXPECT_EQ(journal.Take(), Lines{"Start.OnNavigatedTo(none)"});
    EXPECT_TRUE(Active("Start"));
    EXPECT_FALSE(Active("Second"));
    EXPECT_EQ(PageNames(), Lines{"Start"});
    EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 0);
    EXPECT_EQ(Controller().ActivPage(), &Page("Start"));
}

TEST_F(NavigationControllerTest, ScrollingRaisesThePageEventsInOrder) {
    LaunchAndSettle();
    Controller().NavitageTo(&Page("Second"), engine::Boxed(7));
    EXPECT_EQ(journal.Take(), (Lines{"Start.OnNavigatedFrom", "Second.OnNavigatedTo(7)"}));
    // 0.4 s is enough for the slide but not for the load wait, so both completed events come
    // before the loaded report, which needs the further second.
    RunSeconds(0.4);
    EXPECT_EQ(journal.Take(), (Lines{"Start.OnNavigatedFromCompleted", "Second.OnNavigatedToCompleted"}));
    EXPECT_FALSE(Controller().IsNavigationRan);
    RunSeconds(1);
    EXPECT_EQ(journal.Take(), Lines{"Second.OnOnPageLoaded"});
    EXPECT_TRUE(Page("Second").IsActiv);
    EXPECT_FALSE(Active("Start"));
    // The page that slid out is put back to the origin as well, although it is inactive by now.
    EXPECT_EQ(Page("Start").GetTransform().LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(Page("Second").GetTransform().LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(PageNames(), (Lines{"Start", "Second"}));
}

TEST_F(NavigationControllerTest, LoadingPageTransitionSwitchesOnceTheLoadingPageIsDrawn) {
    LaunchAndSettle();
    Controller().NavitageTo(&Page("Second"), engine::Boxed(std::string("1 Birds 3")), LoadPage::LoadingPage);
    EXPECT_TRUE(EntryPointBase::Loading->ActiveSelf());
    // Only the loading page has appeared so far. The pages hear nothing until it has had its
    // frames, so the switch happens behind it.
    EXPECT_TRUE(journal.Take().empty());
    Frames(2);
    EXPECT_EQ(journal.Take(),
              (Lines{"Start.OnNavigatedFrom", "Second.OnNavigatedTo(1 Birds 3)", "Start.OnNavigatedFromCompleted"}));
    EXPECT_FALSE(Active("Start"));
    EXPECT_TRUE(Controller().IsNavigationRan);
    RunSeconds(1.1);
    // The order is the reverse of the slide's: the loading page stays up until the page reports
    // itself loaded, and only then is the navigation completed.
    EXPECT_EQ(journal.Take(), (Lines{"Second.OnOnPageLoaded", "Second.OnNavigatedToCompleted"}));
    EXPECT_FALSE(EntryPointBase::Loading->ActiveSelf());
    EXPECT_FALSE(Controller().IsNavigationRan);
}

TEST_F(NavigationControllerTest, BothPagesSlideTogetherTheWayTheNavigationGoes) {
    LaunchAndSettle();
    const float width = static_cast<float>(engine::Screen::Width());
    struct Case {
        const char* Action;
        // Multiplying positions by the sign lets one set of checks serve both directions: 1 when
        // the new page enters from the right, -1 when it enters from the left.
        float Sign;
    };
    const Case cases[] = {{"forward", 1}, {"back", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Action);
        RecordingPage& leaving = Page(c.Sign > 0 ? "Start" : "Second");
        RecordingPage& coming = Page(c.Sign > 0 ? "Second" : "Start");
        if (c.Sign > 0)
            Controller().NavitageTo(&coming);
        else
            Controller().GoBack();
        EXPECT_EQ(coming.GetTransform().LocalPosition().x, width * c.Sign);
        // Nine frames land in the middle of the slide, when both pages are off the origin.
        Frames(9);
        const float leavingX = leaving.GetTransform().LocalPosition().x;
        const float comingX = coming.GetTransform().LocalPosition().x;
        EXPECT_LT(leavingX * c.Sign, 0);
        EXPECT_GT(comingX * c.Sign, 0);
        // The pages stay one screen width apart, so they neither overlap nor leave a gap on the
        // way.
        EXPECT_NEAR((comingX - leavingX) * c.Sign, width, 1e-3f);
        SettleNavigation();
        RunSeconds(1.1);
    }
}

TEST_F(NavigationControllerTest, BackNavigationRaisesTheEventsInOrderAndShortensTheList) {
    struct Case {
        LoadPage Transition;
        Lines Expected;
    };
    const Case cases[] = {
        {LoadPage::Scrolling,
         {"Second.OnNavigatedFrom", "Start.OnNavigatedTo(5)", "Second.OnNavigatedFromCompleted",
          "Start.OnNavigatedToCompleted", "Start.OnOnPageLoaded", "Start.OnNavigatedToCompleted"}},
        // The start page's completed event comes twice without a splash screen: once from the transition and once
        // from the app-started step its loaded report runs.
        {LoadPage::LoadingPage,
         {"Second.OnNavigatedFrom", "Start.OnNavigatedTo(5)", "Second.OnNavigatedFromCompleted", "Start.OnOnPageLoaded",
          "Start.OnNavigatedToCompleted", "Start.OnNavigatedToCompleted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Transition));
        LaunchAndSettle();
        Controller().NavitageTo(&Page("Second"));
        SettleNavigation();
        // Waits for the second page's loaded report too, so that it cannot slip into the journal
        // of the way back.
        RunSeconds(1.1);
        journal.Take();
        Controller().GoBack(engine::Boxed(5), c.Transition);
        SettleNavigation();
        RunSeconds(1.1);
        EXPECT_EQ(journal.Take(), c.Expected);
        EXPECT_EQ(PageNames(), Lines{"Start"});
        EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 0);
        Restart();
    }
}

TEST_F(NavigationControllerTest, RequestsDuringATransitionAreDropped) {
    LaunchAndSettle();
    Controller().NavitageTo(&Page("Second"));
    journal.Take();
    // All three kinds of request are tried while the slide is running. They are dropped and not
    // queued, which is why the third page is still inactive once the slide has ended.
    Controller().NavitageTo(&Page("Third"));
    Controller().GoBack();
    Controller().GoToStartPage();
    EXPECT_EQ(PageNames(), (Lines{"Start", "Second"}));
    EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 1);
    EXPECT_TRUE(journal.Take().empty());
    SettleNavigation();
    EXPECT_FALSE(Active("Third"));
}

TEST_F(NavigationControllerTest, ForwardReplacesAnEntryStillStandingAtTheNextIndex) {
    LaunchAndSettle();
    // Puts an entry at index 1 by hand while the current index is 0. Going forward overwrites it,
    // giving Start, Second and not a list of three.
    NavigationControllerBase::Pages.emplace_back(&Page("Third"));
    Controller().NavitageTo(&Page("Second"));
    EXPECT_EQ(PageNames(), (Lines{"Start", "Second"}));
    EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 1);
}

TEST_F(NavigationControllerTest, NavigatingToTheActivePageIsIgnored) {
    LaunchAndSettle();
    engine::LogCapture log;
    Controller().NavitageTo(&Page("Start"));
    EXPECT_FALSE(Controller().IsNavigationRan);
    EXPECT_EQ(PageNames(), Lines{"Start"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "already active"));
}

TEST_F(NavigationControllerTest, WithoutALoadingPageTheLoadingTransitionSlidesInstead) {
    LaunchAndSettle({.LoadingPage = false});
    engine::LogCapture log;
    Controller().NavitageTo(&Page("Second"), LoadPage::LoadingPage);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "falls back to the scrolling transition"));
    EXPECT_EQ(journal.Take(), (Lines{"Start.OnNavigatedFrom", "Second.OnNavigatedTo(none)"}));
    SettleNavigation();
    EXPECT_FALSE(Controller().IsNavigationRan);
    EXPECT_TRUE(Active("Second"));
    EXPECT_FALSE(Active("Start"));
    // A further navigation has to start, which shows that the fallback did not leave the
    // controller stuck in its running state.
    Controller().NavitageTo(&Page("Third"));
    EXPECT_TRUE(Controller().IsNavigationRan);
}

TEST_F(NavigationControllerTest, BackClosesTheTopPopUpFirst) {
    LaunchAndSettle();
    Controller().NavitageTo(&Page("Second"));
    SettleNavigation();
    // Opening order makes the stack: the popup opened last is the one that Back closes.
    OpenPopUp("Second", "First");
    TestPopUp& top = OpenPopUp("Second", "Top");
    // The reference turns false when the object is destroyed, so it can be checked afterwards
    // where a plain pointer would dangle.
    engine::Ref<engine::SceneObject> topObject(&top.GetSceneObject());
    journal.Take();
    Controller().GoBack();
    EXPECT_EQ(journal.Take(), Lines{"Top.Close"});
    EXPECT_EQ(Page("Second").PopUps.size(), 1u);
    // Closing switches the popup off and takes it from the page's list at once, but the object
    // itself goes only with the next frame.
    EXPECT_FALSE(topObject->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(topObject);
    EXPECT_TRUE(Active("Second"));
    EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 1);
}

TEST_F(NavigationControllerTest, APopUpThatIsStillClosingStaysUntilItHasGone) {
    LaunchAndSettle();
    TestPopUp& popup = OpenPopUp("Start", "Slow");
    // The popup now keeps its closing pending until the test calls PendingClose, as one with a
    // closing animation would.
    popup.CloseAtOnce = false;
    engine::Ref<engine::SceneObject> object(&popup.GetSceneObject());
    Controller().GoBack();
    Frames(3);
    EXPECT_TRUE(object && object->ActiveSelf());
    popup.PendingClose();
    Frames(1);
    EXPECT_FALSE(object);
}

TEST_F(NavigationControllerTest, BackAtTheStartPageClosesItsPopUpThenQuits) {
    LaunchAndSettle();
    OpenPopUp("Start", "Only");
    // The start page has nothing behind it, so here the open popup alone makes going back
    // possible.
    EXPECT_TRUE(Controller().CanGoBack());
    engine::LogCapture log;
    Controller().GoBack();
    EXPECT_FALSE(engine.QuitRequested());
    EXPECT_TRUE(Active("Start"));
    Frames(1);
    EXPECT_FALSE(Controller().CanGoBack());
    Controller().GoBack();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "quit"));
}

TEST_F(NavigationControllerTest, APopUpThatRemovedItselfCountsAsNone) {
    LaunchAndSettle();
    TestPopUp& popup = OpenPopUp("Start", "Gone");
    // Destroyed directly, without Close, so the page was never told. The dead entry must not count
    // as something to go back from.
    engine::DestroyImmediate(&popup.GetSceneObject());
    EXPECT_FALSE(Controller().CanGoBack());
}

TEST_F(NavigationControllerTest, GoToStartPageRemovesThePopUpsAndSkipsThePagesBetween) {
    LaunchAndSettle();
    Controller().NavitageTo(&Page("Second"));
    SettleNavigation();
    Controller().NavitageTo(&Page("Third"));
    SettleNavigation();
    engine::Ref<engine::SceneObject> a(&OpenPopUp("Third", "A").GetSceneObject());
    engine::Ref<engine::SceneObject> b(&OpenPopUp("Third", "B").GetSceneObject());
    journal.Take();
    Controller().GoToStartPage();
    // The page's popup list is empty at once, while the objects are only checked for destruction
    // after the navigation has settled.
    EXPECT_TRUE(Page("Third").PopUps.empty());
    EXPECT_EQ(PageNames(), Lines{"Start"});
    EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 0);
    SettleNavigation();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    // There is no line for the second page, which is skipped, and none for closing A or B: the
    // popups are removed without their Close being called.
    EXPECT_EQ(journal.Take(), (Lines{"Third.OnNavigatedFrom", "Start.OnNavigatedTo(none)",
                                     "Third.OnNavigatedFromCompleted", "Start.OnNavigatedToCompleted"}));
    EXPECT_TRUE(Active("Start"));
    EXPECT_FALSE(Active("Third"));
    EXPECT_EQ(PageNames(), Lines{"Start"});
}

TEST_F(NavigationControllerTest, GoToStartPageAtTheStartPageDoesNothing) {
    LaunchAndSettle();
    // Asks for the loading page on purpose, since a navigation started by mistake would then show
    // it.
    Controller().GoToStartPage(LoadPage::LoadingPage);
    EXPECT_FALSE(Controller().IsNavigationRan);
    EXPECT_FALSE(EntryPointBase::Loading->ActiveSelf());
    RunSeconds(1);
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_TRUE(Active("Start"));
}

TEST_F(NavigationControllerTest, NavigationWithoutATransitionUsesTheRootDefault) {
    ApplicationBase& app = Launch({});
    // The default is read when a navigation names no transition, so setting it after the launch
    // still takes effect.
    app.LoadTypeBase = LoadPage::LoadingPage;
    RunSeconds(1.1);
    Controller().NavitageTo(&Page("Second"));
    EXPECT_TRUE(EntryPointBase::Loading->ActiveSelf());
}

class BackKeyTest : public NavigationControllerTest {
protected:
    // The key is down for one frame and then released, so that a second call counts as a new
    // press.
    void PressBack() {
        engine::InputScript().KeyDown(engine::Key::Escape);
        Frames(1);
        engine::InputScript().KeyUp(engine::Key::Escape);
    }
};

TEST_F(BackKeyTest, GoesBackFromADeeperPage) {
    LaunchAndSettle();
    Controller().NavitageTo(&Page("Second"));
    SettleNavigation();
    PressBack();
    // The index already points at the start page while the slide is still running.
    EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 0);
    SettleNavigation();
    EXPECT_TRUE(Active("Start"));
}

TEST_F(BackKeyTest, AtTheStartPageClosesAPopUpAndOtherwiseQuits) {
    LaunchAndSettle();
    OpenPopUp("Start", "Only");
    PressBack();
    EXPECT_TRUE(Page("Start").PopUps.empty());
    EXPECT_FALSE(engine.QuitRequested());
    // The closed popup needs this frame to go before the next press can mean quitting.
    Frames(1);
    PressBack();
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(BackKeyTest, DoesNothingWhenBackNavigationByEscapeIsOff) {
    ApplicationBase& app = Launch({});
    app.BackNavigationByEscape = false;
    RunSeconds(1.1);
    PressBack();
    EXPECT_FALSE(engine.QuitRequested());
}

TEST_F(BackKeyTest, WithPromotionsOnButNoneToOfferTheStartPageStillQuits) {
    ApplicationBase& app = Launch({});
    app.ShowPromotion = true;
    RunSeconds(1.1);
    PressBack();
    EXPECT_TRUE(engine.QuitRequested());
    // With promotions on, this flag ends up false and yet Escape quits, unlike in the test above,
    // where clearing the flag alone stops it.
    EXPECT_FALSE(app.BackNavigationByEscape);
}

} // namespace
} // namespace BrightloomLib
