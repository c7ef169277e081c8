/*
 * Asks the controller to go back, passing a default Boxed and the chosen load type.
 */
#include "framework/Pages/UIButtonGoBack.h"

#include "framework/Pages/NavigationControllerBase.h"

namespace BrightloomLib {

void UIButtonGoBack::Navigate(NavigationControllerBase& controller) {
    controller.GoBack(engine::Boxed(), ChosenLoadType());
}

} // namespace BrightloomLib
