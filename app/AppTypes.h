#pragma once

namespace engine {
class TypeRegistry;
}

namespace gridgami::app {

// Fills the registry with every layer's start-up list, engine first, unless it already holds them (a host run
// again in one process, as tests do). Main thread, before any scene is loaded.
void RegisterAppTypes(engine::TypeRegistry& registry);

} // namespace gridgami::app
