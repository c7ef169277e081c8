/*
 * Sends a canvas click straight to Navigate, which goes back with the loading-page transition.
 */
#include "framework/Pages/UIButtonGoBackCanvas.h"

#include "framework/Pages/NavigationControllerBase.h"

namespace BrightloomLib {

void UIButtonGoBackCanvas::OnPointerClick(const widgets::PointerEventData& /*data*/) {
    // Without a navigation controller the click does nothing.
    if (NavigationControllerBase* controller = EntryPointBase::NavigationController.get())
        Navigate(*controller);
}

void UIButtonGoBackCanvas::Navigate(NavigationControllerBase& controller) {
    controller.GoBack(engine::Boxed(), EntryPointBase::LoadPage::LoadingPage);
}

} // namespace BrightloomLib
