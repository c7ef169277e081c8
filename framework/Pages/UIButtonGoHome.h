#pragma once

#include "framework/Pages/UIButtonNavigationBase.h"

namespace BrightloomLib {

// Goes to the start page with the chosen transition.
class UIButtonGoHome : public UIButtonNavigationBase {
protected:
    void Navigate(NavigationControllerBase& controller) override;
};

} // namespace BrightloomLib
