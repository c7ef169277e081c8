/*
 * Builds a small app with three pages and records what navigation does to them. Build assembles
 * the scene and wakes the root, and Launch adds the frame after which the controller exists. Pages
 * and popups write to the one journal, so their lines show the order of events across objects.
 * Navigation state is static, which is why both Restart and TearDown clear it.
 */
#include "tests/framework/support/StartUpFixture.h"

#include "engine/application/QualitySettings.h"
#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/scene/Lifecycle.h"
#include "framework/FrameworkTypes.h"
#include "framework/Loading/LoadingPageSplashScreen.h"
#include "framework/SplashScreen/SplashScreenPage.h"
#include "widgets/WidgetTypes.h"
#include "widgets/core/Panel.h"

namespace BrightloomLib::testing {

// Tries each known type in turn; a value of any other type is written as "?".
std::string Describe(const engine::Boxed& argument) {
    if (argument.IsNone())
        return "none";
    if (const int* number = argument.TryGet<int>())
        return std::to_string(*number);
    if (const std::string* text = argument.TryGet<std::string>())
        return *text;
    return "?";
}

// The line starts with the object's name, as in "Second.OnNavigatedFrom". Callers note first and
// then call the base, so whatever the base sets off is written after it. Without a Log nothing is
// recorded.
void RecordingPage::Note(const std::string& call) const {
    if (Log)
        Log->Add(GetSceneObject().Name() + "." + call);
}

void RecordingPage::OnOnPageLoaded() {
    Note("OnOnPageLoaded");
    PageBase::OnOnPageLoaded();
}

void RecordingPage::OnNavigatedTo(const engine::Boxed& arg) {
    Note("OnNavigatedTo(" + Describe(arg) + ")");
    PageBase::OnNavigatedTo(arg);
}

void RecordingPage::OnNavigatedToCompleted() {
    Note("OnNavigatedToCompleted");
    PageBase::OnNavigatedToCompleted();
}

void RecordingPage::OnNavigatedFrom() {
    Note("OnNavigatedFrom");
    PageBase::OnNavigatedFrom();
}

void RecordingPage::OnNavigatedFromCompleted() {
    Note("OnNavigatedFromCompleted");
    PageBase::OnNavigatedFromCompleted();
}

void RecordingPage::LoadTexturesAndMaterials() {
    if (OnLoad)
        OnLoad();
    PageBase::LoadTexturesAndMaterials();
}

double RecordingPage::WallClockSeconds() const {
    // The pointer is followed on each call, so a test can move the clock while a load is in
    // progress.
    return FakeWallClock ? *FakeWallClock : PageBase::WallClockSeconds();
}

// With CloseAtOnce off, the popup stays in closing until the test calls PendingClose; a second
// Close before that replaces the stored callback. With it on, onComplete is called unchecked and
// must not be empty.
void TestPopUp::Close(std::function<void()> onComplete) {
    if (Log)
        Log->Add(GetSceneObject().Name() + ".Close");
    if (CloseAtOnce)
        onComplete();
    else
        PendingClose = std::move(onComplete);
}

void StartUpFixture::SetUp() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    registry.Clear();
    engine::RegisterEngineTypes(registry);
    widgets::RegisterWidgetTypes(registry);
    RegisterFrameworkTypes(registry);
    engine::Screen::SetSize(1920, 1200);
    engine::QualitySettings::SetQualityLevel(engine::QualitySettings::High);
}

void StartUpFixture::TearDown() {
    // These are static and would carry this test's controller, loader and pages into the next one.
    EntryPointBase::NavigationController.reset();
    EntryPointBase::ResourcesLoader.reset();
    NavigationControllerBase::Pages.clear();
    NavigationControllerBase::CurrentPageIndex = 0;
    engine::TypeRegistry::Global().Clear();
}

