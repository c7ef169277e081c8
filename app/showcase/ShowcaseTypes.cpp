#include "app/showcase/ShowcaseTypes.h"

#include "app/showcase/Showcase.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"

namespace gridgami::showcase {

void RegisterShowcaseTypes(engine::TypeRegistry& registry) {
    registry.Register<Showcase, engine::Component>("Showcase");
}

} // namespace gridgami::showcase
