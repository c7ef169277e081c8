#pragma once

namespace engine {
class TypeRegistry;
}

namespace widgets {

// The widget layer's start-up list: registers every widget component type with its fields, the enums they use
// and the Atlas asset type. Call once per registry, after engine::RegisterEngineTypes.
void RegisterWidgetTypes(engine::TypeRegistry& registry);

} // namespace widgets
