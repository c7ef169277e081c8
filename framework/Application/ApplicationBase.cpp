/*
 * Supplies the concrete buttons, the navigation controller and the start-up notices that the base
 * class's start-up sequence calls for.
 */
#include "framework/Application/ApplicationBase.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/Notifications/NotifyManager.h"
#include "framework/Pages/NavigationController.h"
#include "framework/Pages/UIButtonLockable.h"
#include "framework/Pages/UIButtonSimple.h"

namespace BrightloomLib {

UIButtonSimpleBase* ApplicationBase::CreateUiButtonSimple(engine::SceneObject& target) {
    return &target.AddComponent<UIButtonSimple>();
}

UIButtonLockableBase* ApplicationBase::CreateUiButtonLockable(engine::SceneObject& target) {
    return &target.AddComponent<UIButtonLockable>();
}

std::shared_ptr<NavigationControllerBase> ApplicationBase::InitNavigationController() {
    if (!StartPage)
        engine::Log::Error("The root component has no StartPage");
    // The static slot owns the controller: FinishStartUp keeps only a weak reference to the
    // returned pointer. With no start page the error is logged and the controller is still made,
    // over null.
    NavigationController = std::make_shared<BrightloomLib::NavigationController>(StartPage.Get());
    return NavigationController;
}

void ApplicationBase::SetStartPage(engine::SceneObject& page) {
    StartPage = engine::Ref<PageBase>(page.GetComponent<PageBase>());
}

void ApplicationBase::Start() {
    EntryPointBase::Start();
    // Read after Awake, which clears ShowSplashScreen when the splash is skipped or its template
    // is unusable, so those starts subscribe here too.
    if (!ShowSplashScreen && StartPage)
        StartPage->OnPageLoaded.Add(this, &ApplicationBase::OnStartPageLoaded);
}

void ApplicationBase::OnStartPageLoaded(engine::Object* /*sender*/, const engine::EventArgs& /*args*/) {
    OnAppStarted();
}

void ApplicationBase::OnAppStarted() {
    // The base step runs first, so the start page and the AppStarted callback come before the
    // pop-ups.
    EntryPointBase::OnAppStarted();
    ShowStartUpNotifications();
}

void ApplicationBase::ShowStartUpNotifications() {
    if (InitAppNotifyManager)
        InitAppNotifyManager->ShowPopUps();
}

void ApplicationBase::Reflect(engine::TypeBuilder<ApplicationBase>& type) {
    type.Field("StartPage", &ApplicationBase::StartPage);
}

} // namespace BrightloomLib
