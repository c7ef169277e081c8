/*
 * Answers ray casts by testing every active collider in turn, with no spatial index, so the cost
 * grows with their number. Both queries share one filtered walk and differ only in what their
 * visitor keeps: the closest hit or the whole list.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {
namespace {

bool InMask(int layer, int layerMask) {
    // The range check comes first because shifting by a negative count or by 32 is undefined.
    // Layer 3 with mask 8 gives 8 >> 3 & 1 = 1, a match.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) >> layer & 1u) != 0;
}

template <class Visit>
void ForEachHit(const Ray& ray, float maxDistance, int layerMask, Visit visit) {
    for (const Ref<BoxCollider>& ref : BoxCollider::Active()) {
        const BoxCollider* collider = ref.Get();
        if (!collider || !InMask(collider->GetSceneObject().Layer(), layerMask))
            continue;
        if (const std::optional<float> distance = collider->Raycast(ray, maxDistance))
            visit(RaycastHit{ref, ray.GetPoint(*distance), *distance});
    }
}

} // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    std::optional<RaycastHit> nearest;
    ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit& hit) {
        // Strictly less, so an equal distance keeps the earlier hit.
        if (!nearest || hit.Distance < nearest->Distance)
            nearest = hit;
    });
    return nearest;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit& hit) { hits.push_back(hit); });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
    return hits;
}

} // namespace engine
