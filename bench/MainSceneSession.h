#pragma once

#include "app/HostEventRouter.h"
#include "app/HostWindow.h"
#include "app/SceneOpener.h"
#include "bench/PackedGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Boxed.h"
#include "engine/input/InputScript.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowRenderDevice.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/DataPaths.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationController.h"
#include "framework/Pages/PageBase.h"
#include "game/Scripts/Application.h"
#include "widgets/core/Widget.h"
#include "widgets/input/UIEventSystem.h"
#include "widgets/render/WidgetRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace bench {

// The game's main scene from the built pack, run in this process as the host runs it: one frame every 1/60 s of
// the wall clock (the workers run meanwhile), the real pointer dispatcher, options and drawings in `data`. With
// `window` an SDL window of that size is opened (SDL picks the display from DISPLAY) and every frame is drawn
// into it and presented, its events handled as the host does; otherwise frames are drawn into memory.
class MainSceneSession {
public:
    static constexpr double FrameSeconds = 1.0 / 60;

    MainSceneSession(int width, int height, bool window, const std::filesystem::path& data) {
        engine::DataPaths::SetPersistentDataPath(data);
        BrightloomLib::EntryPointBase::SkipSplashScreen = true;
        PrepareGame(_parts.Store);
        if (window) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
            if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
                throw std::runtime_error(std::string("no video: ") + SDL_GetError());
            _video = true;
            _window = std::make_unique<gridgami::app::HostWindow>(width, height, false);
            _device = std::make_unique<engine::WindowRenderDevice>(_window->Get());
        } else {
            _device = std::make_unique<engine::HeadlessRenderDevice>(width, height);
        }
        engine::Screen::SetSize(width, height);
        _run = std::make_unique<Run>(*_device, _window.get());
        const std::string error =
            gridgami::app::SceneOpener::OpenResource(gridgami::app::SceneOpener::MainScene, _run->Engine.LiveScene());
        if (!error.empty())
            throw std::runtime_error(error);
    }

    ~MainSceneSession() {
        _run.reset();
        _device.reset();
        _window.reset();
        if (_video)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        BrightloomLib::EntryPointBase::SkipSplashScreen = false;
        engine::DataPaths::SetPersistentDataPath({});
        engine::TypeRegistry::Global().Clear();
    }

    MainSceneSession(const MainSceneSession&) = delete;
    MainSceneSession& operator=(const MainSceneSession&) = delete;

    // Opens the page at `path` (e.g. "Root/DrawingPage") with `arg` once the game has started, as --page does, and
    // runs frames until it is the active page and its entry has ended.
    void OpenPage(std::string_view path, const engine::Boxed& arg) {
        BrightloomLib::PageBase* page = Component<BrightloomLib::PageBase>(path);
        BrightloomLib::EntryPointBase* root = BrightloomLib::EntryPointBase::Current.Get();
        if (!root)
            throw std::runtime_error("the main scene has no root");
        root->AppStarted = [previous = std::move(root->AppStarted), link = engine::Ref<BrightloomLib::PageBase>(page),
                            arg, opened = false]() mutable {
            if (previous)
                previous();
            BrightloomLib::NavigationControllerBase* navigation =
                BrightloomLib::EntryPointBase::NavigationController.get();
            if (opened || !link || !navigation)
                return;
            opened = true;
            navigation->NavitageTo(link->GetLink(), arg);
        };
        if (!FramesUntil([&] { return Settled(page); }, 600))
            throw std::runtime_error("the page " + std::string(path) + " did not open");
    }

    // Whether `page` is the active page with no transition running.
    static bool Settled(const BrightloomLib::PageBase* page) {
        auto* navigation = dynamic_cast<BrightloomLib::NavigationController*>(
            BrightloomLib::EntryPointBase::NavigationController.get());
        return navigation && navigation->ActivPage() == page && !navigation->IsNavigationRan;
    }

    // One frame: events, step, draw, present. Waits first for the frame's turn on the 60 Hz clock, so the frame
    // starts when the host's would; returns the wall seconds the frame itself took.
    double Frame() {
        const auto now = std::chrono::steady_clock::now();
        if (_nextFrame > now)
            std::this_thread::sleep_until(_nextFrame);
        const auto start = std::chrono::steady_clock::now();
        _nextFrame = std::max(_nextFrame, start) + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                       std::chrono::duration<double>(FrameSeconds));
        if (_window)
            _run->Events.PollAll();
        _run->Engine.Step(FrameSeconds);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // One step of the game at once, for a benchmark that times the frame alone; Frame() is the paced one.
    void Step() { _run->Engine.Step(FrameSeconds); }

    engine::Renderer& Renderer() { return _run->Renderer; }

    // Runs frames until `done` holds, at most `limit`; whether it held.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // A finger down on a screen point, then up a frame later (two frames).
    void Tap(engine::Vector2 screen) {
        _run->Input.TouchDown(0, screen);
        Frame();
        _run->Input.TouchUp(0);
        Frame();
    }

    engine::Vector2 ScreenOf(const engine::SceneObject& object) const {
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(object.GetTransform().Position());
        return {screen.x, screen.y};
    }

    void TapObject(const engine::SceneObject& object) { Tap(ScreenOf(object)); }

    // Whether any part of the widget lies on the screen.
    static bool OnScreen(const widgets::Widget& widget) {
        const engine::Camera* camera = engine::Camera::Main();
        for (const engine::Vector3& corner : widget.WorldCorners()) {
            const engine::Vector3 screen = camera->WorldToScreenPoint(corner);
            if (screen.x >= 0 && screen.x <= static_cast<float>(engine::Screen::Width()) && screen.y >= 0 &&
                screen.y <= static_cast<float>(engine::Screen::Height()))
                return true;
        }
        return false;
    }

    engine::SceneObject& Object(std::string_view path) const {
        engine::SceneObject* object = _run->Engine.LiveScene().Find(path);
        if (!object)
            throw std::runtime_error("no object " + std::string(path));
        return *object;
    }

    template <class T>
    T* Component(std::string_view path) const {
        T* component = Object(path).GetComponent<T>();
        if (!component)
            throw std::runtime_error(std::string(path) + " has no such component");
        return component;
    }

    engine::InputScript& Input() { return _run->Input; }

