#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Texture;
template <class T>
class TypeBuilder;
} // namespace engine

namespace BrightloomLib {

class MediaPlayerBase;
class NotifyManager;
class NavigationControl;
class NavigationControllerBase;
class OptionsProviderBase;
class ResourcesLoaderBase;
class SplashScreenPageBase;
class UIButtonLockableBase;
class UIButtonSimpleBase;

// The app's root component, on the root object of the one scene; every page and overlay lives under that object.
// It runs the start-up (the creation steps in Awake, the rest in Start, before the first frame) and holds the
// service directory: the static fields below are how every part of the app reaches the one navigation
// controller, options store, resource loader and loading page. Main thread only.
class EntryPointBase : public engine::Component {
public:
    enum class ResourcesLoadType { Default = 0, Bytes = 1, StreamingAssets = 2 };
    enum class LoadPage { Scrolling = 0, LoadingPage = 1 };
    enum class GoBackType { DefaultType = 0, ChildrenButtonBackType = 1, NavigateToType = 2 };

    static void Reflect(engine::TypeBuilder<EntryPointBase>& type);

    std::string NewsUrl;
    std::string NewsJsonFile = "notification.json";
    // The services outlive any one root component; each start-up replaces the controller, and the loader only
    // when none exists yet.
    static std::shared_ptr<NavigationControllerBase> NavigationController;
    // Stays empty in this game, which keeps its player in gridgami::Application::AppMediaPlayer.
    static std::shared_ptr<MediaPlayerBase> MediaPlayer;
    static std::shared_ptr<OptionsProviderBase> Options;
    static std::shared_ptr<ResourcesLoaderBase> ResourcesLoader;
    static engine::Ref<EntryPointBase> Current;
    // Set by a host before the scene loads to start without the splash screen whatever ShowSplashScreen says
    // (the host opens a page of its own choosing once the app has started).
    static bool SkipSplashScreen;
    // Set by a module host before the scene loads: called with the root as it wakes, before any start-up step
    // (ModuleStarterBase::PrepareApp goes here). Empty for none.
    static std::function<void(EntryPointBase&)> Preparing;
    // Lets go of every service above, so the options store saves and waits for the disk now: the host calls it
    // once the scene is gone and before main returns, while logging still works (statics die after it).
    static void ReleaseServices();
    // The transition of every navigation that names none.
    LoadPage LoadTypeBase = LoadPage::Scrolling;
    // How the back key picks the transition for going back.
    GoBackType GoBackLoadType = GoBackType::DefaultType;
    std::string ShortName;
    std::string BuildName;
    bool NewsNotify = true;
    bool RateAppNotify = true;
    engine::Ref<engine::SceneObject> RateUsTemplate;
    bool ShowPromotion = false;
    bool ShowExternalLinks = true;
    bool BackNavigationByEscape = true;
    // The loading page instance, made from LoadingSplashScreenTemplate before the first frame.
    static engine::Ref<engine::SceneObject> Loading;
    engine::Ref<engine::SceneObject> LoadingSplashScreenTemplate;
    engine::Ref<engine::SceneObject> ChildLockTemplate;
    engine::Ref<engine::SceneObject> MoreGamesTemplate;
    engine::Ref<engine::SceneObject> ImagePopUpTemplate;
    engine::Ref<engine::SceneObject> InputPopUpTemplate;
    engine::Ref<engine::SceneObject> PopUpTemplate;
    bool ShowSplashScreen = false;
    engine::Ref<engine::SceneObject> SplashScreenTemplate;
    ResourcesLoadType LoadType = ResourcesLoadType::Default;
    engine::Ref<SplashScreenPageBase> SplashScreen;
    // Promotion identifiers, in order of preference.
    std::vector<std::string> Promos;
    // Runs once, at the end of the frame in which the app regains focus; then it is cleared.
    std::function<void()> ReturnFromStoreAction;
    // Runs on each app-started step.
    std::function<void()> AppStarted;

    // The notices shown once the app has started, and those (news, rate-this-app) the mode menu shows.
    std::shared_ptr<NotifyManager> InitAppNotifyManager;
    std::shared_ptr<NotifyManager> PromoNotifyManager;

    void SetReturnFromStoreAction(std::function<void()> action);
    // Downloads and decodes the picture at `imageUrl` on a worker thread and, in a later frame on the main
    // thread, calls `action` with it (kept by the resource store until unused) or, after one logged line, with
    // null. Nothing is called once this component has gone.
    void BackgroundLoadImage(const std::string& imageUrl, std::function<void(engine::Texture*)> action);
    // The pages found under the root at creation (all of them inactive from then on).
    const std::vector<engine::Ref<NavigationControl>>& AllPages() const { return _allPages; }

    // Add a plain or a guarded button to `target` and return it; the caller may set the guard before its first
    // frame. The button is owned by `target`.
    virtual UIButtonSimpleBase* CreateUiButtonSimple(engine::SceneObject& target) = 0;
    virtual UIButtonLockableBase* CreateUiButtonLockable(engine::SceneObject& target) = 0;
    // Creates the navigation controller over the start page and stores it in NavigationController.
    virtual std::shared_ptr<NavigationControllerBase> InitNavigationController() = 0;
    virtual void SetStartPage(engine::SceneObject& page) = 0;
    // Creates the loader LoadType names, unless one exists already (it outlives root components).
    virtual void InitResourcesLoader();
    virtual void FillNotifies();
    // The app-started step: the start page's completed event, then AppStarted.
    virtual void OnAppStarted();
    virtual void OnFinishHideSplashScreen();
    virtual void OnSplashScreenStarted();
    virtual void Log(std::string_view text);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void HandOptionsToNotifications();
    void CountLaunch();
    void CollectAndHidePages();
    void InitNotifyManagers();
    void LowerQualityOnSmallScreens();
    void StartNewsDownload();
    void HandControllerToResourcesLoader();
    void ShowSplash();
    // The steps after the root's Start: the loading page, the news, the navigation controller over the start page.
    // Run once, at Start or, under a splash screen, in the frame after the first.
    void FinishStartUp();
    engine::Routine FinishStartUpBehindSplash();
    void CreateLoadingPage();
    engine::Routine ReturnFromStoreActionWithDelay();
    engine::Routine LoadImage(std::string imageUrl, std::function<void(engine::Texture*)> action);
    void HideLinksWithoutStore();

    std::vector<engine::Ref<NavigationControl>> _allPages;
    // The controller this root made; it navigates this root's pages, so it goes when they do.
    std::weak_ptr<NavigationControllerBase> _navigationController;
    bool _startUpFinished = false;
};

} // namespace BrightloomLib
