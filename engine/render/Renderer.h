#pragma once

#include "engine/core/Event.h"
#include "engine/image/Image.h"
#include "engine/image/PixelRect.h"
#include "engine/math/Color.h"
#include "engine/render/DamageTracker.h"
#include "engine/render/DrawItemProducer.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"

#include <optional>
#include <vector>

namespace engine {

class Engine;

// Draws each frame in the engine's Render phase and presents it in the Present phase. The frame's draw list
// comes from the producers, is sorted, compared with the last frame's, and only the damaged rectangles are
// cleared to the main camera's background (black without one) and redrawn, batching consecutive quads of one
// texture, blend and clip into one call. A frame with no change draws nothing and is not presented. A Screen
// resize, a background change, or a device that does not keep its contents redraws everything.
// The engine and the device must outlive the renderer. Main thread only.
class Renderer {
public:
    Renderer(Engine& engine, RenderDevice& device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Producers are called in the order added. One that is an engine Object is dropped once destroyed; any
    // other must be removed before it goes away.
    void AddProducer(DrawItemProducer& producer);
    void RemoveProducer(DrawItemProducer& producer);

    // Redraw the whole screen every frame (tests compare both ways; also a fallback for damage bugs).
    void SetAlwaysFullRedraw(bool always) { _alwaysFullRedraw = always; }
    bool AlwaysFullRedraw() const { return _alwaysFullRedraw; }
    // The next frame redraws the whole screen, e.g. after the window was uncovered.
    void RequestFullRedraw() { _fullRedrawPending = true; }

    // What the Render phase runs; callable directly by tools that draw without stepping the engine.
    void RenderFrame();

    // Whether the last frame drew anything, and so will be presented (its damaged rectangles only, where the
    // device can present parts).
    bool FrameDrawn() const { return _frameDrawn; }
    // What the host's idle loop asks: the last frame drew and presented nothing, and no full redraw is waiting
    // (a resize, an uncovered window). Then an unchanged scene needs no frame until something changes it.
    bool LastFrameDrewNothing() const { return !_frameDrawn && !_fullRedrawPending; }
    // The rectangles the last frame redrew, screen pixels from the bottom left.
    const std::vector<PixelRect>& LastDamage() const { return _lastDamage; }
    // What the device did in the last frame.
    const RenderStats& LastFrameStats() const { return _lastStats; }

    // Pixels of the frame just rendered (bottom-left origin, rows bottom-up); area must lie on screen, else
    // std::invalid_argument. Read in an end-of-frame routine to see the finished frame.
    Image ReadPixels(const PixelRect& area) { return _device.ReadPixels(area); }
    Image CaptureScreen() { return _device.ReadPixels({0, 0, _device.Width(), _device.Height()}); }

    RenderDevice& Device() { return _device; }

private:
    void Present();
    void DrawRect(const PixelRect& area, Color32 background);
    // Whether the item at index hides all of area under opaque pixels.
    bool CoversOpaquely(std::size_t index, const PixelRect& area) const;
    void Flush();

    Engine& _engine;
    RenderDevice& _device;
    Event<DrawList&> _producers;
    ScopedSubscription _resized;
    DrawList _list;
    std::vector<PixelRect> _bounds;
    DamageTracker _damage;
    std::vector<PixelRect> _lastDamage;
    RenderStats _lastStats;
    std::optional<Color32> _lastBackground;
    bool _alwaysFullRedraw = false;
    bool _fullRedrawPending = true;
    bool _frameDrawn = false;

    std::vector<DrawVertex> _batch;
    const Texture* _batchTexture = nullptr;
    BlendMode _batchBlend = BlendMode::Alpha;
    PixelRect _batchClip;
};

} // namespace engine
