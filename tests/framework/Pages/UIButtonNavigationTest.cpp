/*
 * Checks which page the navigation buttons lead to and which transition they start, a loading page
 * or scrolling. The fixture launches the app, adds buttons to "Third" and walks there by way of
 * "Second"; a test then triggers a button or the Escape key and reads the transition at once,
 * before the navigation settles. The page stack and its current index are static, so a test that
 * arrives several times calls Restart between its runs.
 */
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "framework/Pages/UIButtonGoBack.h"
#include "framework/Pages/UIButtonGoHome.h"
#include "framework/Pages/UIButtonNavigateTo.h"
#include "tests/framework/support/StartUpFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

using LoadPage = EntryPointBase::LoadPage;
using testing::StartUpFixture;

// The app at rest on "Third", reached from "Start" through "Second", with the buttons under test on "Third".
class UIButtonNavigationTest : public StartUpFixture {
protected:
    template <class Button>
    Button& AddToThird(bool loadTypyDefault, LoadPage loadTypy) {
        // Made as a child of the page object, because the back key looks for its button among the
        // children of the current page.
        engine::SceneObject& object = engine::SceneObject::Create("Button", &Page("Third").GetSceneObject());
        auto& button = object.AddComponent<Button>();
        button.LoadTypyDefault = loadTypyDefault;
        button.LoadTypy = loadTypy;
        return button;
    }

    // `addButtons` runs once the pages exist, before any of them is shown.
    ApplicationBase& ArriveAtThird(LoadPage rootDefault, const std::function<void()>& addButtons) {
        ApplicationBase& app = Launch({});
        // Must follow Launch, which creates the pages that the callback looks up, and come before
        // the first frames, so that the buttons start up together with their page.
        addButtons();
        RunSeconds(1.1);
        // These two moves give the indexes the tests rely on: "Start" is 0, "Second" 1 and "Third"
        // 2.
        Controller().NavitageTo(&Page("Second"));
        SettleNavigation();
        Controller().NavitageTo(&Page("Third"));
        SettleNavigation();
        RunSeconds(1.1);
        // Set after the arrival, so the root's choice affects just the navigation under test.
        app.LoadTypeBase = rootDefault;
        return app;
    }

    // Which transition the last navigation started.
    static LoadPage Started() {
        // Reads scrolling whenever the loading page is not active, even if no navigation began, so
        // the tests check the page index or the active page too.
        return EntryPointBase::Loading->ActiveSelf() ? LoadPage::LoadingPage : LoadPage::Scrolling;
    }
};

TEST_F(UIButtonNavigationTest, ButtonsTakeTheRootsTransitionUnlessTheirOwnIsChosen) {
    struct Case {
        const char* Name;
        // When true, the button's own LoadTypy is ignored in favour of the root's LoadTypeBase.
        bool LoadTypyDefault;
        LoadPage LoadTypy;
        LoadPage RootDefault;
        LoadPage Expected;
    };
    const Case cases[] = {
        {"default set: the root's loading page despite its own scrolling", true, LoadPage::Scrolling,
         LoadPage::LoadingPage, LoadPage::LoadingPage},
        {"default set: the root's scrolling despite its own loading page", true, LoadPage::LoadingPage,
         LoadPage::Scrolling, LoadPage::Scrolling},
        {"default cleared: its own loading page", false, LoadPage::LoadingPage, LoadPage::Scrolling,
         LoadPage::LoadingPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            SCOPED_TRACE("go back");
            UIButtonGoBack* button = nullptr;
            // The callback runs inside ArriveAtThird, so `button` is set by the time the call
            // returns.
            ArriveAtThird(c.RootDefault, [&] { button = &AddToThird<UIButtonGoBack>(c.LoadTypyDefault, c.LoadTypy); });
            button->HandleUsersAction();
            EXPECT_EQ(Started(), c.Expected);
            // The index moves from 2 to 1 as soon as the navigation starts, while the page itself
            // is checked after it has settled.
            EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 1);
            SettleNavigation();
            EXPECT_TRUE(Page("Second").GetSceneObject().ActiveSelf());
            Restart();
        }
        {
            SCOPED_TRACE("go home");
            UIButtonGoHome* button = nullptr;
            ArriveAtThird(c.RootDefault, [&] { button = &AddToThird<UIButtonGoHome>(c.LoadTypyDefault, c.LoadTypy); });
            button->HandleUsersAction();
            EXPECT_EQ(Started(), c.Expected);
            SettleNavigation();
            EXPECT_TRUE(Page("Start").GetSceneObject().ActiveSelf());
            // Going home empties the stack down to "Start", unlike going back, which drops one
            // page.
            EXPECT_EQ(NavigationControllerBase::Pages.size(), 1u);
            Restart();
        }
        {
            SCOPED_TRACE("navigate to");
            UIButtonNavigateTo* button = nullptr;
            ArriveAtThird(c.RootDefault, [&] {
                button = &AddToThird<UIButtonNavigateTo>(c.LoadTypyDefault, c.LoadTypy);
                button->TargetPanel = &Page("Start").GetSceneObject();
            });
            button->HandleUsersAction();
            EXPECT_EQ(Started(), c.Expected);
            // Navigating adds to the stack even when the target is already in it: "Start" stays at
            // 0 and appears again at 3.
            EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 3);
            Restart();
        }
    }
}

