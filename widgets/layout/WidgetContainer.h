#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <optional>

namespace engine {
class SceneObject;
class Transform;
template <class T>
class TypeBuilder;
} // namespace engine

namespace widgets {

// The area that the active widgets below `content` cover, in the local space of `relativeTo`.
struct WidgetBounds {
    engine::Vector2 Min;
    engine::Vector2 Max;

    engine::Vector2 Size() const { return Max - Min; }
};

// A node that holds and arranges widgets without drawing anything itself; layouts (the grid) derive from it.
// Owned by its scene object; main thread only.
class WidgetContainer : public engine::Component {
public:
    // The bounds of the active widgets on and below this object, in this object's local space; nullopt when
    // there are none.
    std::optional<WidgetBounds> Bounds() const;

    // Likewise for any subtree, measured in the space of `relativeTo`.
    static std::optional<WidgetBounds> CalculateBounds(const engine::Transform& relativeTo,
                                                       const engine::SceneObject& content);

    static void Reflect(engine::TypeBuilder<WidgetContainer>& type);
};

} // namespace widgets
