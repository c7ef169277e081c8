#include "tests/scenario/DrawingPageHarness.h"

#include "app/AppTypes.h"
#include "app/SceneOpener.h"
#include "engine/input/InputScript.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/storage/DataPaths.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/Pages/PageBase.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/ColorButtonSet.h"
#include "game/Scripts/Pages/Drawing/DrawingPage.h"
#include "game/Scripts/Pages/Drawing/DrawingPageController.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"
#include "game/Scripts/Pages/Drawing/MouseController.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace gridgami::test {

// In the order the host makes them, so they go in the reverse: the services the root made let go after the scene
// and before the sound system.
struct DrawingPageHarness::Session {
    struct Services {
        ~Services() { Application::ReleaseServices(); }
    };
    engine::ResourceStore Store;
    engine::AudioSystem Audio{engine::AudioSystem::Output::Null};
    Services AppServices;
    engine::Engine Engine;
    engine::HeadlessRenderDevice Device{Width, Height};
    engine::Renderer Renderer{Engine, Device};
    widgets::WidgetRenderer Widgets{Engine, Renderer};
    widgets::UIEventSystem Pointers{Engine};
    engine::InputScript Input;
};

DrawingPageHarness::DrawingPageHarness() = default;
DrawingPageHarness::~DrawingPageHarness() = default;

void DrawingPageHarness::SetUp() {
    engine::TypeRegistry::Global().Clear();
    app::RegisterAppTypes(engine::TypeRegistry::Global());
    app::RegisterAppAssetLoaders();
    // Each case of a table starts from no options and no drawings.
    std::filesystem::remove_all(data);
    engine::DataPaths::SetPersistentDataPath(data);
    BrightloomLib::EntryPointBase::SkipSplashScreen = true;
}

void DrawingPageHarness::TearDown() {
    _session.reset();
    BrightloomLib::EntryPointBase::SkipSplashScreen = false;
    engine::DataPaths::SetPersistentDataPath({});
    engine::TypeRegistry::Global().Clear();
}

void DrawingPageHarness::Open(const engine::Boxed& arg, BrightloomLib::TasksManagerBase* manager) {
    _session = std::make_unique<Session>();
    ASSERT_TRUE(_session->Store.Mount(GRIDGAMI_RESOURCE_PACK));
    ASSERT_EQ(app::SceneOpener::OpenResource(app::SceneOpener::MainScene, _session->Engine.LiveScene()), "");
    BrightloomLib::EntryPointBase* root = BrightloomLib::EntryPointBase::Current.Get();
    ASSERT_NE(root, nullptr);
    DrawingPage* page = &Page();
    if (manager)
        page->SetTasksManager(manager);
    root->AppStarted = [previous = std::move(root->AppStarted),
                        link = engine::Ref<BrightloomLib::PageBase>(static_cast<BrightloomLib::PageBase*>(page)), arg,
                        opened = false]() mutable {
        if (previous)
            previous();
        BrightloomLib::NavigationControllerBase* navigation = BrightloomLib::EntryPointBase::NavigationController.get();
        if (opened || !link || !navigation)
            return;
        opened = true;
        navigation->NavitageTo(link->GetLink(), arg);
    };
    // As long as the scripts give it: the start page loads, then the loading page's transition ends.
    Wait(3);
    ASSERT_TRUE(Active("Root/DrawingPage"));
}

void DrawingPageHarness::Reopen(const engine::Boxed& arg) {
    ASSERT_FALSE(Active("Root/DrawingPage"));
    BrightloomLib::NavigationControllerBase* navigation = BrightloomLib::EntryPointBase::NavigationController.get();
    ASSERT_NE(navigation, nullptr);
    navigation->NavitageTo(Page().GetLink(), arg);
    Wait(2);
    ASSERT_TRUE(Active("Root/DrawingPage"));
}

void DrawingPageHarness::Frames(int count) {
    for (int i = 0; i < count; ++i)
        _session->Engine.Step(1.0 / 60);
}

bool DrawingPageHarness::FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 600; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Frames(1);
    }
    return done();
}

double DrawingPageHarness::Now() const {
    return _session->Engine.GetClock().TimeSinceStart();
}

void DrawingPageHarness::Wait(double seconds) {
    Frames(static_cast<int>(std::lround(seconds * 60)));
}

void DrawingPageHarness::Tap(engine::Vector2 screen) {
    Input().TouchDown(0, screen);
    Frames(1);
    Input().TouchUp(0);
    Frames(1);
}

void DrawingPageHarness::TapObject(std::string_view path) {
    Tap(ScreenOf(Object(path)));
}

void DrawingPageHarness::Back() {
    Input().KeyDown(engine::Key::Escape);
    Frames(1);
    Input().KeyUp(engine::Key::Escape);
    Frames(1);
}

void DrawingPageHarness::PressKey(engine::Key key) {
    Input().KeyDown(key);
    Frames(1);
    Input().KeyUp(key);
    Frames(1);
}

engine::InputScript& DrawingPageHarness::Input() const {
    return _session->Input;
}

engine::Vector2 DrawingPageHarness::ScreenOf(const engine::SceneObject& object) const {
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(object.GetTransform().Position());
    return {screen.x, screen.y};
}

engine::Vector2 DrawingPageHarness::Cell(int h, int v) const {
    const engine::Transform& sheet = Sheet().GetTransform();
    const float x = (static_cast<float>(h) - DrawingSheet::CellCountH / 2.f + 0.5f) * DrawingSheet::CellSize;
    const float y = (static_cast<float>(v) - DrawingSheet::CellCountV / 2.f + 0.5f) * DrawingSheet::CellSize;
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(sheet.TransformPoint({x, y, 0}));
    return {screen.x, screen.y};
}

engine::SceneObject& DrawingPageHarness::Object(std::string_view path) const {
    engine::SceneObject* object = _session->Engine.LiveScene().Find(path);
    if (!object)
        throw std::runtime_error("no object " + std::string(path));
    return *object;
}

bool DrawingPageHarness::Active(std::string_view path) const {
    const engine::SceneObject* object = _session->Engine.LiveScene().Find(path);
    return object && object->ActiveInHierarchy();
}

namespace {

template <class T>
T& Component(engine::SceneObject& object) {
    T* component = object.GetComponent<T>();
    if (!component)
        throw std::runtime_error(object.Path() + " has no such component");
    return *component;
}

} // namespace

DrawingPage& DrawingPageHarness::Page() const {
    return Component<DrawingPage>(Object("Root/DrawingPage"));
}

DrawingPageController& DrawingPageHarness::Controller() const {
    return Component<DrawingPageController>(Object("Root/DrawingPage"));
}

DrawingSheet& DrawingPageHarness::Sheet() const {
    return Component<DrawingSheet>(Object("Root/DrawingPage/DrawingBoard/Board/MainBackground/Sheet"));
}

ColorButtonSet& DrawingPageHarness::Colors() const {
    return Component<ColorButtonSet>(Object("Root/DrawingPage"));
}

MouseController& DrawingPageHarness::Board() const {
    return Component<MouseController>(Object("Root/DrawingPage/DrawingBoard/Board"));
}

} // namespace gridgami::test
