/*
 * Turns a tree of scene objects into draw items by a depth-first walk. Each entry point sets up a
 * Walker, shared by the whole walk, while Walk passes the Context by value, so what a panel or
 * widget changes reaches its descendants but not its siblings. At each object the panel is applied
 * first, then the widgets, then the children. The constructor registers with the renderer and the
 * destructor undoes it.
 */
#include "widgets/render/WidgetRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/PixelRects.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/Panel.h"
#include "widgets/core/Widget.h"

namespace widgets {
namespace {

// Below this a widget is invisible and its quads are left out rather than drawn transparent.
constexpr float MinVisibleAlpha = 0.001f;

engine::Color32 VertexColor(const engine::Color& color, float alpha) {
    return static_cast<engine::Color32>(engine::Color(color.r, color.g, color.b, color.a * alpha));
}

} // namespace

WidgetRenderer::WidgetRenderer(engine::Engine& engine, engine::Renderer& renderer)
    : _engine(engine), _renderer(renderer) {
    _renderer.AddProducer(*this);
}

WidgetRenderer::~WidgetRenderer() {
    _renderer.RemoveProducer(*this);
}

void WidgetRenderer::CollectDrawItems(engine::DrawList& list) {
    // Cleared first, so a frame without a main camera reports 0 and not the previous count.
    _widgetCount = 0;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return;
    Walker walker{camera->WorldToScreenMatrix(), camera};
    const engine::Scene& scene = _engine.LiveScene();
    // One walker serves all roots, so Order keeps rising from one to the next, while each root
    // starts with a fresh Context.
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        Walk(scene.Root(i), {}, walker, list);
    _widgetCount = walker.WidgetCount;
}

void WidgetRenderer::CollectDrawItems(engine::SceneObject& root, const engine::Matrix4x4& worldToScreen,
                                      engine::DrawList& list) {
    // The null camera is what turns off the active and layer tests in Walk.
    Walker walker{worldToScreen, nullptr};
    Walk(root, {}, walker, list);
}

void WidgetRenderer::Walk(engine::SceneObject& object, Context context, Walker& walker, engine::DrawList& list) {
    // Returning here leaves out the whole subtree, not just this object.
    if (walker.Camera && !object.ActiveInHierarchy())
        return;
    engine::Transform& transform = object.GetTransform();

    // The panel applies to widgets on its own object too, so it is looked at first.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* panel = dynamic_cast<Panel*>(&object.ComponentAt(i));
        if (!panel || !panel->Enabled())
            continue;
        // Depth replaces that of an outer panel, but alpha multiplies: 0.5 inside 0.5 gives 0.25.
        context.PanelDepth = panel->Depth;
        context.Alpha *= panel->Alpha;
        if (panel->HasClipping()) {
            // A missing screen rectangle becomes a default one, because an unset Clip would mean
            // no clipping at all. Nested clips can only narrow: 50 to 200 inside 0 to 100 leaves
            // 50 to 100.
            const engine::PixelRect own = panel->ScreenClip(walker.WorldToScreen).value_or(engine::PixelRect{});
            context.Clip = context.Clip ? engine::Intersection(*context.Clip, own) : own;
        }
        // Only the first enabled panel on an object counts.
        break;
    }

    // A layer the camera does not see hides this object's widgets only; its children are still
    // walked and tested by their own layers.
    const bool seen = !walker.Camera || walker.Camera->SeesLayer(object.Layer());
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* widget = dynamic_cast<Widget*>(&object.ComponentAt(i));
        if (!widget || !widget->Enabled())
            continue;
        const engine::Color color = widget->DrawColor();
        const float alpha = context.Alpha * widget->Alpha();
        if (seen && alpha >= MinVisibleAlpha) {
            const auto items = widget->ScreenItems(walker.WorldToScreen * transform.LocalToWorldMatrix());
            const engine::Color32 vertexColor = VertexColor(color, context.Alpha);
            const engine::DrawSortKey key{context.PanelDepth, widget->Depth, walker.Order};
            for (engine::DrawItem item : items) {
                for (engine::DrawVertex& vertex : item.Vertices)
                    vertex.Color = vertexColor;
                item.Key = key;
                item.Clip = context.Clip;
                list.Add(item);
            }
            walker.WidgetCount += items.empty() ? 0 : 1;
        }
        // Counts enabled widgets that were too faint or culled as well, so one that fades out does
        // not shift the sort keys of those after it.
        ++walker.Order;
        // Widgets below this one take its alpha, as a fading parent fades its children.
        context.Alpha = alpha;
    }

    // The alpha passed on includes the panel and each enabled widget here: a panel at 0.5 and a
    // widget at 0.8 hand down 0.4.
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Walk(object.Child(i), context, walker, list);
}

} // namespace widgets
