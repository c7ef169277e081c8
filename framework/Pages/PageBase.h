#pragma once

#include "framework/Pages/IPageBaseLink.h"
#include "framework/Pages/NavigationControl.h"

namespace BrightloomLib {

// The page of the widget-toolkit app; game pages derive from it and override the page events. Its panel clips
// to the screen and it redraws all its widgets once navigated to. Its back key goes back with the default
// transition; GoBackLoadType ChildrenButtonBackType is to take the transition of the page's first active go-back
// button, which arrives with the buttons, and until then a page has none, which means the default as well.
class PageBase : public NavigationControl, public IPageBaseLink {
public:
    IPageBaseLink* GetLink() { return this; }
    void OnNavigatedToCompleted() override;

protected:
    void Awake() override;
};

} // namespace BrightloomLib
