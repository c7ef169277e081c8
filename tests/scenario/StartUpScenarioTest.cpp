#include "app/AppTypes.h"
#include "app/SceneOpener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/DataPaths.h"
#include "framework/Pages/NavigationController.h"
#include "framework/Popup/TextPopUpBase.h"
#include "framework/SplashScreen/SplashScreenPage.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/OptionsProvider.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "widgets/core/Panel.h"
#include "widgets/render/WidgetRenderer.h"

#include <gtest/gtest.h>

namespace gridgami {
namespace {

constexpr int Width = 1280;
constexpr int Height = 800;

// The game as the desktop host runs it headless: the real pack, the real main scene, 60 frames a second.
class StartUpScenario : public ::testing::Test {
protected:
    StartUpScenario() : device(Width, Height), renderer(engine, device), widgetRenderer(engine, renderer) {
        engine::DataPaths::SetPersistentDataPath(data.Path());
        engine::Screen::SetSize(Width, Height);
    }

    void SetUp() override {
        engine::TypeRegistry::Global().Clear();
        app::RegisterAppTypes(engine::TypeRegistry::Global());
        app::RegisterAppAssetLoaders();
        ASSERT_TRUE(store.Mount(GRIDGAMI_RESOURCE_PACK));
        ASSERT_EQ(app::SceneOpener::OpenResource(app::SceneOpener::MainScene, engine.LiveScene()), "");
        root = dynamic_cast<Application*>(BrightloomLib::EntryPointBase::Current.Get());
        ASSERT_NE(root, nullptr);
        root->AppStarted = [this] {
            ++starts;
            alphaAtStart = SplashAlpha();
        };
    }

    void TearDown() override {
        BrightloomLib::EntryPointBase::NavigationController.reset();
        BrightloomLib::EntryPointBase::ResourcesLoader.reset();
        Application::AppMediaPlayer.reset();
        Application::AppOptions.reset();
        BrightloomLib::EntryPointBase::Options.reset();
        engine::TypeRegistry::Global().Clear();
    }

    // Runs frames of 1/60 s up to `seconds` since start.
    void RunUntil(double seconds) {
        while (frames < seconds * 60) {
            engine.Step(1.0 / 60);
            ++frames;
        }
    }

    // -1 once the splash screen is gone.
    float SplashAlpha() const {
        const BrightloomLib::SplashScreenPageBase* splash = root->SplashScreen.Get();
        return splash ? splash->GetSceneObject().GetComponent<widgets::Panel>()->Alpha : -1;
    }

    BrightloomLib::NavigationControl* ActivePage() const {
        return BrightloomLib::EntryPointBase::NavigationController->ActivPage();
    }

    engine::test::TemporaryFolder data;
    engine::AudioSystem audio{engine::AudioSystem::Output::Null};
    engine::ResourceStore store;
    engine::Engine engine;
    engine::HeadlessRenderDevice device;
    engine::Renderer renderer;
    widgets::WidgetRenderer widgetRenderer;
    Application* root = nullptr;
    int frames = 0;
    int starts = 0;
    float alphaAtStart = -1;
};

TEST_F(StartUpScenario, TheSplashCoversTheStartPageThenFadesAtThreeAndAHalfSecondsAndTheAppStartsOnce) {
    RunUntil(1);
    EXPECT_EQ(SplashAlpha(), 1.0f);
    ASSERT_NE(ActivePage(), nullptr);
    EXPECT_EQ(ActivePage()->GetSceneObject().Name(), "MainMenuPage");
    EXPECT_TRUE(ActivePage()->GetSceneObject().ActiveInHierarchy());
    const engine::Image underSplash = renderer.CaptureScreen();

    RunUntil(3.45);
    EXPECT_EQ(starts, 0);
    RunUntil(3.6);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(alphaAtStart, 1.0f);
    EXPECT_GT(SplashAlpha(), 0.0f);
    RunUntil(4.0);
    EXPECT_EQ(SplashAlpha(), -1.0f);
    EXPECT_TRUE(ActivePage()->IsActiv);

    RunUntil(8);
    EXPECT_EQ(starts, 1);
    // Without the splash screen the menu itself shows: its background is other art.
    const engine::Image menu = renderer.CaptureScreen();
    int differing = 0;
    for (int y = 0; y < menu.Height(); y += 4)
        for (int x = 0; x < menu.Width(); x += 4)
            differing += underSplash.GetPixel(x, y) != menu.GetPixel(x, y);
    EXPECT_GT(differing, 100);
    EXPECT_EQ(Application::AppOptions->LaunchCount(), 1);
}

// The first frames build the start page alone; what no page has shown yet is not made, and all of it builds
// without a fault when asked.
TEST_F(StartUpScenario, PagesNotShownYetAreNotMadeAndAllOfThemBuildCleanly) {
    RunUntil(1);
    engine::SceneObject& top = root->GetSceneObject();
    EXPECT_FALSE(top.Find("MainMenuPage")->HasDeferredChildren());
    for (const char* unseen : {"MenuModePage", "DrawingPage", "GalleryPage", "Templates/TextPopUp"})
        EXPECT_TRUE(top.Find(unseen)->HasDeferredChildren()) << unseen;

    engine::LogCapture log;
    top.BuildAllDeferredChildren();
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{});
    for (const char* built : {"DrawingPage/DrawingBoard", "GalleryPage/Content/Preview", "Templates/TextPopUp/Layout"})
        EXPECT_NE(top.Find(built), nullptr) << built;
}

TEST_F(StartUpScenario, TheBackKeyAtTheStartPageQuits) {
    RunUntil(4);
    engine::InputScript().KeyDown(engine::Key::Escape);
    RunUntil(4.1);
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(StartUpScenario, TheBackKeyAtTheStartPageClosesATextPopUpFirstThenQuits) {
    RunUntil(4);
    BrightloomLib::TextPopUpBase* popup = ActivePage()->CreatePopUp();
    ASSERT_NE(popup, nullptr);
    const engine::Ref<BrightloomLib::TextPopUpBase> ref(popup);
    RunUntil(4.7);
    engine::InputScript escape;
    escape.KeyDown(engine::Key::Escape);
    RunUntil(4.75);
    escape.KeyUp(engine::Key::Escape);
    RunUntil(5.5);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(engine.QuitRequested());
    EXPECT_EQ(ActivePage()->GetSceneObject().Name(), "MainMenuPage");
    escape.KeyDown(engine::Key::Escape);
    RunUntil(5.6);
    EXPECT_TRUE(engine.QuitRequested());
}

} // namespace
} // namespace gridgami
