#include "engine/reflection/EngineTypes.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Register<Component>("Component");
}

} // namespace engine
