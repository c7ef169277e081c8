#pragma once

#include "framework/Pages/UIButtonNavigationBase.h"

namespace BrightloomLib {

// Goes back one page (or closes the page's top popup) with the chosen transition.
class UIButtonGoBack : public UIButtonNavigationBase {
protected:
    void Navigate(NavigationControllerBase& controller) override;
};

} // namespace BrightloomLib
