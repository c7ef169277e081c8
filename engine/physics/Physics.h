#pragma once

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <optional>
#include <vector>

namespace engine {

// Ray casts against the box colliders of the live scene. A layer mask has bit n set for layer n; only
// enabled colliders on objects active in the hierarchy whose layer is in the mask are hit. Results are values
// valid until the scene changes. Main thread only.
struct Physics {
    static constexpr int AllLayers = -1;

    // The nearest hit within maxDistance; of colliders hit at the same distance, the one enabled first.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                             int layerMask = AllLayers);
    // Every hit within maxDistance, nearest first (ties in the order the colliders were enabled).
    static std::vector<RaycastHit>
    RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = AllLayers);
};

} // namespace engine
