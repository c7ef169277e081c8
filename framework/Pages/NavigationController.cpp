/*
 * Carries out page changes over the shared page list: a request resolves the target page, moves
 * the active index and hands both scene objects to MakeNavigation, which slides them or swaps them
 * behind the loading page. A slide ends in the storyboard's completion handler. The loading-page
 * route ends in two stages, first when the loading page has been drawn and then when the new page
 * reports loaded. IsNavigationRan goes up when a transition starts and comes down in its last
 * stage, and requests made in between return at once. A dismissed page stays in the list until its
 * transition removes the entry, except on the way to the start page, where the list is rebuilt
 * straight away.
 */
#include "framework/Pages/NavigationController.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "framework/Animations/ValueAnimations.h"
#include "framework/Loading/LoadingPageSplashScreen.h"
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "widgets/core/Panel.h"

#include <algorithm>

namespace BrightloomLib {
namespace {

// Read afresh on every call, so a change to the root's LoadTypeBase applies from the next
// navigation on. Without a root component the answer is Scrolling, which needs no loading page.
EntryPointBase::LoadPage DefaultLoadType() {
    const EntryPointBase* root = EntryPointBase::Current.Get();
    return root ? root->LoadTypeBase : EntryPointBase::LoadPage::Scrolling;
}

// Null both when there is no loading object and when that object lacks the component, so one test
// by the caller covers both cases.
LoadingPageSplashScreen* LoadingPage() {
    engine::SceneObject* loading = EntryPointBase::Loading.Get();
    return loading ? loading->GetComponent<LoadingPageSplashScreen>() : nullptr;
}

void SetLocalPosition(NavigationControl* page, engine::Vector3 position) {
    if (page)
        page->GetTransform().SetLocalPosition(position);
}

// Deactivates before destroying, so the popup is already inactive whenever the destruction takes
// effect. An empty reference is skipped, because a popup may have gone before its close callback
// runs.
void RemovePopUp(const engine::Ref<PopUpBase>& popup) {
    if (!popup)
        return;
    engine::SceneObject& object = popup->GetSceneObject();
    object.SetActive(false);
    SceneObjectExtendetMethods::Destroy(&object);
}

} // namespace

// Copied into each slide as it is built, so a new value affects later slides and not one already
// running.
engine::TimeSpan NavigationController::NavigationAnimationDuration = engine::TimeSpan::FromMilliseconds(300);
engine::Ref<NavigationControl> NavigationController::_nextPage;
engine::Ref<NavigationControl> NavigationController::_currentPage;

NavigationController::NavigationController(IPageBaseLink* startPageLink)
    : NavigationControllerBase(startPageLink), _startPage(PageOf(startPageLink)) {
    Pages.clear();
    // Pushed even when the link gave no page: the list then holds one empty entry, ActivPage
    // returns null, and NavitageTo stops with an error.
    Pages.push_back(_startPage);
    // The list was just reset to the start page, so a controller made again in the same process (a second root
    // component) must not keep an index into the old list.
    CurrentPageIndex = 0;
    if (!_startPage) {
        engine::Log::Error("The navigation controller has no start page");
        return;
    }
    // Activated before InitStartPage, so the page is already active when its OnNavigatedTo
    // arrives.
    _startPage->GetSceneObject().SetActive(true);
    InitStartPage(startPageLink);
}

// The slide's completion handler, the page-loaded handler and OnRenderFirstly all capture this
// controller, so they have to be stopped or detached before it is destroyed.
NavigationController::~NavigationController() {
    if (Storyboard* slide = _slide.Get())
        slide->Stop();
    UnsubscribePageLoaded();
    // OnRenderFirstly is set by a transition that has raised the flag first, so with the flag down
    // there is no callback of this controller waiting to run.
    if (IsNavigationRan)
        if (LoadingPageSplashScreen* loading = LoadingPage())
            loading->OnRenderFirstly = nullptr;
}

// Follows CurrentPageIndex, which moves as a transition starts. During a slide or a loading-page
// switch this is therefore already the page being shown, not the one being left.
NavigationControl* NavigationController::ActivPage() {
    if (CurrentPageIndex < 0 || static_cast<std::size_t>(CurrentPageIndex) >= Pages.size())
        return nullptr;
    return Pages[static_cast<std::size_t>(CurrentPageIndex)].Get();
}

// A live popup counts as somewhere to go back to even at index 0, so a back request on the start
// page closes its popups before one quits the application.
bool NavigationController::CanGoBack() {
    NavigationControl* active = ActivPage();
    return CurrentPageIndex > 0 || (active && active->LivePopUpCount() > 0);
}

void NavigationController::NavitageTo(IPageBaseLink* nextPage, const engine::Boxed& newPageArgs) {
    NavitageTo(nextPage, newPageArgs, DefaultLoadType());
}

void NavigationController::NavitageTo(IPageBaseLink* nextPage, EntryPointBase::LoadPage loadType) {
    NavitageTo(nextPage, engine::Boxed(), loadType);
}

void NavigationController::NavitageTo(IPageBaseLink* nextPage, const engine::Boxed& newPageArgs,
                                      EntryPointBase::LoadPage loadType) {
    if (IsNavigationRan)
        return;
    NavigationControl* next = PageOf(nextPage);
    NavigationControl* current = ActivPage();
    if (!next || !current) {
        engine::Log::Error("Cannot navigate: the next or the active page is missing");
        return;
    }
    // A slide from a page to itself would end by deactivating the page that is meant to stay.
    if (next == current) {
        engine::Log::Warning("Navigation to the page that is already active is ignored");
        return;
    }
    // The index moves before the transition starts; current was fetched above and still points at
    // the page being left.
    ++CurrentPageIndex;
    const auto index = static_cast<std::size_t>(CurrentPageIndex);
    // The slot can already be taken when a completion handler navigates before a dismissed entry
    // is removed. With pages A, B, C, going back from C leaves index 1; moving on to D makes it 2
    // and replaces C, where appending would have put D at position 3.
    if (index < Pages.size())
        Pages[index] = engine::Ref<NavigationControl>(next);
    else
        Pages.emplace_back(next);
    MakeNavigation(&current->GetSceneObject(), &next->GetSceneObject(), NaivgationDirection::Present, newPageArgs,
                   loadType);
}

void NavigationController::GoBack(const engine::Boxed& prevPageArgs) {
    GoBack(prevPageArgs, DefaultLoadType());
}

// Tries the outcomes in a fixed order: drop the request while a transition runs, quit when there
// is nothing to go back to, close the top popup, and only then leave the page.
void NavigationController::GoBack(const engine::Boxed& prevPageArgs, EntryPointBase::LoadPage loadType) {
    if (IsNavigationRan)
        return;
    if (!CanGoBack()) {
        QuitApplication();
        return;
    }
    NavigationControl* current = ActivPage();
    if (!current) {
        engine::Log::Error("Cannot go back: the active page is gone");
        return;
    }
    if (current->LivePopUpCount() > 0) {
        // Copied before pop_back, because the close callback needs the popup after its list entry
        // is gone. Closing does not raise IsNavigationRan, so a further back request during it is
        // not dropped and acts on the next popup or on the page.
        const engine::Ref<PopUpBase> popup = current->PopUps.back();
        current->PopUps.pop_back();
        popup->Close([popup] { RemovePopUp(popup); });
        return;
    }
    // The index is at least 1 here: CanGoBack was true and the popup case has returned, which
    // leaves only CurrentPageIndex > 0. At index 2 this reads entry 1.
    NavigationControl* previous = Pages[static_cast<std::size_t>(CurrentPageIndex) - 1].Get();
    if (!previous) {
        engine::Log::Error("Cannot go back: the previous page is gone");
        return;
    }
    // Only the index steps back. The entry of the page being left stays behind it until the
    // transition calls RemoveFirstEntry.
    --CurrentPageIndex;
    MakeNavigation(&current->GetSceneObject(), &previous->GetSceneObject(), NaivgationDirection::Dismiss, prevPageArgs,
                   loadType);
}

void NavigationController::GoToStartPage() {
    GoToStartPage(DefaultLoadType());
}

// Leaves from the last entry of the list straight to the first. With A, B, C it makes one
// transition from C to A, after which the list is just A with index 0.
void NavigationController::GoToStartPage(EntryPointBase::LoadPage loadTypy) {
    if (IsNavigationRan || Pages.empty())
        return;
    NavigationControl* top = Pages.back().Get();
    NavigationControl* start = Pages.front().Get();
    if (!top || !start) {
        engine::Log::Error("Cannot go to the start page: a page is gone");
        return;
    }
    // Already home: a transition from the start page to itself would end by deactivating it.
    if (top == start)
        return;
    // These popups are destroyed directly, without the Close call that GoBack makes, so none of
    // them outlives the page's dismissal.
    for (const engine::Ref<PopUpBase>& popup : top->PopUps)
        RemovePopUp(popup);
    top->PopUps.clear();
    MakeNavigation(&top->GetSceneObject(), &start->GetSceneObject(), NaivgationDirection::Dismiss, engine::Boxed(),
                   loadTypy);
    // The pages in between were left without any event.
    Pages.clear();
    // Rebuilt from the pointer taken before the clear. When the transition ends later,
    // RemoveFirstEntry no longer finds the dismissed page and changes nothing.
    Pages.emplace_back(start);
    CurrentPageIndex = 0;
}

void NavigationController::MakeNavigation(engine::SceneObject* currentPage, engine::SceneObject* nextPage,
                                          NaivgationDirection direction, const engine::Boxed& argument,
                                          EntryPointBase::LoadPage loadType) {
    if (!currentPage || !nextPage)
        return;
    switch (loadType) {
    case EntryPointBase::LoadPage::LoadingPage:
        if (LoadingPage()) {
            LoadingPageTransition(*currentPage, *nextPage, direction, argument);
            return;
        }
        // Without a loading page nothing would ever make the switch, leaving the controller blocked with the
        // page list already advanced; sliding is the transition that needs nothing.
        engine::Log::Warning("No loading page: the loading-page transition falls back to the scrolling transition");
        ScrollingTransition(*currentPage, *nextPage, direction, argument);
        return;
    case EntryPointBase::LoadPage::Scrolling:
        ScrollingTransition(*currentPage, *nextPage, direction, argument);
        return;
    }
}

// Moves both pages side by side, one screen width apart. The direction's value is the sign: with a
// width of 1000, Present (1) brings the next page in from x = 1000 while the current one leaves to
// -1000, and Dismiss (-1) mirrors both.
void NavigationController::ScrollingTransition(engine::SceneObject& current, engine::SceneObject& next,
                                               NaivgationDirection direction, const engine::Boxed& argument) {
    // Raised before the page events below, so a navigation requested from inside them is dropped
    // instead of starting a second slide.
    IsNavigationRan = true;
    const engine::Ref<NavigationControl> currentPage(current.GetComponent<NavigationControl>());
    const engine::Ref<NavigationControl> nextPage(next.GetComponent<NavigationControl>());
    _currentPage = currentPage;
    _nextPage = nextPage;
    const float width = static_cast<float>(engine::Screen::Width());
    const float sign = static_cast<float>(direction);
    // Placed off screen before activation, so the page does not appear at its old position first.
    next.GetTransform().SetLocalPosition({width * sign, 0, 0});
    next.SetActive(true);
    if (currentPage)
        currentPage->OnNavigatedFrom();
    if (nextPage)
        nextPage->OnNavigatedTo(argument);

    auto slide = std::make_shared<DoubleAnimation>();
    slide->From = 0;
    slide->To = width;
    slide->Duration = NavigationAnimationDuration;
    // Runs on each animation step with an offset from 0 to width. At width 1000 and offset 250,
    // Present puts the current page at -250 and the next one at 750. The references are tested
    // each time, as a page may be destroyed during the slide.
    slide->Tick.Add([currentPage, nextPage, width, sign](const engine::Boxed& value) {
        const float offset = value.As<float>();
        if (currentPage) {
            // Only x changes on the page being left, so its own y and z survive the slide; the
            // next page is held at y = 0 and z = 0.
            engine::Vector3 position = currentPage->GetTransform().LocalPosition();
            position.x = -(offset * sign);
            currentPage->GetTransform().SetLocalPosition(position);
        }
        SetLocalPosition(nextPage.Get(), {(width - offset) * sign, 0, 0});
    });
    Storyboard& board = current.AddComponent<Storyboard>();
    board.Children.push_back(slide);
    // The pages are captured rather than read from the static fields: a handler of a completion event may start
    // the next navigation, which overwrites them.
    board.Completed.Add([this, currentPage, nextPage, direction](engine::Object*, const engine::EventArgs&) {
        _slide = engine::Ref<Storyboard>();
        // Lowered before the completion events, so their handlers can start the next navigation.
        IsNavigationRan = false;
        if (currentPage)
            currentPage->OnNavigatedFromCompleted();
        SetLocalPosition(nextPage.Get(), engine::Vector3::Zero());
        if (nextPage) {
            nextPage->OnNavigatedToCompleted();
            if (auto* panel = nextPage->GetSceneObject().GetComponent<widgets::Panel>())
                panel->Refresh();
        }
        // The old page is hidden only once its event has been raised, then put back at the origin
        // for its next showing. After Present it stays in the list so that going back can find it;
        // after Dismiss its entry goes.
        if (currentPage) {
            currentPage->GetSceneObject().SetActive(false);
            SetLocalPosition(currentPage.Get(), engine::Vector3::Zero());
            if (direction == NaivgationDirection::Dismiss)
                RemoveFirstEntry(currentPage.Get());
        }
    });
    // Stored before Begin, so that the reset in the completion handler is not overwritten should
    // the board complete within that call.
    _slide = engine::Ref<Storyboard>(&board);
    board.Begin();
}

// Only shows the loading page and leaves the switch to its first-drawn callback, so the old page
// stays up until it is covered. The caller must have checked that LoadingPage() is not null. The
// argument is captured by value, since the caller's object may be a temporary that is gone by
// then.
void NavigationController::LoadingPageTransition(engine::SceneObject& current, engine::SceneObject& next,
                                                 NaivgationDirection direction, const engine::Boxed& argument) {
    IsNavigationRan = true;
    EntryPointBase::Loading->SetActive(true);
    const engine::Ref<NavigationControl> currentPage(current.GetComponent<NavigationControl>());
    const engine::Ref<NavigationControl> nextPage(next.GetComponent<NavigationControl>());
    LoadingPage()->OnRenderFirstly = [this, currentPage, nextPage, direction, argument] {
        SwitchBehindLoadingPage(currentPage, nextPage, direction, argument);
    };
}

// Runs from the loading page's callback, some time after the request, so either page may have been
// destroyed meanwhile. IsNavigationRan stays up on the normal path until OnNextPageLoaded.
void NavigationController::SwitchBehindLoadingPage(engine::Ref<NavigationControl> current,
                                                   engine::Ref<NavigationControl> next, NaivgationDirection direction,
                                                   const engine::Boxed& argument) {
    _nextPage = next;
    _currentPage = current;
    if (current) {
        current->OnNavigatedFrom();
        current->GetSceneObject().SetActive(false);
    }
    if (!next) {
        // Nothing will ever report loaded: give the controller back rather than stay blocked.
        engine::Log::Error("The page to show behind the loading page is gone");
        if (EntryPointBase::Loading)
            EntryPointBase::Loading->SetActive(false);
        IsNavigationRan = false;
        return;
    }
    // No slide will bring the page in, so it is put at its final position directly.
    next->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    next->GetSceneObject().SetActive(true);
    next->OnNavigatedTo(argument);
    SubscribePageLoaded(*next);
    if (current) {
        current->OnNavigatedFromCompleted();
        if (direction == NaivgationDirection::Dismiss)
            RemoveFirstEntry(current.Get());
    }
}

// Drops an earlier subscription first, so at most one page can end the transition. The page is
// remembered along with the token because removal has to go through the same page's event.
void NavigationController::SubscribePageLoaded(NavigationControl& page) {
    UnsubscribePageLoaded();
    _pageLoadedSource = engine::Ref<NavigationControl>(&page);
    _pageLoadedSubscription =
        page.OnPageLoaded.Add([this](engine::Object*, const engine::EventArgs&) { OnNextPageLoaded(); });
}

// May be called with nothing subscribed or after the page is gone: the removal is then skipped and
// both fields are simply reset.
void NavigationController::UnsubscribePageLoaded() {
    if (NavigationControl* source = _pageLoadedSource.Get())
        source->OnPageLoaded.Remove(_pageLoadedSubscription);
    _pageLoadedSource = engine::Ref<NavigationControl>();
    _pageLoadedSubscription = {};
}

// Last stage of the loading-page route. The flag comes down at the very end, so a navigation
// requested from OnNavigatedToCompleted is dropped here, whereas the slide lowers it before that
// event.
void NavigationController::OnNextPageLoaded() {
    if (NavigationControl* next = _pageLoadedSource.Get())
        next->OnNavigatedToCompleted();
    if (EntryPointBase::Loading)
        EntryPointBase::Loading->SetActive(false);
    UnsubscribePageLoaded();
    IsNavigationRan = false;
}

// Erases at most one entry, and leaves the list alone when the page is not in it, as after
// GoToStartPage.
void NavigationController::RemoveFirstEntry(const NavigationControl* page) {
    const auto found = std::find_if(Pages.begin(), Pages.end(), [page](const engine::Ref<NavigationControl>& entry) {
        return entry.Get() == page;
    });
    if (found != Pages.end())
        Pages.erase(found);
}

} // namespace BrightloomLib
