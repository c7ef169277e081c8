/*
 * Takes a strip item's width from the x size of its box collider, or zero while no collider is
 * set.
 */
#include "framework/Strip/StripItem.h"

#include "engine/physics/BoxCollider.h"
#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

float StripItem::Width() const {
    const engine::BoxCollider* collider = BoxCollider.Get();
    return collider ? collider->Size.x : 0.f;
}

void StripItem::Reflect(engine::TypeBuilder<StripItem>& type) {
    type.Field("BoxCollider", &StripItem::BoxCollider);
}

} // namespace BrightloomLib