TEST_F(UIButtonNavigationTest, NavigateToATargetWithoutAPageLogsItAndDoesNothing) {
    engine::LogCapture log;
    UIButtonNavigateTo* button = nullptr;
    ArriveAtThird(LoadPage::Scrolling, [&] {
        button = &AddToThird<UIButtonNavigateTo>(true, LoadPage::Scrolling);
        button->TargetPanel = &engine::SceneObject::Create("NotAPage", root);
    });
    // The error is already there before the button is used, so a wrong target shows when the page
    // starts up and not at the first press.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{
                  "UIButtonNavigateTo 'Root/Third/Button': the target 'Root/NotAPage' has no page; the button does "
                  "nothing"});
    button->HandleUsersAction();
    EXPECT_FALSE(Controller().IsNavigationRan);
    EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 2);
}

// Escape borrows the transition of a go-back button on the page only under ChildrenButtonBackType;
// the other two types use the root's choice.
TEST_F(UIButtonNavigationTest, TheBackKeyCanGoBackAsThePagesFirstActiveGoBackButtonWould) {
    struct Case {
        const char* Name;
        EntryPointBase::GoBackType GoBackLoadType;
        // The page's go-back buttons in order: whether each is active, and its own choice of transition.
        std::vector<std::pair<bool, bool>> ButtonsActiveAndDefault;
        LoadPage Expected;
    };
    using GoBackType = EntryPointBase::GoBackType;
    // The root scrolls and each button has a loading page of its own, so LoadingPage can only come
    // from a button with its default cleared. In "the first active one counts" the inactive button
    // is passed over and the second one decides.
    const Case cases[] = {
        {"children's button chosen", GoBackType::ChildrenButtonBackType, {{true, false}}, LoadPage::LoadingPage},
        {"children's button following the default",
         GoBackType::ChildrenButtonBackType,
         {{true, true}},
         LoadPage::Scrolling},
        {"the first active one counts",
         GoBackType::ChildrenButtonBackType,
         {{false, true}, {true, false}},
         LoadPage::LoadingPage},
        {"no button", GoBackType::ChildrenButtonBackType, {}, LoadPage::Scrolling},
        {"default back type ignores the button", GoBackType::DefaultType, {{true, false}}, LoadPage::Scrolling},
        {"navigate-to back type ignores the button", GoBackType::NavigateToType, {{true, false}}, LoadPage::Scrolling},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ApplicationBase& app = ArriveAtThird(LoadPage::Scrolling, [&] {
            for (const auto& [active, loadTypyDefault] : c.ButtonsActiveAndDefault)
                AddToThird<UIButtonGoBack>(loadTypyDefault, LoadPage::LoadingPage).GetSceneObject().SetActive(active);
        });
        app.GoBackLoadType = c.GoBackLoadType;
        engine::InputScript().KeyDown(engine::Key::Escape);
        Frames(1);
        EXPECT_EQ(Started(), c.Expected);
        EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 1);
        // The key is released and given a frame before the restart, so that it is not still held
        // when the next case begins.
        engine::InputScript().KeyUp(engine::Key::Escape);
        Frames(1);
        Restart();
    }
}

} // namespace
} // namespace BrightloomLib
