/*
 * Turns a side of a screen rectangle into a world position and moves the object there. Apply picks
 * a pixel in the container's rectangle, takes it back to the world through the main camera and
 * writes the transform; Update runs it and may then switch the component off. Nothing is cached
 * between calls, so each one starts from the current camera, container and fields.
 */
#include "widgets/layout/WidgetAnchor.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/Widget.h"
#include "widgets/layout/ScreenSpace.h"

namespace widgets {
namespace {

// The side's point as fractions of the container, from its bottom-left corner.
engine::Vector2 SideFraction(WidgetAnchor::Side side) {
    using Side = WidgetAnchor::Side;
    switch (side) {
    case Side::BottomLeft:
        return {0.f, 0.f};
    case Side::Left:
        return {0.f, 0.5f};
    case Side::TopLeft:
        return {0.f, 1.f};
    case Side::Top:
        return {0.5f, 1.f};
    case Side::TopRight:
        return {1.f, 1.f};
    case Side::Right:
        return {1.f, 0.5f};
    case Side::BottomRight:
        return {1.f, 0.f};
    case Side::Bottom:
        return {0.5f, 0.f};
    case Side::Center:
        return {0.5f, 0.5f};
    }
    // Reached only by a value outside the enumeration, which then counts as Center.
    return {0.5f, 0.5f};
}

} // namespace

void WidgetAnchor::Apply() {
    const engine::Camera* camera = engine::Camera::Main();
    const std::optional<engine::Rect> rect = ScreenSpace::ContainerRect(Container.Get());
    if (!camera || !rect)
        return;
    const engine::Vector2 fraction = SideFraction(AnchorSide) + RelativeOffset;
    // A rectangle at x 100 and 400 wide, with side Right, RelativeOffset.x -0.25 and PixelOffset.x
    // 5, gives 100 + 400 * 0.75 + 5 = 405.
    const engine::Vector3 screen{rect->x + rect->width * fraction.x + PixelOffset.x,
                                 rect->y + rect->height * fraction.y + PixelOffset.y, 0.f};
    const engine::Vector3 world = camera->ScreenToWorldPoint(screen);
    engine::Transform& transform = GetTransform();
    const engine::Vector3 current = transform.Position();
    // Only x and y come from the camera; the object keeps its own world z, so anchoring does not
    // change its depth.
    const engine::Vector3 wanted{world.x, world.y, current.z};
    // An equal position set again would still mark the subtree as moved and rebuild its widgets.
    if ((wanted - current).SqrMagnitude() > 1e-12f)
        transform.SetPosition(wanted);
}

void WidgetAnchor::Update() {
    Apply();
    if (RunOnlyOnce)
        SetEnabled(false);
}

void WidgetAnchor::Reflect(engine::TypeBuilder<WidgetAnchor>& type) {
    type.Field("Container", &WidgetAnchor::Container)
        .Field("AnchorSide", &WidgetAnchor::AnchorSide)
        .Field("RelativeOffset", &WidgetAnchor::RelativeOffset)
        .Field("PixelOffset", &WidgetAnchor::PixelOffset)
        .Field("RunOnlyOnce", &WidgetAnchor::RunOnlyOnce)
        .Method("Apply", &WidgetAnchor::Apply);
}

} // namespace widgets
