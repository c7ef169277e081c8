/*
 * Brings the app up inside the test process. ProcessState registers the types and sets the shared
 * paths and flags before the store, sound, engine and renderers are built. A test then opens a
 * scene, which mounts the pack first and reports trouble as an assertion result, and steps frames.
 * Destruction runs backwards, so the process-wide state is reset after the engine and the services
 * are gone.
 */
#include "tests/scenario/InProcessHost.h"

#include "app/AppTypes.h"
#include "app/SceneOpener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/storage/DataPaths.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "game/Scripts/Application.h"

#include <utility>

namespace gridgami::test {
namespace {

// Keeps the caller's backend if there is one, so that Audio is not built on a null pointer.
std::unique_ptr<engine::AudioBackend> OrNull(std::unique_ptr<engine::AudioBackend> backend) {
    return backend ? std::move(backend) : std::make_unique<engine::NullAudioBackend>();
}

::testing::AssertionResult Mounted(engine::ResourceStore& store) {
    if (store.Mount(GRIDGAMI_RESOURCE_PACK))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "cannot mount " << GRIDGAMI_RESOURCE_PACK;
}

::testing::AssertionResult Opened(const std::string& error) {
    // An empty text counts as success; any other becomes the failure message.
    if (error.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error;
}

} // namespace

InProcessHost::ProcessState::ProcessState(const Settings& settings) {
    // Registration starts from an empty registry, whatever ran earlier in this process.
    engine::TypeRegistry::Global().Clear();
    app::RegisterAppTypes(engine::TypeRegistry::Global());
    app::RegisterAppAssetLoaders();
    engine::DataPaths::SetPersistentDataPath(settings.Data);
    engine::Screen::SetSize(settings.Width, settings.Height);
    BrightloomLib::EntryPointBase::SkipSplashScreen = settings.SkipSplashScreen;
}

// The page list outlives the controller the services held, and a next scene collects its pages into it anew.
InProcessHost::ProcessState::~ProcessState() {
    BrightloomLib::EntryPointBase::SkipSplashScreen = false;
    BrightloomLib::NavigationControllerBase::Pages.clear();
    BrightloomLib::NavigationControllerBase::CurrentPageIndex = 0;
    engine::DataPaths::SetPersistentDataPath({});
    engine::TypeRegistry::Global().Clear();
}

InProcessHost::AppServices::~AppServices() {
    Application::ReleaseServices();
}

// Members are built in the order of their declaration: State reads the settings whole before Audio
// moves the backend out of them, and Device needs only the width and height, which the move leaves
// alone.
InProcessHost::InProcessHost(Settings settings)
    : State(settings), Audio(OrNull(std::move(settings.Audio))), Device(settings.Width, settings.Height) {}

::testing::AssertionResult InProcessHost::OpenMainScene() {
    ::testing::AssertionResult mounted = Mounted(Store);
    if (!mounted)
        return mounted;
    return Opened(app::SceneOpener::OpenResource(app::SceneOpener::MainScene, Engine.LiveScene()));
}

::testing::AssertionResult InProcessHost::OpenScene(const std::filesystem::path& file) {
    ::testing::AssertionResult mounted = Mounted(Store);
    if (!mounted)
        return mounted;
    return Opened(app::SceneOpener::Open(file, Engine.LiveScene()));
}

// The step is fixed, not measured: Frames(90) is 1.5 s of game time however long it takes to run.
void InProcessHost::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Engine.Step(1.0 / 60);
}

} // namespace gridgami::test
