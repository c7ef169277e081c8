#pragma once

#include "framework/Pages/IPageBaseLink.h"
#include "framework/Pages/NavigationControl.h"

namespace BrightloomLib {

// The page of the widget-toolkit app; game pages derive from it and override the page events. Its panel clips
// to the screen and it redraws all its widgets once navigated to. With GoBackLoadType ChildrenButtonBackType
// its back key goes back as the page's first active go-back button would; otherwise with the default transition.
class PageBase : public NavigationControl, public IPageBaseLink {
public:
    IPageBaseLink* GetLink() { return this; }
    void OnNavigatedToCompleted() override;

protected:
    void Awake() override;
    void GoBackByEscape() override;
};

} // namespace BrightloomLib
