#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputScript.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "widgets/input/UIEventSystem.h"
#include "widgets/render/WidgetRenderer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace gridgami::test {

// What the desktop host makes around the game, made in this process and headless: the app's types and asset
// loaders registered, the data folder and the screen's size set, the pack's store, a sound system on the given
// output, the engine with the headless renderer, the widgets' renderer and pointer dispatcher, and scripted input.
// One at a time; it leaves the process-wide slots as the next one expects them.
class InProcessHost {
public:
    struct Settings {
        std::filesystem::path Data;
        int Width = 1280;
        int Height = 800;
        // The start page shows at once, as with --page.
        bool SkipSplashScreen = false;
        // The null output when none.
        std::unique_ptr<engine::AudioBackend> Audio;
    };

    explicit InProcessHost(Settings settings);
    InProcessHost(const InProcessHost&) = delete;
    InProcessHost& operator=(const InProcessHost&) = delete;

    // Mounts the built pack and loads the game's main scene from it, or the scene file `file`.
    ::testing::AssertionResult OpenMainScene();
    ::testing::AssertionResult OpenScene(const std::filesystem::path& file);
    // Frames of 1/60 s.
    void Frames(int count);

    // Sets the process-wide state a run starts from, and on the way out puts back what a next host expects.
    struct ProcessState {
        explicit ProcessState(const Settings& settings);
        ~ProcessState();
        ProcessState(const ProcessState&) = delete;
        ProcessState& operator=(const ProcessState&) = delete;
    };
    // Lets go of the services the game's root made.
    struct AppServices {
        AppServices() = default;
        ~AppServices();
        AppServices(const AppServices&) = delete;
        AppServices& operator=(const AppServices&) = delete;
    };

    // The sound system, the root's services and the engine in the order the desktop host makes them, so they go
    // in the reverse: the services the root made let go after the scene and before the sound system; the state is
    // put back last.
    ProcessState State;
    engine::ResourceStore Store;
    engine::AudioSystem Audio;
    AppServices Services;
    engine::Engine Engine;
    engine::HeadlessRenderDevice Device;
    engine::Renderer Renderer{Engine, Device};
    widgets::WidgetRenderer Widgets{Engine, Renderer};
    widgets::UIEventSystem Pointers{Engine};
    engine::InputScript Input;
};

} // namespace gridgami::test
