#pragma once

#include <SDL.h>
#include <chrono>

namespace engine {
class Renderer;
} // namespace engine

namespace gridgami::app {

class HostWindow;

// Routes the SDL events the host polls. Window events become what the game sees of them: the Screen size in
// output pixels, a full redraw when uncovered, application focus, application pause (with the audio) while
// minimised, and a close request. F11 toggles fullscreen. Pointer events go to the engine's input in output
// pixels: SDL reports mouse positions in window points, which differ from pixels on HiDPI screens.
// The renderer and window (null when headless) must outlive the router. Main thread only.
class HostEventRouter {
public:
    HostEventRouter(engine::Renderer& renderer, HostWindow* window);

    // Handles every pending event.
    void PollAll();
    // Blocks up to `milliseconds` for one event (an idle wait while minimised), then handles all pending.
    void WaitAndPollAll(int milliseconds);
    // Waits until `deadline` or until an event is pending, whichever comes first, handling nothing: the frame
    // loop's idle wait. True when an event is pending.
    static bool WaitForEvent(std::chrono::steady_clock::time_point deadline);
    void Handle(const SDL_Event& event);
    // Asks for an output of `width` x `height` pixels: a headless surface takes it at once (and the Screen with
    // it); a window is resized and the Screen follows when the window manager reports the new size.
    void Resize(int width, int height);

    bool CloseRequested() const { return _closeRequested; }
    bool Minimised() const { return _minimised; }

private:
    void UpdateScreenSize();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void SetMinimised(bool minimised);
    // The event as the input layer should see it: window points turned into output pixels, and the window it
    // names cleared, so input scales and flips with the pixel size set here instead of asking SDL for the point
    // size; the back key known by its scan code.
    SDL_Event ToPixels(const SDL_Event& event) const;

    engine::Renderer& _renderer;
    HostWindow* _window;
    bool _closeRequested = false;
    bool _minimised = false;
};

} // namespace gridgami::app
