/*
 * Owns the game's SDL window from creation to destruction and switches it between windowed and
 * desktop fullscreen.
 */
#include "app/HostWindow.h"

#include "engine/core/Log.h"

#include <stdexcept>
#include <string>

namespace gridgami::app {

HostWindow::HostWindow(int width, int height, bool fullscreen) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow("gridgami", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    // The destructor does not run after this throw, and there is no window to destroy.
    if (!_window)
        throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
}

HostWindow::~HostWindow() {
    SDL_DestroyWindow(_window);
}

bool HostWindow::Fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP has several bits and shares one with SDL_WINDOW_FULLSCREEN, so
    // the whole mask is compared.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void HostWindow::ToggleFullscreen() {
    if (SDL_SetWindowFullscreen(_window, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
}

} // namespace gridgami::app
