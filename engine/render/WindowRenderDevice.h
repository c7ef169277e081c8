#pragma once

#include "engine/render/RenderDevice.h"

namespace engine {

// Draws into an SDL window. By default with SDL's software renderer straight into the window surface (no
// OpenGL round trip per present, which costs more than it saves without a GPU), presenting only the rectangles
// a frame changed; an accelerated renderer only when asked for, falling back to software with one log line, and
// then presenting whole frames. The window must outlive the device. Main thread only.
class WindowRenderDevice final : public RenderDevice {
public:
    // Throws std::runtime_error, with SDL's reason, when no renderer can be made.
    explicit WindowRenderDevice(SDL_Window* window, bool accelerated = false);

    // The software renderer keeps the window surface between presents; a GPU back buffer is undefined after one.
    bool PreservesContents() const override { return !_accelerated; }
    // SDL makes the window surface anew when the window's size changes; the renderer moves onto the new one,
    // whose pixels are undefined.
    bool BeginFrame() override;
    void FollowOutput() override;

private:
    void PresentFrame(std::span<const SDL_Rect> changed) override;
    bool PresentsWhole() const override { return _accelerated; }
    SDL_Surface* Surface() const override { return _accelerated ? nullptr : _surface; }
    // A software renderer on the window's current surface; false (logged) when SDL has none to give.
    bool AttachToSurface();

    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    bool _contentsLost = false;
    int _surfaceWidth = 0;
    int _surfaceHeight = 0;
    bool _accelerated = false;
};

} // namespace engine
