#include "app/DesktopHost.h"

#include "app/AppTypes.h"
#include "app/ExerciseHost.h"
#include "app/FrameCapture.h"
#include "app/FramePacer.h"
#include "app/HostEventRouter.h"
#include "app/HostWindow.h"
#include "app/LinkSettings.h"
#include "app/ParentConfig.h"
#include "app/ResourcePackLocator.h"
#include "app/SceneOpener.h"
#include "app/SessionScriptParser.h"
#include "app/SessionScriptRunner.h"
#include "app/ShutdownSignals.h"
#include "app/StartPageOpener.h"
#include "engine/application/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowRenderDevice.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/DataPaths.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Localizer/AppLocalizer.h"
#include "framework/Localizer/LocalizationManager.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/Pages/PageBase.h"
#include "game/Scripts/Application.h"
#include "widgets/input/UIEventSystem.h"
#include "widgets/render/WidgetRenderer.h"

#include <SDL.h>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace gridgami::app {
namespace {

constexpr int ExitFailed = 1;
constexpr int ExitBadInput = 2;
// The run ended (the window closed, ...) before its exercise was complete, which a launcher tells from done.
constexpr int ExitExerciseUnfinished = 3;
// How long a minimised window sleeps between looks at its events.
constexpr int MinimisedWaitMilliseconds = 250;

// The services the game's root makes (options store, sound player, ...) are process-wide slots. Made between the
// sound system and the engine, this lets go of them after the scene is gone (so no OnDestroy finds them missing)
// and before the sound system: the options store is on disk by the time the run returns.
struct AppServices {
    AppServices() = default;
    ~AppServices() { Application::ReleaseServices(); }
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;
};

// --data-dir holds for one run, so a later run in the same process (tests) starts from the default again.
struct DataFolderOverride {
    explicit DataFolderOverride(const std::string& folder) : Set(!folder.empty()) {
        if (Set)
            engine::DataPaths::SetPersistentDataPath(folder);
    }
    ~DataFolderOverride() {
        if (Set)
            engine::DataPaths::SetPersistentDataPath({});
    }
    DataFolderOverride(const DataFolderOverride&) = delete;
    DataFolderOverride& operator=(const DataFolderOverride&) = delete;
    bool Set;
};

// --page holds for one run: the splash screen is skipped while the scene loads, and a later run starts as usual.
struct SplashSkip {
    explicit SplashSkip(bool skip) { BrightloomLib::EntryPointBase::SkipSplashScreen = skip; }
    ~SplashSkip() { BrightloomLib::EntryPointBase::SkipSplashScreen = false; }
    SplashSkip(const SplashSkip&) = delete;
    SplashSkip& operator=(const SplashSkip&) = delete;
};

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

// SDL falls back to drivers that show nothing when there is no display; a window there would be invisible.
bool HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// Runs one frame. What still escapes it got past every boundary the engine keeps around game code; losing the
// frame is better than losing the game (and what it has not saved), so it is logged and the loop goes on.
void StepCatching(engine::Engine& engine, double seconds, int frame) {
    const auto report = [&](const std::string& what) {
        engine::Log::Error("Frame " + std::to_string(frame) + " (game time " +
                           std::to_string(engine.GetClock().TimeSinceStart()) + " s) ended early: " + what +
                           " escaped it; the game goes on");
    };
    try {
        engine.Step(seconds);
    } catch (const std::exception& error) {
        report(std::string("an exception (") + error.what() + ")");
    } catch (...) {
        report("an exception of unknown type");
    }
}

// The parts of a run that live as long as the SDL video system.
int RunWithVideo(const CommandLine& options, std::optional<SessionScript> script, ShutdownSignals& signals) {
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
    // runs keep to the virtual clock, which a sound device would not. The device opens while the first frames
    // draw: without one, SDL can take a tenth of a second to give up.
    engine::AudioSystem audio(options.Headless ? engine::AudioSystem::Output::Null
                                               : engine::AudioSystem::Output::Device,
                              engine::AudioSystem::Opening::InBackground);
    AppServices services;
    // Before the scene, which it prepares as it loads, and after it, which holds its manager.
    std::optional<ExerciseHost> exercise;
    if (options.Exercise)
        exercise.emplace(*options.Exercise);
    engine::Engine engine;
    engine::Renderer renderer(engine, *device);
    widgets::WidgetRenderer widgetRenderer(engine, renderer);
    widgets::UIEventSystem pointers(engine);
    HostEventRouter events(renderer, window.get());
    if (options.Mute)
        audio.SetMasterVolume(0.0f);

    BrightloomLib::AppLocalizer::FixLanguage(
        options.Language.empty() ? std::nullopt : BrightloomLib::LocalizationManager::LanguageOfCode(options.Language));
    // A scene file given is the user's input (exit 2); the main scene comes with the pack, so its failure is the
    // installation's (exit 1). A script names the scene it plays on, unless a page of the game is to be opened.
    const SplashSkip splashSkip(!options.Page.empty());
    if (!options.ScenePath.empty()) {
        if (!SceneOpener::Open(options.ScenePath, engine.LiveScene()).empty())
            return ExitBadInput;
    } else if ((options.ScriptPath.empty() || !options.Page.empty() || options.Exercise) &&
               !SceneOpener::OpenResource(SceneOpener::MainScene, engine.LiveScene()).empty()) {
        return ExitFailed;
    }
    if (!options.Page.empty()) {
        std::string error;
        BrightloomLib::PageBase* page = StartPageOpener::Find("--page " + options.Page, options.Page, error);
        if (!page) {
            engine::Log::Error(error);
            return ExitBadInput;
        }
        StartPageOpener::OpenOnceStarted(*page, options.PageArg);
    }
    if (exercise) {
        // The main scene comes with the pack: one without the exercise's page is the installation's fault.
        if (std::string error = exercise->Begin(); !error.empty()) {
            engine::Log::Error(error);
            return ExitFailed;
        }
    }
    std::optional<SessionScriptRunner> runner;
    if (script)
        runner.emplace(std::move(*script), engine, renderer, pointers, events);

    FramePacer pacer(60.0, HostEventRouter::WaitForEvent);
    int frames = 0;
    while (true) {
        if (signals.Received()) {
            signals.Acknowledge();
            break;
        }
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
        audio.Update();
        // On the virtual clock, work handed to the workers in one frame is done by the next, as a fast machine
        // would have it, so scripted runs see saves and decodes land in the same frame every time.
        if (options.Headless)
            engine::WorkerPool::Shared().WaitIdle();
        StepCatching(engine, options.Headless ? pacer.FrameSeconds() : pacer.BeginFrame(), frames);
        ++frames;
        if (exercise)
            exercise->AfterFrame(engine.QuitRequested());
        if (options.Headless)
            continue;
        // A frame that drew nothing while nothing moves or is due soon is the last of its kind until input or a
        // deadline comes: the loop waits for either instead of drawing unchanged frames.
        const double idle = renderer.LastFrameDrewNothing() ? engine.IdleSeconds() : 0.0;
        if (idle > pacer.FrameSeconds())
            pacer.WaitIdle(idle);
        else
            pacer.WaitForNextFrame();
    }

    int exitCode = 0;
    if (runner) {
        runner->RunEnded(signals.Received()
                             ? std::string("the game was stopped by ") + ShutdownSignals::Name(signals.Received())
                         : events.CloseRequested() ? std::string("the window was closed")
                                                   : std::string("the game quit"));
        if (!runner->Failure().empty()) {
            engine::Log::Error(runner->Failure());
            exitCode = ExitFailed;
        }
    }
    if (exercise && !exercise->Completed() && exitCode == 0)
        exitCode = ExitExerciseUnfinished;
    if (!options.ScreenshotPath.empty()) {
        if (std::string error = FrameCapture::WritePng(renderer, options.ScreenshotPath); !error.empty()) {
            engine::Log::Error(error);
            exitCode = ExitFailed;
        }
    }
    return exitCode;
}

// Everything RunDesktop does but the signal handling, which covers it whole.
int RunGuarded(const CommandLine& given, ShutdownSignals& signals) {
    const DataFolderOverride dataFolder(given.DataDir);
    // Read once for the run: its warnings come once, and the links and the start-up keys agree.
    const ParentConfig config = ParentConfig::Read(ParentConfig::DefaultPath());
    CommandLine options = given;
    ApplyParentConfig(options, config);
    const LinkSettings links(config, options.LogPlatformCalls);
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
    // Two games on one folder would each overwrite what the other counted and saved.
    const std::string dataPath = engine::DataPaths::PersistentDataPath();
    const engine::DataFolderLock lock(dataPath);
    if (lock.GetState() == engine::DataFolderLock::State::Busy) {
        engine::Log::Error("Another gridgami is running on the data folder " + dataPath +
                           "; close it first, or give this one its own --data-dir");
        return ExitFailed;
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
    if (!options.Headless && !HasDisplay()) {
        engine::Log::Error("No display to open a window on; set DISPLAY or run with --headless.");
        return ExitFailed;
    }
    // The first thread of the run, after the video system's set-up (see StartWatching).
    signals.StartWatching();
    return RunWithVideo(options, std::move(script), signals);
}

} // namespace

int RunDesktop(const CommandLine& options) {
    ShutdownSignals signals;
    const int exitCode = RunGuarded(options, signals);
    return signals.Received() ? ShutdownSignals::ExitCode(signals.Received()) : exitCode;
}

} // namespace gridgami::app
