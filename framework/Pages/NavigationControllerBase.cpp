/*
 * Holds the one page list and active index that controllers share, turns links into page
 * components, and routes the short navigation calls to the overloads a derived controller
 * implements.
 */
#include "framework/Pages/NavigationControllerBase.h"

#include "engine/application/Application.h"
#include "engine/core/Log.h"

namespace BrightloomLib {

std::vector<engine::Ref<NavigationControl>> NavigationControllerBase::Pages;
int NavigationControllerBase::CurrentPageIndex = 0;

NavigationControllerBase::NavigationControllerBase(IPageBaseLink* startPageLink)
    : _startPageLink(PageOf(startPageLink)) {}

NavigationControl* NavigationControllerBase::PageOf(IPageBaseLink* link) {
    if (!link)
        return nullptr;
    // A cross-cast: the link interface and the page component are separate bases of one object, so
    // only a runtime check can tell whether the link is a page.
    auto* page = dynamic_cast<NavigationControl*>(link);
    if (!page)
        engine::Log::Error("A page link that is not a page component cannot be navigated to");
    return page;
}

void NavigationControllerBase::NavitageTo(IPageBaseLink* nextPage) {
    NavitageTo(nextPage, engine::Boxed());
}

void NavigationControllerBase::GoBack() {
    GoBack(engine::Boxed());
}

void NavigationControllerBase::QuitApplication() {
    engine::Log::Info("quit");
    engine::Application::Quit();
}

void NavigationControllerBase::RunStartPage() {
    if (NavigationControl* page = ActivPage())
        page->OnNavigatedToCompleted();
}

// Raises only the first half of the arrival; RunStartPage later raises OnNavigatedToCompleted.
void NavigationControllerBase::InitStartPage(IPageBaseLink* startPage) {
    if (NavigationControl* page = PageOf(startPage))
        page->OnNavigatedTo(engine::Boxed());
}

} // namespace BrightloomLib
