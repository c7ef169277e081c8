#pragma once

namespace engine {
class TypeRegistry;
}

namespace gridgami::app {

// Fills the registry with every layer's start-up list, engine first, unless it already holds them (a host run
// again in one process, as tests do). Main thread, before any scene is loaded.
void RegisterAppTypes(engine::TypeRegistry& registry);

// Registers the asset loaders of every layer with engine::AssetTypes (the engine's, the widgets' atlases, then the
// task managers the type lists registered), unless they are there already. Main thread, before the first asset is
// loaded.
void RegisterAppAssetLoaders();

} // namespace gridgami::app
