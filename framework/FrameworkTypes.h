#pragma once

namespace engine {
class TypeRegistry;
}

namespace BrightloomLib {

// The framework's start-up list: every framework component type. Call after engine::RegisterEngineTypes (and
// the widget layer's list) on the same registry.
void RegisterFrameworkTypes(engine::TypeRegistry& registry);

} // namespace BrightloomLib
