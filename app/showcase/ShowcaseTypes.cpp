/*
 * Registers the showcase components and their level enum by name, so that they can be found
 * through the type registry.
 */
#include "app/showcase/ShowcaseTypes.h"

#include "app/showcase/ProgressShowcase.h"
#include "app/showcase/SettingsShowcase.h"
#include "app/showcase/Showcase.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"

namespace gridgami::showcase {

void RegisterShowcaseTypes(engine::TypeRegistry& registry) {
    registry.Register<Showcase, engine::Component>("Showcase");
    // This name must equal what BoxedEnumTypeName returns, or SettingsShowcase would show "?" for
    // a chosen level.
    registry.RegisterEnum<ShowcaseLevel>(
        "ShowcaseLevel",
        {{"Easy", ShowcaseLevel::Easy}, {"Medium", ShowcaseLevel::Medium}, {"Hard", ShowcaseLevel::Hard}});
    registry.Register<SettingsShowcase, engine::Component>("SettingsShowcase");
    registry.Register<ProgressShowcase, engine::Component>("ProgressShowcase");
}

} // namespace gridgami::showcase
