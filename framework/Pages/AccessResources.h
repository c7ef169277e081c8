#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <functional>

namespace BrightloomLib {

// The kind of resource an accessor hands to its component.
enum class AccessResourceType { Texture, Sprite, Material };

// Typed access to the picture of one component type, for components the resource settings reach without
// field lookup. SetResources takes the component and the new value, or null to clear it; a value of another kind
// than Type clears it as well.
struct AccessResources {
    std::function<void(engine::Component&, engine::Object*)> SetResources;
    // Only for preparing the lists; not called at run time.
    std::function<engine::Object*(engine::Component&)> GetResources;
    AccessResourceType Type = AccessResourceType::Texture;
};

} // namespace BrightloomLib
