#pragma once

#include "engine/core/TimeSpan.h"
#include "engine/scene/SceneObject.h"
#include "framework/Animations/Storyboard.h"
#include "framework/Pages/NavigationControllerBase.h"

namespace BrightloomLib {

// The navigation controller of the widget-toolkit app: created over the start page at start-up, it runs the
// sliding and the loading-page transitions and raises the page events in this order:
//  - Scrolling: current OnNavigatedFrom, next OnNavigatedTo, (NavigationAnimationDuration later) current
//    OnNavigatedFromCompleted, next OnNavigatedToCompleted; the next page's loaded report comes after its load
//    wait.
//  - Loading page: once the loading page has been drawn, current OnNavigatedFrom, next OnNavigatedTo, current
//    OnNavigatedFromCompleted; when the next page reports loaded, its OnNavigatedToCompleted, and the loading
//    page is hidden.
// While a transition runs every navigation request is dropped, not queued. Back closes the active page's top
// popup before it leaves a page, and quits at the start page. Main thread only.
class NavigationController : public NavigationControllerBase {
public:
    enum class NaivgationDirection { Dismiss = -1, Present = 1 };

    static engine::TimeSpan NavigationAnimationDuration;
    bool IsNavigationRan = false;

    // Activates the start page and calls its OnNavigatedTo with no argument.
    explicit NavigationController(IPageBaseLink* startPageLink);
    // Stops a running slide and drops the handlers it left on pages and on the loading page.
    ~NavigationController() override;

    using NavigationControllerBase::GoBack;
    using NavigationControllerBase::NavitageTo;

    NavigationControl* ActivPage() override;
    bool CanGoBack() override;
    void NavitageTo(IPageBaseLink* nextPage, const engine::Boxed& newPageArgs) override;
    void NavitageTo(IPageBaseLink* nextPage, const engine::Boxed& newPageArgs,
                    EntryPointBase::LoadPage loadType) override;
    void NavitageTo(IPageBaseLink* nextPage, EntryPointBase::LoadPage loadType);
    void GoToStartPage() override;
    void GoToStartPage(EntryPointBase::LoadPage loadTypy) override;
    void GoBack(const engine::Boxed& prevPageArgs) override;
    void GoBack(const engine::Boxed& prevPageArgs, EntryPointBase::LoadPage loadType) override;

    virtual void MakeNavigation(engine::SceneObject* currentPage, engine::SceneObject* nextPage,
                                NaivgationDirection direction, const engine::Boxed& argument,
                                EntryPointBase::LoadPage loadType);

private:
    void ScrollingTransition(engine::SceneObject& current, engine::SceneObject& next, NaivgationDirection direction,
                             const engine::Boxed& argument);
    void LoadingPageTransition(engine::SceneObject& current, engine::SceneObject& next, NaivgationDirection direction,
                               const engine::Boxed& argument);
    void SwitchBehindLoadingPage(engine::Ref<NavigationControl> current, engine::Ref<NavigationControl> next,
                                 NaivgationDirection direction, const engine::Boxed& argument);
    void OnNextPageLoaded();
    void SubscribePageLoaded(NavigationControl& page);
    void UnsubscribePageLoaded();
    static void RemoveFirstEntry(const NavigationControl* page);

    static engine::Ref<NavigationControl> _nextPage;
    static engine::Ref<NavigationControl> _currentPage;
    engine::Ref<NavigationControl> _startPage;
    engine::Ref<Storyboard> _slide;
    engine::Ref<NavigationControl> _pageLoadedSource;
    engine::Subscription _pageLoadedSubscription;
};

} // namespace BrightloomLib