// Needs root to be set already, as the pages are created under it. BuildRoot sees to that.
void StartUpFixture::BuildScene(Setup setup, EntryPointBase& app) {
    templates = &engine::SceneObject::Create("Templates");
    // Switched off while still empty, so the components added below do not wake in the template.
    templates->SetActive(false);
    engine::SceneObject& splash = engine::SceneObject::Create("Splash", templates);
    splash.AddComponent<widgets::Panel>();
    if (setup.SplashTemplateHasPage)
        splash.AddComponent<SplashScreenPage>();
    engine::SceneObject& loading = engine::SceneObject::Create("Loading", templates);
    // Unlike Splash, this object is switched off in its own right and not just through its parent.
    loading.SetActive(false);
    loading.AddComponent<LoadingPageSplashScreen>();

    app.NewsNotify = false;
    for (const char* name : {"Start", "Second", "Third"}) {
        engine::SceneObject& object = engine::SceneObject::Create(name, root);
        auto& page = object.AddComponent<RecordingPage>();
        page.Log = &journal;
        page.WaitTimeLoadScreen = setup.WaitTimeLoadScreen;
    }
    // Has to follow the loop, since Page looks the object up by name under root.
    app.SetStartPage(Page("Start").GetSceneObject());
    app.ShowSplashScreen = setup.Splash;
    app.SplashScreenTemplate = engine::Ref<engine::SceneObject>(&splash);
    if (setup.LoadingPage)
        app.LoadingSplashScreenTemplate = engine::Ref<engine::SceneObject>(&loading);
}

ApplicationBase& StartUpFixture::Build(Setup setup) {
    // BuildRoot keeps the root inactive while BuildScene fills it in, so Awake first runs with the
    // pages, templates and start page in place.
    return BuildRoot<ApplicationBase>(setup);
}

ApplicationBase& StartUpFixture::Launch(Setup setup) {
    ApplicationBase& app = Build(setup);
    Frames(1);
    return app;
}

// Destroys at once so that another Build can follow in the same test. The journal is emptied last,
// which also drops lines written during the destruction. Page must not be called again until a new
// Build has set root.
void StartUpFixture::Restart() {
    engine::DestroyImmediate(root);
    engine::DestroyImmediate(templates);
    EntryPointBase::NavigationController.reset();
    NavigationControllerBase::Pages.clear();
    journal.Take();
}

RecordingPage& StartUpFixture::Page(const std::string& name) const {
    // Nothing is checked here: the app must be built and the name must be one of its recording
    // pages.
    return *root->Find(name)->GetComponent<RecordingPage>();
}

TestPopUp& StartUpFixture::OpenPopUp(const std::string& pageName, const std::string& popupName) {
    RecordingPage& page = Page(pageName);
    auto& popup = engine::SceneObject::Create(popupName, &page.GetSceneObject()).AddComponent<TestPopUp>();
    popup.Log = &journal;
    // Added to the page's list by hand, so the page counts the popup as open without the app
    // having opened it.
    page.PopUps.emplace_back(&popup);
    return popup;
}

NavigationController& StartUpFixture::Controller() const {
    // Valid only once the app has made its controller, one frame after Build. A controller of
    // another type makes the cast throw.
    return dynamic_cast<NavigationController&>(*EntryPointBase::NavigationController);
}

void StartUpFixture::Frames(int count) {
    engine.RunFrames(count);
}

void StartUpFixture::RunSeconds(double seconds) {
    // At 60 frames a second, adding 0.5 rounds to the nearest frame: 1.01 s is 60.6 frames and
    // runs 61.
    Frames(static_cast<int>(seconds * 60 + 0.5));
}

void StartUpFixture::SettleNavigation() {
    // The limit keeps a navigation that never finishes from hanging the test. Reaching it raises
    // no failure, so the test's own checks have to notice.
    for (int frame = 0; frame < 600 && Controller().IsNavigationRan; ++frame)
        Frames(1);
}

} // namespace BrightloomLib::testing
