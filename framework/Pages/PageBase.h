#pragma once

#include "engine/core/Event.h"
#include "framework/Pages/IPageBaseLink.h"
#include "framework/Pages/NavigationControl.h"

namespace BrightloomLib {

// The page of the widget-toolkit app; game pages derive from it and override the page events. Its panel clips
// to the screen, following every resize, and it redraws all its widgets once navigated to. With GoBackLoadType
// ChildrenButtonBackType its back key goes back as the page's first active go-back button would; otherwise with the
// default transition.
class PageBase : public NavigationControl, public IPageBaseLink {
public:
    static void Reflect(engine::TypeBuilder<PageBase>& type);

    IPageBaseLink* GetLink() { return this; }
    void OnNavigatedToCompleted() override;

protected:
    void Awake() override;
    void GoBackByEscape() override;

private:
    void ClipToScreen();

    engine::ScopedSubscription _resized;
};

} // namespace BrightloomLib
