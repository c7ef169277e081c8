#pragma once

#include "engine/reflection/TypeRegistry.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/resources/ResourceAssetResolver.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/serialization/FolderSceneSource.h"
#include "engine/serialization/SceneLoader.h"
#include "widgets/render/WidgetRenderer.h"

#include <string_view>

namespace widgets::testing {

// A test scene file under tests/scenes loaded into a fresh engine that draws headless at the given size, its
// assets resolved from the mounted store. Check Result before running frames.
struct HeadlessScene {
    HeadlessScene(int width, int height, const engine::TypeRegistry& registry, engine::ResourceStore& store,
                  std::string_view scenePath)
        : Size(width, height), Device(width, height), Resolver(store), Loader(Source, &Resolver, registry),
          Result(Loader.LoadInto(scenePath, Engine.LiveScene())) {}

    // Sets the screen before the engine and the scene exist, as the host does.
    struct ScreenSize {
        ScreenSize(int width, int height) { engine::Screen::SetSize(width, height); }
    } Size;
    engine::Engine Engine;
    engine::HeadlessRenderDevice Device;
    engine::Renderer Renderer{Engine, Device};
    WidgetRenderer Widgets{Engine, Renderer};
    engine::FolderSceneSource Source{GRIDGAMI_SCENES_DIR};
    engine::ResourceAssetResolver Resolver;
    engine::SceneLoader Loader;
    engine::SceneLoadResult Result;
};

} // namespace widgets::testing
