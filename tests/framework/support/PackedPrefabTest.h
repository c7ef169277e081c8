/*
 * Lets a test load real prefabs into a live engine. SetUp fills the global type registry,
 * registers the asset loaders and mounts the pack. The test then loads through loader, which reads
 * scenes from source and finds their assets in store by way of resolver.
 */
#pragma once

#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/resources/AssetTypes.h"
#include "engine/resources/EngineAssetLoaders.h"
#include "engine/resources/ResourceAssetResolver.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/serialization/FolderSceneSource.h"
#include "engine/serialization/SceneLoader.h"
#include "framework/FrameworkTypes.h"
#include "widgets/WidgetTypes.h"
#include "widgets/assets/Atlas.h"
#include "widgets/assets/AtlasLoader.h"

#include <gtest/gtest.h>

namespace BrightloomLib::testing {

// Framework prefabs from assets/prefabs, with the animations and atlases of the built pack, in a live engine.
// A test registers its own component types in RegisterTestTypes.
class PackedPrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        registry.Clear();
        engine::RegisterEngineTypes(registry);
        widgets::RegisterWidgetTypes(registry);
        RegisterFrameworkTypes(registry);
        // Comes after the framework's types, so a test type can build on types that are already
        // registered.
        RegisterTestTypes(registry);
        engine::RegisterEngineAssetLoaders();
        widgets::AtlasLoader::RegisterAssetTypes();
        // If the pack cannot be mounted, the fatal failure makes the test framework skip the test
        // body, while TearDown still runs.
        ASSERT_TRUE(store.Mount(GRIDGAMI_RESOURCE_PACK));
    }
    void TearDown() override {
        // These registrations are global and would otherwise reach the next test. The members
        // below outlive this call, so the engine is destroyed with the registry already empty.
        engine::AssetTypes::Unregister(widgets::Atlas::AssetTypeName);
        engine::UnregisterEngineAssetLoaders();
        engine::TypeRegistry::Global().Clear();
    }
    virtual void RegisterTestTypes(engine::TypeRegistry&) {}

    engine::Engine engine;
    engine::ResourceStore store;
    engine::FolderSceneSource source{GRIDGAMI_ASSETS_DIR};
    // resolver is built from store, and loader from source and resolver, so this declaration order
    // matters.
    engine::ResourceAssetResolver resolver{store};
    engine::SceneLoader loader{source, &resolver};
};

} // namespace BrightloomLib::testing
