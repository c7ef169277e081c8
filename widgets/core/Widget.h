#pragma once

#include "engine/animation/IAnimatedProperties.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/BlendMode.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "widgets/core/WidgetPivot.h"
#include "widgets/core/WidgetQuad.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {

class Panel;

// A rectangle of the widget tree: size in widget units (one unit is one screen pixel under a UIRoot), pivot,
// colour and depth. A plain Widget draws nothing (a container, a hit area); subclasses draw sprites, textures
// and text. Fields may be written directly at any time; the WidgetRenderer notices what changed and rebuilds
// only that widget's quads. Animation clips fade it through its "alpha". Owned by its scene object; main thread
// only.
class Widget : public engine::Component, public engine::IAnimatedProperties {
public:
    int Width = 100;
    int Height = 100;
    WidgetPivot Pivot = WidgetPivot::Center;
    // Tint and alpha. Alpha multiplies down to child widgets; white draws the art as it is, which is cheapest.
    engine::Color Color = engine::Color::White();
    // Draw order within the widget's panel.
    int Depth = 0;
    // Keeps a BoxCollider on the same object covering the widget, so it can be tapped.
    bool AutoResizeBoxCollider = false;

    float Alpha() const { return Color.a; }
    void SetAlpha(float alpha) { Color.a = alpha; }
    engine::Vector2 PivotOffset() const { return widgets::PivotOffset(Pivot); }

    // "alpha" sets Alpha; a plain widget has no string property. Called by the Animator.
    bool SetAnimatedFloat(std::string_view property, float value) override;
    bool SetAnimatedString(std::string_view property, std::string_view value) override;

    // The widget's rectangle as bottom-left, top-left, top-right, bottom-right corners, in the object's local
    // space and in world space.
    std::array<engine::Vector3, 4> LocalCorners() const;
    std::array<engine::Vector3, 4> WorldCorners() const;
    // The drawn area in local space as (left, bottom, right, top); the whole rectangle unless a subclass
    // draws less.
    virtual engine::Vector4 DrawingDimensions() const;

    // Rebuilds the quads at the next frame although no field changed, e.g. after an atlas was reloaded.
    void MarkAsChanged() { _changed = true; }
    // The nearest enabled Panel on this object or above it; null when there is none. Valid this frame only.
    Panel* FindPanel() const;
    // Fits the BoxCollider on this object (if any) to the widget now.
    void ResizeCollider();

    virtual engine::Ref<engine::Texture> MainTexture() const { return nullptr; }
    virtual engine::BlendMode Blend() const { return engine::BlendMode::Alpha; }
    // What the quads are drawn with before the inherited alpha is applied.
    virtual engine::Color DrawColor() const { return Color; }

    // The widget's quads in screen pixels for the given local-to-screen matrix, with white vertex colours and
    // no key or clip. Rebuilt only when a field, the content or the matrix differs from the last call's, however
    // many frames ago that was. The span lives until the next call. Called by the WidgetRenderer.
    std::span<const engine::DrawItem> ScreenItems(const engine::Matrix4x4& localToScreen);

    static void Reflect(engine::TypeBuilder<Widget>& type);

protected:
    void Awake() override;

    // Appends the quads in local space; only called after something changed.
    virtual void Fill(std::vector<WidgetQuad>& quads);
    // Whether a subclass's own inputs differ from what it last filled with.
    virtual bool ContentChanged() const { return false; }
    // Whether the quads' corners go to whole screen pixels where the widget is drawn upright. Pieces that meet at a
    // fractional edge would each be truncated on their own and leave a pixel between them.
    virtual bool SnapsToPixels() const { return false; }

private:
    struct Shape {
        int Width = 0;
        int Height = 0;
        WidgetPivot Pivot = WidgetPivot::Center;
        engine::ObjectId Texture;
        engine::BlendMode Blend = engine::BlendMode::Alpha;
        friend bool operator==(const Shape&, const Shape&) = default;
    };

    Shape CurrentShape() const;

    std::vector<WidgetQuad> _quads;
    std::vector<engine::DrawItem> _items;
    engine::Matrix4x4 _localToScreen = engine::Matrix4x4::Zero();
    Shape _builtShape;
    bool _changed = true;
};

} // namespace widgets
