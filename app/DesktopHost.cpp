#include "app/DesktopHost.h"

#include "engine/application/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowRenderDevice.h"
#include "engine/runtime/Engine.h"

#include <SDL.h>
#include <exception>
#include <memory>
#include <string>

namespace gridgami::app {
namespace {

constexpr double HeadlessFrameSeconds = 1.0 / 60.0;

// Window events that change what the app is told about focus and pause; minimising counts as a pause.
void ReportWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        engine::Application::ReportFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        engine::Application::ReportFocus(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        engine::Application::ReportPause(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        engine::Application::ReportPause(false);
        break;
    default:
        break;
    }
}

struct SdlVideo {
    SdlVideo() : Ok(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    ~SdlVideo() {
        if (Ok)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    bool Ok;
};

using WindowPtr = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;

// Headless runs draw into memory at the requested size; windowed ones into the window.
std::unique_ptr<engine::RenderDevice> MakeDevice(const CommandLine& options, SDL_Window* window) {
    if (!window)
        return std::make_unique<engine::HeadlessRenderDevice>(options.Width, options.Height);
    return std::make_unique<engine::WindowRenderDevice>(window);
}

} // namespace

int RunDesktop(const CommandLine& options) {
    if (options.Headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // The software path presents without an OpenGL round trip, which costs more than it saves without a GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SdlVideo video;
    if (!video.Ok) {
        engine::Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
        return 1;
    }
    WindowPtr window(nullptr, SDL_DestroyWindow);
    if (!options.Headless) {
        window.reset(SDL_CreateWindow("gridgami", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                                      options.Height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!window) {
            engine::Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
            return 1;
        }
    }
    std::unique_ptr<engine::RenderDevice> device;
    try {
        device = MakeDevice(options, window.get());
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
        return 1;
    }
    engine::Screen::SetSize(device->Width(), device->Height());

    // Declared before the engine so that sources still find it while the engine shuts the scene down.
    engine::AudioSystem audio;
    engine::Engine engine;
    engine::Renderer renderer(engine, *device);
    bool running = true;
    engine.PollInput.Add([&] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                running = false;
                continue;
            }
            if (event.type == SDL_WINDOWEVENT)
                ReportWindowEvent(event.window);
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                engine::Screen::SetSize(device->Width(), device->Height());
            else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
                renderer.RequestFullRedraw();
            // Input sees window events too: losing focus releases every finger, button and key.
            engine::InputSystem::Current().HandleEvent(event);
        }
    });

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    int frames = 0;
    while (running && !engine.QuitRequested() && (!options.Frames || frames < *options.Frames)) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / static_cast<double>(frequency);
        last = now;
        engine.Step(options.Headless ? HeadlessFrameSeconds : elapsed);
        ++frames;
        // Read every frame: the game sets its rate from a component, after the loop has begun.
        const int targetFrameRate = engine::Application::TargetFrameRate();
        if (!options.Headless && targetFrameRate > 0) {
            const double frameSeconds = 1.0 / targetFrameRate;
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
            if (spent < frameSeconds)
                SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
        }
    }
    return 0;
}

} // namespace gridgami::app
