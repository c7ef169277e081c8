/*
 * Gathers the type and asset loader registrations of the engine, widget, framework, game and
 * showcase layers behind two calls a host can repeat in one process.
 */
#include "app/AppTypes.h"

#include "app/showcase/ShowcaseTypes.h"
#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/resources/AssetTypes.h"
#include "engine/resources/EngineAssetLoaders.h"
#include "engine/resources/Prefab.h"
#include "framework/FrameworkTypes.h"
#include "framework/Kitbox/TasksManagerAssets.h"
#include "game/GameTypes.h"
#include "widgets/WidgetTypes.h"
#include "widgets/assets/AtlasLoader.h"

namespace gridgami::app {

void RegisterAppTypes(engine::TypeRegistry& registry) {
    // This one name stands for the whole list: once it is found, none of the five layers registers
    // again.
    if (registry.Find("Component"))
        return;
    engine::RegisterEngineTypes(registry);
    widgets::RegisterWidgetTypes(registry);
    BrightloomLib::RegisterFrameworkTypes(registry);
    gridgami::RegisterGameTypes(registry);
    showcase::RegisterShowcaseTypes(registry);
}

void RegisterAppAssetLoaders() {
    // Only the engine's loaders are guarded here; the two calls below run every time.
    if (!engine::AssetTypes::Find(engine::Prefab::AssetTypeName))
        engine::RegisterEngineAssetLoaders();
    widgets::AtlasLoader::RegisterAssetTypes();
    BrightloomLib::TasksManagerAssets::RegisterAssetTypes();
}

} // namespace gridgami::app
