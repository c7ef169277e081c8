/*
 * Asks the controller for the start page, passing on the load type ChosenLoadType returns.
 */
#include "framework/Pages/UIButtonGoHome.h"

#include "framework/Pages/NavigationControllerBase.h"

namespace BrightloomLib {

void UIButtonGoHome::Navigate(NavigationControllerBase& controller) {
    controller.GoToStartPage(ChosenLoadType());
}

} // namespace BrightloomLib
