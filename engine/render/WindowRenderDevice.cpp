/*
 * Draws into an SDL window, through an accelerated renderer when asked for one and it can be had,
 * otherwise through a software renderer on the window surface. In software mode each BeginFrame
 * has FollowOutput compare the window's surface with the remembered one and attach to it if it
 * changed. PresentFrame then shows only the changed rectangles, while the accelerated path
 * presents the whole frame.
 */
#include "engine/render/WindowRenderDevice.h"

#include "engine/core/Log.h"

#include <stdexcept>
#include <string>

namespace engine {

WindowRenderDevice::WindowRenderDevice(SDL_Window* window, bool accelerated) : _window(window) {
    if (accelerated) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer, &info);
            // What SDL reports about the renderer decides, not the request; without the flag,
            // construction goes on to the window surface.
            _accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
            Attach(renderer);
            if (_accelerated)
                return;
        }
        Log::Warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
    }
    // Must be set before the window surface is first made, which taking it does.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!AttachToSurface())
        throw std::runtime_error(std::string("Cannot create the renderer: ") + SDL_GetError());
}

bool WindowRenderDevice::AttachToSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(_window);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::Error(std::string("Cannot draw into the window surface: ") + SDL_GetError());
        return false;
    }
    Attach(renderer);
    _surface = surface;
    _surfaceWidth = surface->w;
    _surfaceHeight = surface->h;
    return true;
}

bool WindowRenderDevice::BeginFrame() {
    FollowOutput();
    // Cleared as it is read, so each loss is reported to one frame.
    const bool lost = _contentsLost;
    _contentsLost = false;
    return lost;
}

void WindowRenderDevice::FollowOutput() {
    if (_accelerated)
        return;
    // Cheap while the surface is valid: SDL hands back the one it has.
    SDL_Surface* surface = SDL_GetWindowSurface(_window);
    // The size is compared too, because a new surface may be allocated at the old one's address.
    if (!surface || (surface == _surface && surface->w == _surfaceWidth && surface->h == _surfaceHeight))
        return;
    if (AttachToSurface())
        _contentsLost = true;
}

void WindowRenderDevice::PresentFrame(std::span<const SDL_Rect> changed) {
    if (_accelerated) {
        SDL_RenderPresent(Renderer());
        return;
    }
    // SDL may still hold queued drawing commands; they must reach the surface before its pixels
    // are copied to the window.
    SDL_RenderFlush(Renderer());
    if (!changed.empty() &&
        SDL_UpdateWindowSurfaceRects(_window, changed.data(), static_cast<int>(changed.size())) != 0)
        Log::Warning(std::string("Cannot show the frame: ") + SDL_GetError());
}

} // namespace engine
