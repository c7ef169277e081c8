#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

// A box that ray casts can hit, placed by its object's transform (position, rotation, scale). Only enabled
// colliders on objects active in the hierarchy take part. Owned by its scene object; main thread only.
class BoxCollider final : public Component {
public:
    static void Reflect(TypeBuilder<BoxCollider>& type);

    // Centre and size in the object's local space.
    Vector3 Center;
    Vector3 Size = Vector3::One();

    // Distance along `ray` to where it enters the box, when that is within maxDistance. A ray that starts
    // inside the box does not hit it, so a widget under the camera never catches a ray cast from within.
    std::optional<float> Raycast(const Ray& ray, float maxDistance) const;

    // The colliders that currently take part, in the order they were enabled; callers skip entries that read
    // null. Valid until a collider is enabled or disabled.
    static const std::vector<Ref<BoxCollider>>& Active();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
