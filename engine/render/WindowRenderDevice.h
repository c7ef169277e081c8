#pragma once

#include "engine/render/RenderDevice.h"

namespace engine {

// Draws into an SDL window. By default with SDL's software renderer straight into the window surface (no
// OpenGL round trip per present, which costs more than it saves without a GPU); an accelerated renderer only
// when asked for, falling back to software with one log line. The window must outlive the device. Main thread
// only.
class WindowRenderDevice final : public RenderDevice {
public:
    // Throws std::runtime_error, with SDL's reason, when no renderer can be made.
    explicit WindowRenderDevice(SDL_Window* window, bool accelerated = false);

    // The software renderer keeps the window surface between presents; a GPU back buffer is undefined after one.
    bool PreservesContents() const override { return !_accelerated; }

private:
    void PresentFrame() override;

    bool _accelerated = false;
};

} // namespace engine
