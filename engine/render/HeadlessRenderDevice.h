#pragma once

#include "engine/render/RenderDevice.h"

namespace engine {

// SDL's software renderer drawing into a surface in memory: exact pixels, no window, no video driver needed.
// For tests, benchmarks and --headless. Main thread only.
class HeadlessRenderDevice final : public RenderDevice {
public:
    // Throws std::runtime_error, with SDL's reason, when the surface or renderer cannot be made, and
    // std::invalid_argument for a side below 1.
    HeadlessRenderDevice(int width, int height);
    ~HeadlessRenderDevice() override;

    bool PreservesContents() const override { return true; }

    // A new, cleared surface of that size; GPU copies of textures are made again at their next draw.
    void Resize(int width, int height);

private:
    // Nothing to show; finishes any queued drawing so the surface holds the frame.
    void PresentFrame(std::span<const SDL_Rect> changed) override;
    SDL_Surface* Surface() const override { return _surface; }

    SDL_Surface* _surface = nullptr;
};

} // namespace engine