private:
    // What the host makes per run, in its order, so they go in the reverse: the services the root made let go
    // after the scene and before the sound system.
    struct Services {
        ~Services() { gridgami::Application::ReleaseServices(); }
    };
    struct Run {
        Run(engine::RenderDevice& device, gridgami::app::HostWindow* window)
            : Renderer(Engine, device), Widgets(Engine, Renderer), Pointers(Engine), Events(Renderer, window) {}
        engine::AudioSystem Audio{engine::AudioSystem::Output::Null};
        Services AppServices;
        engine::Engine Engine;
        engine::Renderer Renderer;
        widgets::WidgetRenderer Widgets;
        widgets::UIEventSystem Pointers;
        gridgami::app::HostEventRouter Events;
        engine::InputScript Input;
    };
    struct Outliving {
        engine::ResourceStore Store;
    };

    Outliving _parts;
    bool _video = false;
    std::unique_ptr<gridgami::app::HostWindow> _window;
    std::unique_ptr<engine::RenderDevice> _device;
    std::unique_ptr<Run> _run;
    std::chrono::steady_clock::time_point _nextFrame = std::chrono::steady_clock::now();
};

// Where a bench keeps its drawings: a folder on disk (the working directory's file system, not a tmpfs), emptied
// before and removed after.
struct BenchFolder {
    explicit BenchFolder(const std::string& name) : Path(std::filesystem::current_path() / name) {
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~BenchFolder() { std::filesystem::remove_all(Path); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    std::filesystem::path Path;
};

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace bench
