/*
 * Turns a widget's size, pivot and texture into draw items for the screen, keeping two cached
 * results. Fill supplies quads in local space, and ScreenItems carries them through the given
 * matrix into pixels. A change of shape or content redoes both steps, while a change of matrix
 * alone redoes only the second. Corners, collider and drawing area all come from LocalCorners, so
 * they agree on where the pivot puts the rectangle.
 */
#include "widgets/core/Widget.h"

#include "engine/physics/BoxCollider.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/Panel.h"

#include <cmath>

namespace widgets {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// The pivot offset is the share of the size lying left of and below the origin. With Width 100,
// Height 40 and TopLeft (0, 1), x runs from 0 to 100 and y from -40 to 0.
std::array<Vector3, 4> Widget::LocalCorners() const {
    const Vector2 offset = PivotOffset();
    const float x0 = -offset.x * static_cast<float>(Width);
    const float y0 = -offset.y * static_cast<float>(Height);
    const float x1 = x0 + static_cast<float>(Width);
    const float y1 = y0 + static_cast<float>(Height);
    return {Vector3{x0, y0, 0.f}, {x0, y1, 0.f}, {x1, y1, 0.f}, {x1, y0, 0.f}};
}

std::array<Vector3, 4> Widget::WorldCorners() const {
    std::array<Vector3, 4> corners = LocalCorners();
    const engine::Transform& transform = GetTransform();
    for (Vector3& corner : corners)
        corner = transform.TransformPoint(corner);
    return corners;
}

Vector4 Widget::DrawingDimensions() const {
    const std::array<Vector3, 4> corners = LocalCorners();
    // Corners 0 and 2 are the diagonal pair, bottom-left and top-right, which is enough for an
    // upright rectangle.
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

Panel* Widget::FindPanel() const {
    // The walk starts at the widget's own object, and a disabled panel is passed over in favour of
    // one further up.
    for (const engine::SceneObject* object = &GetSceneObject(); object; object = object->Parent())
        for (Panel* panel : object->GetComponents<Panel>())
            if (panel->Enabled())
                return panel;
    return nullptr;
}

void Widget::ResizeCollider() {
    engine::BoxCollider* collider = GetSceneObject().GetComponent<engine::BoxCollider>();
    if (!collider)
        return;
    const std::array<Vector3, 4> corners = LocalCorners();
    // The depth centre and depth size keep their values, so only the collider's face follows the
    // widget.
    collider->Center = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f, collider->Center.z};
    collider->Size = {static_cast<float>(Width), static_cast<float>(Height), collider->Size.z};
}

void Widget::Awake() {
    if (AutoResizeBoxCollider)
        ResizeCollider();
}

void Widget::Fill(std::vector<WidgetQuad>&) {}

// Colour and Depth are left out, so changing them does not refill the quads.
Widget::Shape Widget::CurrentShape() const {
    const engine::Ref<engine::Texture> texture = MainTexture();
    return {Width, Height, Pivot, texture.Get() ? texture.Id() : engine::ObjectId{}, Blend()};
}

std::span<const engine::DrawItem> Widget::ScreenItems(const engine::Matrix4x4& localToScreen) {
    const Shape shape = CurrentShape();
    // ContentChanged is not asked when an earlier test already calls for a refill, so an override
    // can't count on being called each time.
    const bool refill = _changed || shape != _builtShape || ContentChanged();
    if (refill) {
        // Fill runs first: a label renders its text there, which may change its texture.
        _quads.clear();
        Fill(_quads);
        // The shape is taken again because Fill may have changed the texture; storing the earlier
        // one would cause another refill on the next call.
        _builtShape = CurrentShape();
        _changed = false;
        if (AutoResizeBoxCollider)
            ResizeCollider();
    }
    if (!refill && localToScreen == _localToScreen)
        return _items;

    _localToScreen = localToScreen;
    // Neighbouring pieces share their corners exactly, so rounding each corner gives them one edge.
    const bool snap = SnapsToPixels() && localToScreen.At(0, 1) == 0.f && localToScreen.At(1, 0) == 0.f;
    const engine::Ref<engine::Texture> texture = MainTexture();
    const engine::BlendMode blend = Blend();
    _items.resize(_quads.size());
    for (std::size_t i = 0; i < _quads.size(); ++i) {
        engine::DrawItem& item = _items[i];
        item.MainTexture = texture;
        item.Blend = blend;
        for (std::size_t corner = 0; corner < 4; ++corner) {
            const Vector2 local = _quads[i].Positions[corner];
            const Vector3 screen = localToScreen.MultiplyPoint3x4({local.x, local.y, 0.f});
            // Halves round away from zero, so an edge at 10.5 lands on 11 for both pieces that
            // share it. Under a rotated matrix the corners stay fractional.
            const Vector2 position =
                snap ? Vector2{std::round(screen.x), std::round(screen.y)} : Vector2{screen.x, screen.y};
            item.Vertices[corner] = {position, _quads[i].Uvs[corner], {255, 255, 255, 255}};
        }
    }
    return _items;
}

bool Widget::SetAnimatedFloat(std::string_view property, float value) {
    // False tells the caller that the property is not one this widget knows.
    if (property != "alpha")
        return false;
    SetAlpha(value);
    return true;
}

bool Widget::SetAnimatedString(std::string_view, std::string_view) {
    return false;
}

void Widget::Reflect(engine::TypeBuilder<Widget>& type) {
    type.Field("Width", &Widget::Width)
        .Field("Height", &Widget::Height)
        .Field("Pivot", &Widget::Pivot)
        .Field("Color", &Widget::Color)
        .Field("Depth", &Widget::Depth)
        .Field("AutoResizeBoxCollider", &Widget::AutoResizeBoxCollider)
        .NotReflected("_quads")
        .NotReflected("_items")
        .NotReflected("_localToScreen")
        .NotReflected("_builtShape")
        .NotReflected("_changed")
        .Method("MarkAsChanged", &Widget::MarkAsChanged)
        .Method("ResizeCollider", &Widget::ResizeCollider);
}

} // namespace widgets
