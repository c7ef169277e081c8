#include "framework/Application/EntryPointBase.h"

#include "engine/application/Application.h"
#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/scene/Instantiate.h"
#include "framework/Application/ResourcesLoaderFactory.h"
#include "framework/Loading/LoadingPageSplashScreenBase.h"
#include "framework/LocalStorage/OptionsProviderBase.h"
#include "framework/Pages/NavigationControl.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/ResourcesLoader/ResourcesLoaderBase.h"
#include "framework/SplashScreen/SplashScreenPageBase.h"
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"

#include <limits>

namespace BrightloomLib {
namespace {

constexpr int TargetFrameRate = 60;
// Screens this wide or narrower draw one quality level lower.
constexpr int SmallScreenWidth = 800;

} // namespace

std::shared_ptr<NavigationControllerBase> EntryPointBase::NavigationController;
std::shared_ptr<MediaPlayerBase> EntryPointBase::MediaPlayer;
std::shared_ptr<OptionsProviderBase> EntryPointBase::Options;
std::shared_ptr<ResourcesLoaderBase> EntryPointBase::ResourcesLoader;
engine::Ref<EntryPointBase> EntryPointBase::Current;
engine::Ref<engine::SceneObject> EntryPointBase::Loading;

void EntryPointBase::ReleaseServices() {
    // The controller and loader refer to pages and the player to the options, so they go first.
    NavigationController.reset();
    ResourcesLoader.reset();
    MediaPlayer.reset();
    Options.reset();
    Current = {};
    Loading = {};
}

void EntryPointBase::Awake() {
    Current = engine::Ref<EntryPointBase>(this);
    HandOptionsToNotifications();
    InitResourcesLoader();
    engine::Application::SetTargetFrameRate(TargetFrameRate);
    CountLaunch();
    CollectAndHidePages();
    if (ShowSplashScreen)
        ShowSplash();
    InitNotifyManagers();
    LowerQualityOnSmallScreens();
}

void EntryPointBase::Start() {
    CreateLoadingPage();
    if (NewsNotify)
        StartNewsDownload();
    _navigationController = InitNavigationController();
    HandControllerToResourcesLoader();
}

// The controller is a static slot that would otherwise live to the end of the process and be destroyed after
// the engine's object table, reading the refs of a slide it stops from freed memory. A root destroyed after a
// later root has made its own controller leaves that one alone.
void EntryPointBase::OnDestroy() {
    if (const std::shared_ptr<NavigationControllerBase> mine = _navigationController.lock();
        mine && mine == NavigationController)
        NavigationController.reset();
}

// The notification classes keep their own options slot; they arrive with the notification queues, and until then
// there is nothing to hand the store to.
void EntryPointBase::HandOptionsToNotifications() {}

void EntryPointBase::InitResourcesLoader() {
    if (!ResourcesLoader)
        ResourcesLoader = ResourcesLoaderFactory::Create(LoadType);
}

// Without an options store (a root that does not make one) there is nowhere to count. The count stops at the
// largest int rather than wrap to a negative one.
void EntryPointBase::CountLaunch() {
    if (!Options)
        return;
    const int count = Options->LaunchCount();
    if (count < std::numeric_limits<int>::max())
        Options->SetLaunchCount(count + 1);
}

void EntryPointBase::CollectAndHidePages() {
    _allPages.clear();
    for (NavigationControl* page : GetSceneObject().GetComponentsInChildren<NavigationControl>(true)) {
        _allPages.emplace_back(page);
        page->GetSceneObject().SetActive(false);
    }
}

void EntryPointBase::ShowSplash() {
    engine::SceneObject* splash =
        SceneObjectExtendetMethods::AddChild(&GetSceneObject(), Current->SplashScreenTemplate.Get());
    SplashScreenPageBase* page = splash ? splash->GetComponent<SplashScreenPageBase>() : nullptr;
    if (!page) {
        engine::Log::Error(
            "ShowSplashScreen is set but SplashScreenTemplate has no splash screen; starting without one");
        if (splash)
            SceneObjectExtendetMethods::Destroy(splash);
        ShowSplashScreen = false;
        return;
    }
    SplashScreen = engine::Ref<SplashScreenPageBase>(page);
    page->StartHideEvent.Add(this, &EntryPointBase::OnFinishHideSplashScreen);
    OnSplashScreenStarted();
}

// The two notice queues (start-up notices, and news and rate-this-app after the mode menu) arrive with the
// notification module; until then there are no queues and no notices.
void EntryPointBase::InitNotifyManagers() {
    FillNotifies();
}

void EntryPointBase::FillNotifies() {}

void EntryPointBase::LowerQualityOnSmallScreens() {
    if (engine::Screen::Width() > SmallScreenWidth)
        return;
    const int level = engine::Application::QualityLevel();
    if (level > 0)
        engine::Application::SetQualityLevel(level - 1);
}

void EntryPointBase::CreateLoadingPage() {
    if (!LoadingSplashScreenTemplate)
        return;
    engine::SceneObject& loading = engine::Instantiate(*LoadingSplashScreenTemplate, &GetSceneObject(), true);
    Loading = engine::Ref<engine::SceneObject>(&loading);
    loading.SetName("Loading Page");
    loading.GetTransform().SetLocalScale(engine::Vector3::One());
    loading.GetTransform().SetLocalPosition(engine::Vector3::Zero());
    if (auto* page = loading.GetComponent<LoadingPageSplashScreenBase>())
        page->Init();
    else
        engine::Log::Error("LoadingSplashScreenTemplate has no loading page component");
}

// The news download (NewsUrl/BuildName/ShortName/NewsJsonFile) arrives with the notification module; until then
// no news is fetched.
void EntryPointBase::StartNewsDownload() {}

void EntryPointBase::HandControllerToResourcesLoader() {
    if (ResourcesLoader)
        ResourcesLoader->SetNavigationController(NavigationController.get());
}

void EntryPointBase::OnAppStarted() {
    if (NavigationController)
        NavigationController->RunStartPage();
    if (AppStarted)
        AppStarted();
}

void EntryPointBase::OnFinishHideSplashScreen() {
    OnAppStarted();
}

void EntryPointBase::OnSplashScreenStarted() {
    if (SplashScreen)
        SplashScreen->StartHide();
}

void EntryPointBase::Log(std::string_view text) {
    engine::Log::Info(text);
}

void EntryPointBase::SetReturnFromStoreAction(std::function<void()> action) {
    ReturnFromStoreAction = std::move(action);
}

void EntryPointBase::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && ReturnFromStoreAction)
        StartRoutine(ReturnFromStoreActionWithDelay());
}

