#include "app/DesktopHost.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#include <SDL.h>
#include <memory>
#include <string>

namespace gridgami::app {
namespace {

constexpr double TargetFrameSeconds = 1.0 / 60.0;

struct SdlVideo {
    SdlVideo() : Ok(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    ~SdlVideo() {
        if (Ok)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    bool Ok;
};

using WindowPtr = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;
using RendererPtr = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;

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
    WindowPtr window(SDL_CreateWindow("gridgami", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                                      options.Height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
                     SDL_DestroyWindow);
    if (!window) {
        engine::Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return 1;
    }
    RendererPtr renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE), SDL_DestroyRenderer);
    if (!renderer) {
        engine::Log::Error(std::string("Cannot create the renderer: ") + SDL_GetError());
        return 1;
    }

    // Declared before the engine so that sources still find it while the engine shuts the scene down.
    engine::AudioSystem audio;
    engine::Engine engine;
    bool running = true;
    engine.PollInput.Add([&] {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                running = false;
    });
    engine.Render.Add([&] {
        SDL_SetRenderDrawColor(renderer.get(), 0xF8, 0xF8, 0xF4, 0xFF);
        SDL_RenderClear(renderer.get());
    });
    engine.Present.Add([&] { SDL_RenderPresent(renderer.get()); });

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    int frames = 0;
    while (running && !engine.QuitRequested() && (!options.Frames || frames < *options.Frames)) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / static_cast<double>(frequency);
        last = now;
        engine.Step(options.Headless ? TargetFrameSeconds : elapsed);
        ++frames;
        if (!options.Headless) {
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
            if (spent < TargetFrameSeconds)
                SDL_Delay(static_cast<Uint32>((TargetFrameSeconds - spent) * 1000.0));
        }
    }
    return 0;
}

} // namespace gridgami::app
