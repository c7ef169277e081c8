/*
 * Works out what a panel imposes on the widgets below it: the combined alpha, the clip rectangle
 * and the shift that keeps content in view. Alpha and clipping are computed on demand by recursing
 * through ParentPanel, so a change in a parent shows in the next call. A clip region starts in
 * local space, becomes four world corners and ends as a pixel rectangle. Enabled panels also sit
 * in a shared list, from which the next free depth is found.
 */
#include "widgets/core/Panel.h"

#include "engine/core/Ref.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelRects.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/Widget.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace widgets {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

std::vector<engine::Ref<Panel>>& EnabledPanels() {
    static std::vector<engine::Ref<Panel>> panels;
    return panels;
}

// Shift along one axis that brings min..max inside areaMin..areaMax; content larger than the area is moved
// only to close a gap at an edge.
float ConstrainAxis(float min, float max, float areaMin, float areaMax) {
    // Content that fits is pushed in from the edge it crosses: 0..50 in an area 10..100 gives 10.
    // Content that is larger can leave a gap at one edge at most: 10..130 in 0..100 gives -10,
    // which closes the gap on the low side, while -20..130 covers the area and gives 0.
    if (max - min <= areaMax - areaMin) {
        if (min < areaMin)
            return areaMin - min;
        if (max > areaMax)
            return areaMax - max;
        return 0.f;
    }
    if (min > areaMin)
        return areaMin - min;
    if (max < areaMax)
        return areaMax - max;
    return 0.f;
}

// Takes the smallest upright box around the four transformed corners, so a rotated panel clips to
// its bounding box and not to its tilted outline.
engine::PixelRect ScreenBox(const std::array<Vector3, 4>& world, const engine::Matrix4x4& worldToScreen) {
    float x0 = std::numeric_limits<float>::infinity();
    float y0 = x0;
    float x1 = -x0;
    float y1 = -x0;
    for (const Vector3& corner : world) {
        const Vector3 screen = worldToScreen.MultiplyPoint3x4(corner);
        x0 = std::min(x0, screen.x);
        y0 = std::min(y0, screen.y);
        x1 = std::max(x1, screen.x);
        y1 = std::max(y1, screen.y);
    }
    // A NaN corner never replaces a bound, because comparisons with it are false; if all are NaN
    // the starting infinities remain. Either way lround must not see a value that is not finite.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return {};
    // Rounded to the nearest pixel edge, so a region of whole units at the root clips exactly.
    const int left = static_cast<int>(std::lround(x0));
    const int bottom = static_cast<int>(std::lround(y0));
    // The size comes from the rounded edges, not from a rounded size: 10.4 to 20.6 gives left 10
    // and width 11. Regions that share an edge therefore still share it in pixels.
    return {left, bottom, static_cast<int>(std::lround(x1)) - left, static_cast<int>(std::lround(y1)) - bottom};
}

} // namespace

Panel* Panel::ParentPanel() const {
    // The search begins at the parent object, so a panel never finds itself, and disabled panels
    // are passed over in favour of the next one up.
    for (const engine::SceneObject* object = GetSceneObject().Parent(); object; object = object->Parent())
        for (Panel* panel : object->GetComponents<Panel>())
            if (panel->Enabled())
                return panel;
    return nullptr;
}

float Panel::FinalAlpha() const {
    const Panel* parent = ParentPanel();
    // Recurses to the topmost panel: 0.5 inside a parent of 0.5 gives 0.25.
    return parent ? parent->FinalAlpha() * Alpha : Alpha;
}

