#pragma once

#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/UIButtonLockable.h"

namespace BrightloomLib {

// A guarded button that navigates when clicked. Its transition is the app-wide LoadTypeBase unless
// LoadTypyDefault is cleared, then its own LoadTypy. The child lock stays off unless the scene turns it on.
class UIButtonNavigationBase : public UIButtonLockable {
public:
    static void Reflect(engine::TypeBuilder<UIButtonNavigationBase>& type);

    UIButtonNavigationBase();

    EntryPointBase::LoadPage LoadTypy = EntryPointBase::LoadPage::Scrolling;
    bool LoadTypyDefault = true;

    EntryPointBase::LoadPage ChosenLoadType() const;

protected:
    void Start() override;
    // What a click does; runs only while a navigation controller exists.
    virtual void Navigate(NavigationControllerBase& controller) = 0;

private:
    void OnNavigationClick(engine::Object* sender, const engine::EventArgs& args);
};

} // namespace BrightloomLib
