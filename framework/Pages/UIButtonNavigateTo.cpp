/*
 * Opens the target panel's page when the button is clicked. Start looks the page up once and keeps
 * it, so a TargetPanel assigned later is not picked up. The inherited click handler then calls
 * Navigate, which hands the page's link, an empty Boxed and the chosen transition to the
 * controller.
 */
#include "framework/Pages/UIButtonNavigateTo.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/Pages/NavigationControllerBase.h"

#include <string>

namespace BrightloomLib {

void UIButtonNavigateTo::Start() {
    engine::SceneObject* target = TargetPanel.Get();
    _pageBase = target ? target->GetComponent<PageBase>() : nullptr;
    if (!_pageBase) {
        const std::string problem =
            target ? "the target '" + target->Path() + "' has no page" : std::string("the target is not set");
        engine::Log::Error("UIButtonNavigateTo '" + GetSceneObject().Path() + "': " + problem +
                           "; the button does nothing");
    }
    // Runs even without a page, because the base class subscribes to Click and sets up the lock
    // here.
    UIButtonNavigationBase::Start();
}

void UIButtonNavigateTo::Navigate(NavigationControllerBase& controller) {
    if (PageBase* page = _pageBase.Get())
        controller.NavitageTo(page->GetLink(), engine::Boxed(), ChosenLoadType());
}

void UIButtonNavigateTo::Reflect(engine::TypeBuilder<UIButtonNavigateTo>& type) {
    type.Field("TargetPanel", &UIButtonNavigateTo::TargetPanel).Lookup("_pageBase", &UIButtonNavigateTo::_pageBase);
}

} // namespace BrightloomLib
