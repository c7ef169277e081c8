#pragma once

namespace engine {

// Held by whatever needs a frame every frame (a tween, a storyboard, an animator, a body in motion, a pointer
// held down): while one is active the frame loop never sleeps; when none is, and nothing else is due, the
// desktop host waits for input or the next deadline instead of drawing unchanged frames. Starts inactive;
// Start and Stop may be called any number of times; going away stops it. Not copied with its owner (a copy
// starts inactive). Main thread only.
class TickRequest {
public:
    TickRequest() = default;
    TickRequest(const TickRequest&) {}
    TickRequest& operator=(const TickRequest&) { return *this; }
    ~TickRequest() { Stop(); }

    void Start();
    void Stop();
    bool Active() const { return _active; }
    // Start or Stop as `needed` says.
    void Set(bool needed) { needed ? Start() : Stop(); }

    // How many are active in this process.
    static int ActiveCount();

private:
    bool _active = false;
};

} // namespace engine
