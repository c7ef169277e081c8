#pragma once

namespace engine {
class TypeRegistry;
}

namespace gridgami {

// The game's start-up list: every game component type. Call after the framework's list on the same registry.
void RegisterGameTypes(engine::TypeRegistry& registry);

} // namespace gridgami