Vector4 Panel::FinalClipRegion() const {
    if (HasClipping())
        return {BaseClipRegion.x + ClipOffset.x, BaseClipRegion.y + ClipOffset.y, BaseClipRegion.z, BaseClipRegion.w};
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return {0.f, 0.f, width, height};
    const engine::Transform& transform = GetTransform();
    // Two opposite screen corners are brought into local space; their midpoint is the centre and
    // their distance the size. The absolute values keep the size positive when the panel's scale
    // is mirrored.
    const Vector3 low = transform.InverseTransformPoint(camera->ScreenToWorldPoint({0.f, 0.f, 0.f}));
    const Vector3 high = transform.InverseTransformPoint(camera->ScreenToWorldPoint({width, height, 0.f}));
    return {(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

std::array<Vector3, 4> Panel::WorldCorners() const {
    const Vector4 region = FinalClipRegion();
    const float x0 = region.x - region.z * 0.5f;
    const float y0 = region.y - region.w * 0.5f;
    const float x1 = region.x + region.z * 0.5f;
    const float y1 = region.y + region.w * 0.5f;
    const engine::Transform& transform = GetTransform();
    return {transform.TransformPoint({x0, y0, 0.f}), transform.TransformPoint({x0, y1, 0.f}),
            transform.TransformPoint({x1, y1, 0.f}), transform.TransformPoint({x1, y0, 0.f})};
}

std::optional<engine::PixelRect> Panel::ScreenClip(const engine::Matrix4x4& worldToScreen) const {
    const Panel* parent = ParentPanel();
    // The parent's result already includes all panels above it, so each level only has to
    // intersect its own box. No value means no limit, which differs from an empty rectangle, so a
    // panel without clipping passes the parent's result on unchanged.
    std::optional<engine::PixelRect> clip = parent ? parent->ScreenClip(worldToScreen) : std::nullopt;
    if (!HasClipping())
        return clip;
    const engine::PixelRect own = ScreenBox(WorldCorners(), worldToScreen);
    return clip ? engine::Intersection(*clip, own) : own;
}

Vector3 Panel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
    // Without this check FinalClipRegion would return the screen area, and content would be held
    // to the screen.
    if (!HasClipping())
        return Vector3::Zero();
    const Vector4 region = FinalClipRegion();
    const float halfWidth = region.z * 0.5f;
    const float halfHeight = region.w * 0.5f;
    return {ConstrainAxis(min.x, max.x, region.x - halfWidth, region.x + halfWidth),
            ConstrainAxis(min.y, max.y, region.y - halfHeight, region.y + halfHeight), 0.f};
}

bool Panel::ConstrainTargetToBounds(engine::Transform& target) const {
    const std::vector<Widget*> found = target.GetSceneObject().GetComponentsInChildren<Widget>();
    if (found.empty())
        return false;
    const engine::Transform& transform = GetTransform();
    // Inverted infinite bounds make the first corner set both min and max. Corners are measured in
    // this panel's local space because the clip region is given there.
    Vector2 min{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    Vector2 max = -min;
    for (const Widget* widget : found)
        for (const Vector3& corner : widget->WorldCorners()) {
            const Vector3 local = transform.InverseTransformPoint(corner);
            min = {std::min(min.x, local.x), std::min(min.y, local.y)};
            max = {std::max(max.x, local.x), std::max(max.y, local.y)};
        }
    const Vector3 offset = CalculateConstrainOffset(min, max);
    if (offset == Vector3::Zero())
        return false;
    // The offset is in local units, so it is turned into a world displacement before it is added
    // to the world position.
    target.SetPosition(target.Position() + transform.TransformVector(offset));
    return true;
}

void Panel::Refresh() {
    for (Widget* widget : GetSceneObject().GetComponentsInChildren<Widget>(true))
        widget->MarkAsChanged();
}

int Panel::NextUnusedDepth() {
    int highest = std::numeric_limits<int>::min();
    // Tracked apart from the depth, since any int is a valid Depth: a single panel at -5 gives -4,
    // while no panels give 0.
    bool any = false;
    for (const engine::Ref<Panel>& ref : EnabledPanels())
        if (const Panel* panel = ref.Get()) {
            highest = std::max(highest, panel->Depth);
            any = true;
        }
    return any ? highest + 1 : 0;
}

void Panel::OnEnable() {
    EnabledPanels().emplace_back(this);
}

void Panel::OnDisable() {
    std::erase_if(EnabledPanels(), [this](const engine::Ref<Panel>& ref) { return ref.Get() == this || !ref; });
}

void Panel::Reflect(engine::TypeBuilder<Panel>& type) {
    type.Field("Depth", &Panel::Depth)
        .Field("Alpha", &Panel::Alpha)
        .Field("Clipping", &Panel::Clipping)
        .Field("BaseClipRegion", &Panel::BaseClipRegion)
        .Field("ClipOffset", &Panel::ClipOffset)
        .Field("ClipSoftness", &Panel::ClipSoftness)
        .Method("Refresh", &Panel::Refresh);
}

} // namespace widgets
