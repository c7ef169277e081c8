#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class BoxCollider;

// Where a ray cast entered a collider: the world point and its distance from the ray's origin. Plain value;
// Collider reads null once the collider is destroyed.
struct RaycastHit {
    Ref<BoxCollider> Collider;
    Vector3 Point;
    float Distance = 0.f;
};

} // namespace engine
