#pragma once

namespace engine {

class TypeRegistry;

// The engine layer's start-up list: registers every engine component type (and the enums and asset types
// their fields use). Call once per registry, before the layers above register theirs.
void RegisterEngineTypes(TypeRegistry& registry);

} // namespace engine
