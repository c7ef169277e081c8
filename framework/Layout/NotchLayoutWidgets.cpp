/*
 * Shifts a widget horizontally until it clears the edge of the safe area. UpdatePosition does the
 * whole job: it projects two opposite corners to screen pixels, measures how far they stick out
 * and converts that back to local units. Start runs it once, and LateUpdate repeats it when the
 * watched screen size has changed.
 */
#include "framework/Layout/NotchLayoutWidgets.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/Widget.h"

namespace BrightloomLib {
namespace {

// The edges count as inside, so a widget that exactly touches the border is not moved.
bool Contains(const engine::Rect& area, engine::Vector3 point) {
    return point.x >= area.x && point.x <= area.x + area.width && point.y >= area.y && point.y <= area.y + area.height;
}

} // namespace

void NotchLayoutWidgets::UpdatePosition() {
    // Marked before the early returns, so a call that finds no camera or widget is not repeated
    // until the next resize.
    _screen.Mark();
    if (!MainCamera)
        MainCamera = engine::Camera::Main();
    const engine::Camera* camera = MainCamera.Get();
    widgets::Widget* widget = Widget.Get();
    if (!camera || !widget || !Enabled())
        return;
    engine::Transform& transform = widget->GetTransform();
    // The first layout records the authored position and later ones go back to it before
    // measuring; otherwise shifts would add up with each resize.
    if (_authoredPosition)
        transform.SetLocalPosition(*_authoredPosition);
    else
        _authoredPosition = transform.LocalPosition();

    const auto corners = widget->LocalCorners();
    const engine::Vector3 bottomLeft = corners[0];
    const engine::Vector3 topRight = corners[2];
    const engine::Vector3 s0 = camera->WorldToScreenPoint(transform.TransformPoint(bottomLeft));
    const engine::Vector3 s2 = camera->WorldToScreenPoint(transform.TransformPoint(topRight));
    const engine::Rect safe = engine::Screen::SafeArea();
    if (Contains(safe, s0) && Contains(safe, s2))
        return;
    float shift = 0.f;
    float direction = 1.f;
    // The left edge is tested first, so it wins when both sides stick out.
    if (s0.x < safe.x) {
        shift = safe.x - s0.x;
    } else if (s2.x > safe.x + safe.width) {
        shift = s2.x - (safe.x + safe.width);
        direction = -1.f;
    }
    if (s2.x == s0.x)
        return;
    // A widget 200 units wide that covers 100 pixels gives 2 units per pixel. If it sticks out 30
    // pixels on the left and Offset is 10, it moves (30 + 10) * 2 = 80 units right.
    const float unitsPerPixel = (topRight.x - bottomLeft.x) / (s2.x - s0.x);
    engine::Vector3 position = transform.LocalPosition();
    position.x += direction * (shift + Offset) * unitsPerPixel;
    transform.SetLocalPosition(position);
}

void NotchLayoutWidgets::Start() {
    UpdatePosition();
}

void NotchLayoutWidgets::LateUpdate() {
    if (_screen.Changed())
        UpdatePosition();
}

void NotchLayoutWidgets::Reflect(engine::TypeBuilder<NotchLayoutWidgets>& type) {
    type.Field("MainCamera", &NotchLayoutWidgets::MainCamera)
        .Field("Widget", &NotchLayoutWidgets::Widget)
        .Field("Offset", &NotchLayoutWidgets::Offset)
        .NotReflected("_screen")
        .NotReflected("_authoredPosition")
        .Method("UpdatePosition", &NotchLayoutWidgets::UpdatePosition);
}

} // namespace BrightloomLib
