/*
 * Measures the area of a subtree's enabled widgets by folding their world corners, converted to
 * one transform's local space, into a single upright box.
 */
#include "widgets/layout/WidgetContainer.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/Widget.h"

#include <algorithm>
#include <limits>

namespace widgets {

std::optional<WidgetBounds> WidgetContainer::Bounds() const {
    return CalculateBounds(GetTransform(), GetSceneObject());
}

std::optional<WidgetBounds> WidgetContainer::CalculateBounds(const engine::Transform& relativeTo,
                                                             const engine::SceneObject& content) {
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The box starts inside out, so the first corner sets both ends without a special case: x
    // values 10 and then -5 give Min.x = -5 and Max.x = 10.
    WidgetBounds bounds{{Infinity, Infinity}, {-Infinity, -Infinity}};
    bool any = false;
    for (const Widget* widget : content.GetComponentsInChildren<Widget>()) {
        if (!widget->Enabled())
            continue;
        for (const engine::Vector3& corner : widget->WorldCorners()) {
            const engine::Vector3 local = relativeTo.InverseTransformPoint(corner);
            bounds.Min = {std::min(bounds.Min.x, local.x), std::min(bounds.Min.y, local.y)};
            bounds.Max = {std::max(bounds.Max.x, local.x), std::max(bounds.Max.y, local.y)};
        }
        any = true;
    }
    // Without a widget the box is still inside out and its Size would be minus infinity, so it
    // must not be returned.
    if (!any)
        return std::nullopt;
    return bounds;
}

void WidgetContainer::Reflect(engine::TypeBuilder<WidgetContainer>&) {}

} // namespace widgets
