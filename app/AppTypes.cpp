#include "app/AppTypes.h"

#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "framework/FrameworkTypes.h"

namespace gridgami::app {

void RegisterAppTypes(engine::TypeRegistry& registry) {
    if (registry.Find("Component"))
        return;
    engine::RegisterEngineTypes(registry);
    BrightloomLib::RegisterFrameworkTypes(registry);
}

} // namespace gridgami::app
