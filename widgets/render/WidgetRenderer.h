#pragma once

#include "engine/image/PixelRect.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawItemProducer.h"

#include <optional>

namespace engine {
class Camera;
class Engine;
class Renderer;
class SceneObject;
} // namespace engine

namespace widgets {

// Puts the live scene's widgets on screen through the main camera: each frame it walks the active objects,
// applies panels (depth, alpha, clip rectangle) to the widgets below them, and hands the renderer one quad per
// sprite piece keyed by panel depth, widget depth and hierarchy order. Widgets keep their quads between frames
// and rebuild them only when a field or their screen matrix changed, so an unchanged frame costs a walk and a
// copy, and the renderer's damage tracking redraws only what moved. A widget that was hidden (faded out, culled
// by layer) while it or the camera moved is compared with what it last drew when it shows again, so it never
// shows at its old place. Widgets under no panel draw as if under a panel of depth 0 without clipping. The walk
// leaves the transforms' HasChanged flags alone.
// Adds itself to `renderer` and removes itself when destroyed; the engine and renderer must outlive it.
// Main thread only.
class WidgetRenderer final : public engine::DrawItemProducer {
public:
    WidgetRenderer(engine::Engine& engine, engine::Renderer& renderer);
    ~WidgetRenderer() override;
    WidgetRenderer(const WidgetRenderer&) = delete;
    WidgetRenderer& operator=(const WidgetRenderer&) = delete;

    void CollectDrawItems(engine::DrawList& list) override;
    // The quads the widgets of `root`'s tree would be drawn with, active or not and whatever their layer, were
    // the world drawn through `worldToScreen` (world to screen pixels): what a tree not yet shown, such as a
    // template, will draw once a copy of it is, for RenderDevice::PrepareDraw. Panels apply as in a frame.
    static void CollectDrawItems(engine::SceneObject& root, const engine::Matrix4x4& worldToScreen,
                                 engine::DrawList& list);

    // Widgets that produced quads in the last frame.
    int LastWidgetCount() const { return _widgetCount; }

private:
    struct Context {
        int PanelDepth = 0;
        float Alpha = 1.f;
        std::optional<engine::PixelRect> Clip;
    };

    // What one walk over a tree needs and counts.
    struct Walker {
        engine::Matrix4x4 WorldToScreen;
        // Null for a walk that takes every object, active or not, on any layer.
        const engine::Camera* Camera = nullptr;
        int Order = 0;
        int WidgetCount = 0;
    };

    static void Walk(engine::SceneObject& object, Context context, Walker& walker, engine::DrawList& list);

    engine::Engine& _engine;
    engine::Renderer& _renderer;
    int _widgetCount = 0;
};

} // namespace widgets
