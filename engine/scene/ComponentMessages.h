#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"

#include <string_view>
#include <vector>

namespace engine {

// Calls `call(handler)` for every active, enabled component of `target` that implements Handler, each through the
// engine's hook boundary (so a throwing handler is logged with its object and the others still run). The
// components are taken first as refs: a handler may add, remove or destroy components, or the object itself.
template <class Handler, class Call>
void SendToComponents(SceneObject& target, std::string_view hook, Call call) {
    if (!target.ActiveInHierarchy())
        return;
    std::vector<Ref<Component>> components;
    components.reserve(target.ComponentCount());
    for (std::size_t i = 0; i < target.ComponentCount(); ++i)
        components.emplace_back(&target.ComponentAt(i));
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        if (!component || !component->IsActiveAndEnabled())
            continue;
        if (auto* handler = dynamic_cast<Handler*>(component))
            Lifecycle::Invoke(*component, hook, [&] { call(*handler); });
    }
}

} // namespace engine
