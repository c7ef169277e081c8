#include "tests/scenario/MenuSceneHarness.h"

#include "app/AppTypes.h"
#include "app/SceneOpener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputScript.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/storage/DataPaths.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "game/Scripts/Application.h"
#include "tests/engine/audio/RecordingAudioBackend.h"
#include "widgets/input/UIEventSystem.h"
#include "widgets/render/WidgetRenderer.h"

#include <cmath>
#include <stdexcept>

namespace gridgami::test {

// In the order the host makes them, so they go in the reverse: the services the root made let go after the scene
// and before the sound system.
struct MenuSceneHarness::Session {
    struct Services {
        ~Services() { Application::ReleaseServices(); }
    };
    explicit Session(std::vector<std::string>& calls)
        : Audio(std::make_unique<engine::testing::RecordingAudioBackend>(calls)) {}
    engine::ResourceStore Store;
    engine::AudioSystem Audio;
    Services AppServices;
    engine::Engine Engine;
    engine::HeadlessRenderDevice Device{1280, 800};
    engine::Renderer Renderer{Engine, Device};
    widgets::WidgetRenderer Widgets{Engine, Renderer};
    widgets::UIEventSystem Pointers{Engine};
    engine::InputScript Input;
};

MenuSceneHarness::MenuSceneHarness() = default;
MenuSceneHarness::~MenuSceneHarness() = default;

void MenuSceneHarness::SetUp() {
    engine::TypeRegistry::Global().Clear();
    app::RegisterAppTypes(engine::TypeRegistry::Global());
    app::RegisterAppAssetLoaders();
    engine::DataPaths::SetPersistentDataPath(folder / "data");
    BrightloomLib::EntryPointBase::SkipSplashScreen = true;
}

void MenuSceneHarness::TearDown() {
    _session.reset();
    BrightloomLib::EntryPointBase::SkipSplashScreen = false;
    BrightloomLib::EntryPointBase::NavigationController.reset();
    BrightloomLib::NavigationControllerBase::Pages.clear();
    BrightloomLib::NavigationControllerBase::CurrentPageIndex = 0;
    engine::DataPaths::SetPersistentDataPath({});
    engine::TypeRegistry::Global().Clear();
}

void MenuSceneHarness::Open() {
    _session = std::make_unique<Session>(audioCalls);
    ASSERT_TRUE(_session->Store.Mount(GRIDGAMI_RESOURCE_PACK));
    ASSERT_EQ(app::SceneOpener::OpenResource(app::SceneOpener::MainScene, _session->Engine.LiveScene()), "");
    Wait(2);
    ASSERT_TRUE(Active("Root/MainMenuPage"));
}

void MenuSceneHarness::Frames(int count) {
    for (int i = 0; i < count; ++i)
        _session->Engine.Step(1.0 / 60);
}

void MenuSceneHarness::Wait(double seconds) {
    Frames(static_cast<int>(std::lround(seconds * 60)));
}

void MenuSceneHarness::Tap(engine::Vector2 screen) {
    Input().TouchDown(0, screen);
    Frames(1);
    Input().TouchUp(0);
    Frames(1);
}

void MenuSceneHarness::TapObject(std::string_view path) {
    Tap(ScreenOf(path));
}

engine::InputScript& MenuSceneHarness::Input() const {
    return _session->Input;
}

engine::Vector2 MenuSceneHarness::ScreenOf(std::string_view path) const {
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(Object(path).GetTransform().Position());
    return {screen.x, screen.y};
}

engine::SceneObject& MenuSceneHarness::Object(std::string_view path) const {
    engine::SceneObject* object = _session->Engine.LiveScene().Find(path);
    if (!object)
        throw std::runtime_error("no object " + std::string(path));
    return *object;
}

bool MenuSceneHarness::Active(std::string_view path) const {
    const engine::SceneObject* object = _session->Engine.LiveScene().Find(path);
    return object && object->ActiveInHierarchy();
}

int MenuSceneHarness::Plays(std::string_view clip) const {
    const std::string wanted = "Play " + std::string(clip) + " ";
    int plays = 0;
    for (const std::string& call : audioCalls)
        plays += call.starts_with(wanted) ? 1 : 0;
    return plays;
}

} // namespace gridgami::test
