#include "engine/render/WindowRenderDevice.h"

#include "engine/core/Log.h"

#include <stdexcept>
#include <string>

namespace engine {

WindowRenderDevice::WindowRenderDevice(SDL_Window* window, bool accelerated) {
    SDL_Renderer* renderer = nullptr;
    if (accelerated) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer)
            Log::Warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
    }
    if (!renderer) {
        // Must be set before the window surface is first made, which creating the renderer does.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer)
        throw std::runtime_error(std::string("Cannot create the renderer: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    _accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    Attach(renderer);
}

void WindowRenderDevice::PresentFrame() {
    SDL_RenderPresent(Renderer());
}

} // namespace engine
