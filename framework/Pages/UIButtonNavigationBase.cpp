/*
 * Connects the button's Click to the virtual Navigate. Start subscribes the handler, and the
 * handler passes the current navigation controller on, dropping the click when there is none.
 * Derived buttons supply the destination and ask ChosenLoadType for the transition.
 */
#include "framework/Pages/UIButtonNavigationBase.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/Pages/NavigationControllerBase.h"

namespace BrightloomLib {

UIButtonNavigationBase::UIButtonNavigationBase() {
    ShowBanner = true;
    LoadTypyDefault = true;
    UnlockHoldMilliseconds = 2000;
}

// With no entry point present, the button's own LoadTypy is used even when LoadTypyDefault is set.
EntryPointBase::LoadPage UIButtonNavigationBase::ChosenLoadType() const {
    const EntryPointBase* root = EntryPointBase::Current.Get();
    return LoadTypyDefault && root ? root->LoadTypeBase : LoadTypy;
}

void UIButtonNavigationBase::Start() {
    // Removing first keeps a single subscription if Start runs again, so one tap cannot navigate
    // twice.
    Click.Remove(this, &UIButtonNavigationBase::OnNavigationClick);
    Click.Add(this, &UIButtonNavigationBase::OnNavigationClick);
    UIButtonLockable::Start();
}

void UIButtonNavigationBase::OnNavigationClick(engine::Object* /*sender*/, const engine::EventArgs& /*args*/) {
    if (NavigationControllerBase* controller = EntryPointBase::NavigationController.get())
        Navigate(*controller);
}

void UIButtonNavigationBase::Reflect(engine::TypeBuilder<UIButtonNavigationBase>& type) {
    type.Field("LoadTypy", &UIButtonNavigationBase::LoadTypy)
        .Field("LoadTypyDefault", &UIButtonNavigationBase::LoadTypyDefault);
}

} // namespace BrightloomLib
