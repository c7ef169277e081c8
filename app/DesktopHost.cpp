#include "app/DesktopHost.h"

#include "app/AppTypes.h"
#include "app/FrameCapture.h"
#include "app/FramePacer.h"
#include "app/HostEventRouter.h"
#include "app/HostWindow.h"
#include "app/ResourcePackLocator.h"
#include "app/SceneOpener.h"
#include "app/SessionScriptParser.h"
#include "app/SessionScriptRunner.h"
#include "engine/application/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowRenderDevice.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "widgets/input/UIEventSystem.h"
#include "widgets/render/WidgetRenderer.h"

#include <SDL.h>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace gridgami::app {
namespace {

constexpr int ExitFailed = 1;
constexpr int ExitBadInput = 2;
// How long a minimised window sleeps between looks at its events.
constexpr int MinimisedWaitMilliseconds = 250;

struct SdlVideo {
    SdlVideo() : Ok(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    ~SdlVideo() {
        if (Ok)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool Ok;
};

// Headless runs draw into memory at the requested size; windowed ones into the window.
std::unique_ptr<engine::RenderDevice> MakeDevice(const CommandLine& options, HostWindow* window) {
    if (!window)
        return std::make_unique<engine::HeadlessRenderDevice>(options.Width, options.Height);
    return std::make_unique<engine::WindowRenderDevice>(window->Get());
}

// The parts of a run that live as long as the SDL video system.
int RunWithVideo(const CommandLine& options, std::optional<SessionScript> script) {
    std::unique_ptr<HostWindow> window;
    std::unique_ptr<engine::RenderDevice> device;
    try {
        if (!options.Headless)
            window = std::make_unique<HostWindow>(options.Width, options.Height, options.Fullscreen);
        device = MakeDevice(options, window.get());
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
        return ExitFailed;
    }

    // Declared before the engine so that sources still find it while the engine shuts the scene down. Headless
    // runs keep to the virtual clock, which a sound device would not.
    engine::AudioSystem audio(options.Headless ? engine::AudioSystem::Output::Null
                                               : engine::AudioSystem::Output::Device);
    engine::Engine engine;
    engine::Renderer renderer(engine, *device);
    widgets::WidgetRenderer widgetRenderer(engine, renderer);
    widgets::UIEventSystem pointers(engine);
    HostEventRouter events(renderer, window.get());

    if (!options.ScenePath.empty() && !SceneOpener::Open(options.ScenePath, engine.LiveScene()).empty())
        return ExitBadInput;
    std::optional<SessionScriptRunner> runner;
    if (script)
        runner.emplace(std::move(*script), engine, renderer, pointers, events);

    FramePacer pacer;
    int frames = 0;
    while (true) {
        events.PollAll();
        if (events.CloseRequested() || engine.QuitRequested())
            break;
        if (events.Minimised()) {
            events.WaitAndPollAll(MinimisedWaitMilliseconds);
            pacer.Restart();
            continue;
        }
        if (runner ? !runner->BeforeFrame() : options.Frames && frames >= *options.Frames)
            break;
        // Read every frame: the game sets its rate from a component, after the loop has begun.
        pacer.SetTargetFrameRate(engine::Application::TargetFrameRate());
        engine.Step(options.Headless ? pacer.FrameSeconds() : pacer.BeginFrame());
        ++frames;
        if (!options.Headless)
            pacer.WaitForNextFrame();
    }

    int exitCode = 0;
    if (runner) {
        runner->RunEnded(events.CloseRequested() ? "the window was closed" : "the game quit");
        if (!runner->Failure().empty()) {
            engine::Log::Error(runner->Failure());
            exitCode = ExitFailed;
        }
    }
    if (!options.ScreenshotPath.empty()) {
        if (std::string error = FrameCapture::WritePng(renderer, options.ScreenshotPath); !error.empty()) {
            engine::Log::Error(error);
            exitCode = ExitFailed;
        }
    }
    return exitCode;
}

} // namespace

int RunDesktop(const CommandLine& options) {
    // Read before any window opens, so a bad script fails at once and nothing of it runs.
    std::optional<SessionScript> script;
    if (!options.ScriptPath.empty()) {
        engine::Result<SessionScript> loaded = SessionScriptParser::Load(options.ScriptPath);
        if (!loaded) {
            engine::Log::Error(loaded.Error());
            return ExitBadInput;
        }
        script = std::move(loaded).Value();
    }
    RegisterAppTypes(engine::TypeRegistry::Global());
    RegisterAppAssetLoaders();
    std::string missing;
    const std::optional<std::filesystem::path> pack =
        ResourcePackLocator::Find(options.ResourcesPath, ResourcePackLocator::ExecutableFolder(), missing);
    if (!pack) {
        engine::Log::Error(missing);
        return ExitFailed;
    }
    // Outlives the engine, so components never see their assets go before they do.
    engine::ResourceStore store;
    if (!store.Mount(*pack))
        return ExitFailed;

    if (options.Headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // The software path presents without an OpenGL round trip, which costs more than it saves without a GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Touches arrive as finger events only, so none is handled twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SdlVideo video;
    if (!video.Ok) {
        engine::Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
        return ExitFailed;
    }
    return RunWithVideo(options, std::move(script));
}

} // namespace gridgami::app
