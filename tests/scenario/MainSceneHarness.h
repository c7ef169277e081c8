#pragma once

#include "engine/input/Key.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/scenario/InProcessHost.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class InputScript;
}

namespace gridgami::test {

// The game's main scene from the built pack, run in this process on the virtual clock at 1280 × 800 from its start
// page without the splash screen, driven by scripted input through the real pointer dispatcher. Options and
// drawings go to `data`, a fresh folder.
class MainSceneHarness : public ::testing::Test {
protected:
    static constexpr int Width = 1280;
    static constexpr int Height = 800;

    void SetUp() override;
    void TearDown() override;

    // Loads the main scene in a new host (the one before gone first), with the sound output's calls noted in
    // `audioCalls` when given.
    ::testing::AssertionResult LoadMainScene(std::vector<std::string>* audioCalls = nullptr);
    InProcessHost& Host() const;
    void Frames(int count);
    // Runs frames, giving the save worker a moment between them, until `done` holds (true) or 600 frames passed.
    bool FramesUntil(const std::function<bool()>& done);
    // Game time since the scene loaded, in seconds.
    double Now() const;
    void Wait(double seconds);
    // A finger down on a screen point, then up a frame later.
    void Tap(engine::Vector2 screen);
    // A tap on the screen point under the object's origin.
    void TapObject(std::string_view path);
    void Back();
    // A key down, then up a frame later.
    void PressKey(engine::Key key);
    // Scripted input for what the helpers do not cover; valid once the scene is loaded.
    engine::InputScript& Input() const;
    engine::Vector2 ScreenOf(const engine::SceneObject& object) const;
    engine::Vector2 ScreenOf(std::string_view path) const;
    engine::SceneObject& Object(std::string_view path) const;
    bool Active(std::string_view path) const;

    engine::test::TemporaryFolder folder;
    std::filesystem::path data = folder / "data";

private:
    std::unique_ptr<InProcessHost> _host;
};

} // namespace gridgami::test
