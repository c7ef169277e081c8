#pragma once

#include <SDL.h>

namespace gridgami::app {

// The game's resizable SDL window, HiDPI-aware (its renderer's output is in real pixels), in desktop fullscreen
// on request. Owns the SDL window; SDL's video system must be up for its whole life. Main thread only.
class HostWindow {
public:
    // Throws std::runtime_error with SDL's reason when the window cannot be made.
    HostWindow(int width, int height, bool fullscreen);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    SDL_Window* Get() const { return _window; }
    bool Fullscreen() const;
    // Between desktop fullscreen and the window; a refusal is logged and leaves the window as it was.
    void ToggleFullscreen();

private:
    SDL_Window* _window = nullptr;
};

} // namespace gridgami::app
