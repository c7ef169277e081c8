#include "engine/physics/BoxCollider.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace engine {
namespace {

// Kept by OnEnable/OnDisable, which the engine pairs on every change of "enabled and active in the hierarchy",
// destruction included; so it never holds a collider that should be skipped.
std::vector<Ref<BoxCollider>>& ActiveList() {
    static std::vector<Ref<BoxCollider>> list;
    return list;
}

} // namespace

const std::vector<Ref<BoxCollider>>& BoxCollider::Active() {
    return ActiveList();
}

void BoxCollider::OnEnable() {
    ActiveList().emplace_back(this);
}

void BoxCollider::OnDisable() {
    std::vector<Ref<BoxCollider>>& list = ActiveList();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<BoxCollider>& ref) { return ref.Get() == this || !ref; }),
               list.end());
}

std::optional<float> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    const Vector3 halfSize =
        Vector3(Mathf::Abs(Size.x * scale.x), Mathf::Abs(Size.y * scale.y), Mathf::Abs(Size.z * scale.z)) * 0.5f;
    // The slab test runs in the box's own frame: centred, axis-aligned, unscaled lengths. Scale goes into the
    // half-size rather than through an inverse matrix, so a box flattened to zero scale can still be hit.
    const Quaternion toLocal = Quaternion::Inverse(transform.Rotation());
    const Vector3 origin = toLocal * (ray.Origin - transform.TransformPoint(Center));
    const Vector3 direction = toLocal * ray.Direction;

    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (Mathf::Abs(direction[axis]) < 1e-12f) {
            if (Mathf::Abs(origin[axis]) > halfSize[axis])
                return std::nullopt;
            continue;
        }
        float near = (-halfSize[axis] - origin[axis]) / direction[axis];
        float far = (halfSize[axis] - origin[axis]) / direction[axis];
        if (near > far)
            std::swap(near, far);
        enter = std::max(enter, near);
        exit = std::min(exit, far);
        if (enter > exit)
            return std::nullopt;
    }
    // A negative entry means the box is behind the ray or holds its origin (or the direction is zero).
    if (enter < 0.f || enter > maxDistance)
        return std::nullopt;
    return enter;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.Field("Center", &BoxCollider::Center).Field("Size", &BoxCollider::Size);
}

} // namespace engine
