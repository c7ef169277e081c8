#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/storage/TemporaryFolder.h"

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
// page (without the splash screen), with every call that reaches the sound output noted in `audioCalls`, so a
// test hears what the menus play. Options and drawings go to a fresh folder.
class MenuSceneHarness : public ::testing::Test {
protected:
    MenuSceneHarness();
    ~MenuSceneHarness() override;
    void SetUp() override;
    void TearDown() override;

    // Loads the main scene; returns once the start page is in place.
    void Open();
    void Frames(int count);
    void Wait(double seconds);
    // A finger down on a screen point, then up a frame later.
    void Tap(engine::Vector2 screen);
    // A tap on the screen point under the object's origin.
    void TapObject(std::string_view path);
    engine::InputScript& Input() const;
    engine::Vector2 ScreenOf(std::string_view path) const;
    engine::SceneObject& Object(std::string_view path) const;
    bool Active(std::string_view path) const;
    // How many times the output was asked to play the clip named `clip`.
    int Plays(std::string_view clip) const;

    engine::test::TemporaryFolder folder;
    std::vector<std::string> audioCalls;

private:
    struct Session;
    std::unique_ptr<Session> _session;
};

} // namespace gridgami::test