engine::Routine EntryPointBase::ReturnFromStoreActionWithDelay() {
    co_await engine::EndOfFrame{};
    // Moved out first: the action may set a new one, which must survive for the next return.
    std::function<void()> action = std::move(ReturnFromStoreAction);
    ReturnFromStoreAction = nullptr;
    if (action)
        action();
}

void EntryPointBase::BackgroundLoadImage(const std::string& /*imageUrl*/, std::function<void()> /*action*/) {
    StartRoutine(LoadImage());
}

engine::Routine EntryPointBase::LoadImage() {
    co_await engine::NextFrame{};
}

void EntryPointBase::Reflect(engine::TypeBuilder<EntryPointBase>& type) {
    type.Field("NewsUrl", &EntryPointBase::NewsUrl)
        .Field("NewsJsonFile", &EntryPointBase::NewsJsonFile)
        .Field("LoadTypeBase", &EntryPointBase::LoadTypeBase)
        .Field("GoBackLoadType", &EntryPointBase::GoBackLoadType)
        .Field("ShortName", &EntryPointBase::ShortName)
        .Field("BuildName", &EntryPointBase::BuildName)
        .Field("NewsNotify", &EntryPointBase::NewsNotify)
        .Field("RateAppNotify", &EntryPointBase::RateAppNotify)
        .Field("RateUsTemplate", &EntryPointBase::RateUsTemplate)
        .Field("ShowPromotion", &EntryPointBase::ShowPromotion)
        .Field("ShowExternalLinks", &EntryPointBase::ShowExternalLinks)
        .Field("BackNavigationByEscape", &EntryPointBase::BackNavigationByEscape)
        .Field("LoadingSplashScreenTemplate", &EntryPointBase::LoadingSplashScreenTemplate)
        .Field("ChildLockTemplate", &EntryPointBase::ChildLockTemplate)
        .Field("MoreGamesTemplate", &EntryPointBase::MoreGamesTemplate)
        .Field("ImagePopUpTemplate", &EntryPointBase::ImagePopUpTemplate)
        .Field("InputPopUpTemplate", &EntryPointBase::InputPopUpTemplate)
        .Field("PopUpTemplate", &EntryPointBase::PopUpTemplate)
        .Field("ShowSplashScreen", &EntryPointBase::ShowSplashScreen)
        .Field("SplashScreenTemplate", &EntryPointBase::SplashScreenTemplate)
        .Field("LoadType", &EntryPointBase::LoadType)
        .Field("Promos", &EntryPointBase::Promos)
        .Lookup("SplashScreen", &EntryPointBase::SplashScreen)
        .Lookup("_allPages", &EntryPointBase::_allPages)
        .NotReflected("ReturnFromStoreAction")
        .NotReflected("AppStarted")
        .NotReflected("_navigationController");
}

} // namespace BrightloomLib
