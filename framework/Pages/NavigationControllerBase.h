#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/Ref.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/IPageBaseLink.h"
#include "framework/Pages/NavigationControl.h"

#include <vector>

namespace BrightloomLib {

// The page list and the navigation operations, free of the widget toolkit. Pages are handed in as links
// (PageBase) and kept through their page component. Main thread only.
class NavigationControllerBase {
public:
    // Entry 0 is the start page, entry CurrentPageIndex the active one. Static: there is one navigation.
    static std::vector<engine::Ref<NavigationControl>> Pages;
    static int CurrentPageIndex;

    explicit NavigationControllerBase(IPageBaseLink* startPageLink);
    virtual ~NavigationControllerBase() = default;
    NavigationControllerBase(const NavigationControllerBase&) = delete;
    NavigationControllerBase& operator=(const NavigationControllerBase&) = delete;

    // Null when the page at CurrentPageIndex is gone or the index is outside the list.
    virtual NavigationControl* ActivPage() = 0;
    virtual bool CanGoBack() = 0;
    virtual void NavitageTo(IPageBaseLink* nextPage);
    virtual void NavitageTo(IPageBaseLink* nextPage, const engine::Boxed& newPageArgs) = 0;
    virtual void NavitageTo(IPageBaseLink* nextPage, const engine::Boxed& newPageArgs,
                            EntryPointBase::LoadPage loadType) = 0;
    virtual void GoBack();
    // Logs "quit" and asks the engine to stop.
    virtual void QuitApplication();
    // The app has started: the active page gets OnNavigatedToCompleted.
    virtual void RunStartPage();
    virtual void GoToStartPage() = 0;
    virtual void GoToStartPage(EntryPointBase::LoadPage loadTypy) = 0;
    virtual void GoBack(const engine::Boxed& prevPageArgs) = 0;
    virtual void GoBack(const engine::Boxed& prevPageArgs, EntryPointBase::LoadPage loadType) = 0;

    void InitStartPage(IPageBaseLink* startPage);

    // The page component behind a link; null (with an error) for a link that is not a page.
    static NavigationControl* PageOf(IPageBaseLink* link);

protected:
    engine::Ref<NavigationControl> _startPageLink;
};

} // namespace BrightloomLib
