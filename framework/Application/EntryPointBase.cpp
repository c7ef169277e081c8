#include "framework/Application/EntryPointBase.h"

#include "engine/application/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Instantiate.h"
#include "framework/Application/ResourcesLoaderFactory.h"
#include "framework/Loading/LoadingPageSplashScreenBase.h"
#include "framework/LocalStorage/OptionsProviderBase.h"
#include "framework/NativePlugins/NativePluginFactory.h"
#include "framework/Notifications/HttpDownload.h"
#include "framework/Notifications/NewsHelper.h"
#include "framework/Notifications/NotificationBase.h"
#include "framework/Notifications/NotifyManager.h"
#include "framework/Notifications/WebImage.h"
#include "framework/Pages/NavigationControl.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/RateApplication/RateThisAppHelper.h"
#include "framework/ResourcesLoader/ResourcesLoaderBase.h"
#include "framework/SplashScreen/SplashScreenPageBase.h"
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"

#include <atomic>
#include <chrono>
#include <future>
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
bool EntryPointBase::SkipSplashScreen = false;
std::function<void(EntryPointBase&)> EntryPointBase::Preparing;

void EntryPointBase::ReleaseServices() {
    // The controller and loader refer to pages and the player to the options, so they go first.
    NavigationController.reset();
    ResourcesLoader.reset();
    MediaPlayer.reset();
    // The news helper may hold a picture, which must go while the engine is there.
    NewsHelper::ResetInstance();
    Options.reset();
    Current = {};
    Loading = {};
}

void EntryPointBase::Awake() {
    Current = engine::Ref<EntryPointBase>(this);
    if (Preparing)
        Preparing(*this);
    HandOptionsToNotifications();
    InitResourcesLoader();
    engine::Application::SetTargetFrameRate(TargetFrameRate);
    CountLaunch();
    CollectAndHidePages();
    if (SkipSplashScreen)
        ShowSplashScreen = false;
    HideLinksWithoutStore();
    if (ShowSplashScreen)
        ShowSplash();
    InitNotifyManagers();
    LowerQualityOnSmallScreens();
}

// Under a splash screen the first frame shows the splash alone, so it is drawn and presented before the pages
// are built and shown beneath it; the splash covers them for seconds. Without one the start page is the first
// frame, and it is made now.
void EntryPointBase::Start() {
    if (ShowSplashScreen && SplashScreen)
        StartRoutine(FinishStartUpBehindSplash());
    else
        FinishStartUp();
}

engine::Routine EntryPointBase::FinishStartUpBehindSplash() {
    co_await engine::EndOfFrame{};
    co_await engine::NextFrame{};
    FinishStartUp();
}

void EntryPointBase::FinishStartUp() {
    if (_startUpFinished)
        return;
    _startUpFinished = true;
    CreateLoadingPage();
    if (NewsNotify)
        StartNewsDownload();
    _navigationController = InitNavigationController();
    HandControllerToResourcesLoader();
}

void EntryPointBase::HandOptionsToNotifications() {
    NotificationBase::Options = Options;
}

// A desktop build without a store address has nowhere to send a parent; its menus then offer no links out.
void EntryPointBase::HideLinksWithoutStore() {
    if (ShowExternalLinks && !NativePluginFactory().GetNativePlugin()->CanOpenStorePages()) {
        engine::Log::Info("No store address for this build: links out of the app are hidden");
        ShowExternalLinks = false;
    }
}

// The controller is a static slot that would otherwise live to the end of the process and be destroyed after
// the engine's object table, reading the refs of a slide it stops from freed memory. A root destroyed after a
// later root has made its own controller leaves that one alone.
void EntryPointBase::OnDestroy() {
    if (const std::shared_ptr<NavigationControllerBase> mine = _navigationController.lock();
        mine && mine == NavigationController)
        NavigationController.reset();
}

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

// The news helper is one per process; each root starts from a fresh one, as each run of the app would.
void EntryPointBase::InitNotifyManagers() {
    InitAppNotifyManager = std::make_shared<NotifyManager>();
    PromoNotifyManager = std::make_shared<NotifyManager>();
    NewsHelper::ResetInstance();
    FillNotifies();
    InitAppNotifyManager->Init();
    PromoNotifyManager->Init();
}

void EntryPointBase::FillNotifies() {
    if (NewsNotify) {
        const std::shared_ptr<NewsHelper>& news = NewsHelper::Instance();
        news->Priority = 20;
        news->Status = NotifyStatus::Optional;
        PromoNotifyManager->Notifies.push_back(news);
    }
    if (RateAppNotify) {
        auto rate = std::make_shared<RateThisAppHelper>(Options);
        rate->Priority = 10;
        rate->Status = NotifyStatus::Optional;
        PromoNotifyManager->Notifies.push_back(std::move(rate));
    }
}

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

// Without a news address the app makes no network connection at all.
void EntryPointBase::StartNewsDownload() {
    if (!NewsHelper::ConfiguredNewsUrl.empty())
        NewsUrl = NewsHelper::ConfiguredNewsUrl;
    if (NewsUrl.empty())
        return;
    StartRoutine(NewsHelper::Instance()->FetchNotification(
        NewsUrl + "/" + BuildName + "/" + ShortName + "/" + NewsJsonFile, *this));
}

void EntryPointBase::HandControllerToResourcesLoader() {
    if (ResourcesLoader)
        ResourcesLoader->SetNavigationController(NavigationController.get());
}

void EntryPointBase::OnAppStarted() {
    // A splash shown for no time at all starts the app before the frame that finishes the start-up.
    FinishStartUp();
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

void EntryPointBase::BackgroundLoadImage(const std::string& imageUrl, std::function<void(engine::Texture*)> action) {
    StartRoutine(LoadImage(imageUrl, std::move(action)));
}

engine::Routine EntryPointBase::LoadImage(std::string imageUrl, std::function<void(engine::Texture*)> action) {
    // Set when the routine ends for any reason, so a download still running when the root goes stops soon.
    const auto cancel = std::make_shared<std::atomic<bool>>(false);
    const std::shared_ptr<void> cancelOnExit(nullptr, [cancel](void*) { cancel->store(true); });
    HttpDownload::Prepare();
    std::future<engine::DecodeResult> picture = engine::WorkerPool::Shared().Submit(
        [imageUrl, cancel] { return WebImage::Fetch(imageUrl, NewsHelper::TimeoutMilliseconds, cancel); });
    while (picture.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        co_await engine::NextFrame{};
    engine::DecodeResult decoded = picture.get();
    engine::ResourceStore* store = engine::ResourceStore::TryCurrent();
    engine::Texture* texture = nullptr;
    if (!decoded.Ok()) {
        engine::Log::Warning("The picture " + imageUrl + " is not loaded: " + decoded.Error());
    } else if (!store) {
        engine::Log::Warning("The picture " + imageUrl + " is not kept: there is no resource store");
    } else {
        auto made = std::make_unique<engine::Texture>(std::move(decoded).Value());
        made->SetName(imageUrl.substr(imageUrl.find_last_of('/') + 1));
        texture = made.get();
        store->Adopt(std::move(made));
    }
    if (action)
        action(texture);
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
        .NotReflected("InitAppNotifyManager")
        .NotReflected("PromoNotifyManager")
        .NotReflected("ReturnFromStoreAction")
        .NotReflected("AppStarted")
        .NotReflected("_navigationController")
        .NotReflected("_startUpFinished");
}

} // namespace BrightloomLib
