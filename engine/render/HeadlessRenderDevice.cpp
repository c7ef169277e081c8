/*
 * Runs SDL's software renderer on a surface held in memory and replaces both together when the
 * size changes.
 */
#include "engine/render/HeadlessRenderDevice.h"

#include <stdexcept>
#include <string>

namespace engine {

HeadlessRenderDevice::HeadlessRenderDevice(int width, int height) {
    Resize(width, height);
}

HeadlessRenderDevice::~HeadlessRenderDevice() {
    Attach(nullptr);
    SDL_FreeSurface(_surface);
}

void HeadlessRenderDevice::PresentFrame(std::span<const SDL_Rect>) {
    SDL_RenderFlush(Renderer());
}

void HeadlessRenderDevice::Resize(int width, int height) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("headless output of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " pixels");
    // ARGB8888 is what X11 window surfaces use, so drawing costs here match the window's.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        throw std::runtime_error(std::string("Cannot create the headless surface: ") + SDL_GetError());
    // Both new objects are made before the old ones are touched, so a throw leaves the current
    // output in use.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("Cannot create the software renderer: ") + SDL_GetError());
    }
    Attach(renderer);
    // Freed only after Attach has switched renderers, since the old one drew into it. On the
    // constructor's call it is null, which SDL_FreeSurface ignores.
    SDL_FreeSurface(_surface);
    _surface = surface;
}

} // namespace engine
