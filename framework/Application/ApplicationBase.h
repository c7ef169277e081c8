#pragma once

#include "engine/core/Ref.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/PageBase.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// The root component of the widget-toolkit app: it knows the start page and makes the navigation controller over
// it. Without a splash screen the app-started step runs each time the start page reports loaded (its handler
// stays subscribed); with one, once, when the splash screen starts to fade.
class ApplicationBase : public EntryPointBase {
public:
    static void Reflect(engine::TypeBuilder<ApplicationBase>& type);

    engine::Ref<PageBase> StartPage;

    UIButtonSimpleBase* CreateUiButtonSimple(engine::SceneObject& target) override;
    UIButtonLockableBase* CreateUiButtonLockable(engine::SceneObject& target) override;
    std::shared_ptr<NavigationControllerBase> InitNavigationController() override;
    // Takes the page component of `page` (none when it has no page) as the start page.
    void SetStartPage(engine::SceneObject& page) override;
    void OnAppStarted() override;

protected:
    void Start() override;

private:
    void OnStartPageLoaded(engine::Object* sender, const engine::EventArgs& args);
    void ShowStartUpNotifications();
};

} // namespace BrightloomLib
